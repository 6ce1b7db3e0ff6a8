#!/usr/bin/env bash
# Benchmark, not a test: the processing time per stereo frame of our VST3
# plug-in and of x42's 1/3-octave analyzer (LV2) in one headless Ardour
# session on the same pink noise, and their ratio, over several sessions;
# prints the minimum and the median of the ratios. Goal: ours at most a
# tenth of the peer's.
#
# Ardour's Dummy backend runs its engine threads at normal priority, where
# any other load on the machine pre-empts them and the averages balloon; so
# the sessions run at real-time priority (SCHED_FIFO) where the machine
# allows it, and at normal priority, said so, where it does not.
#
#   bench/ardour/peer-benchmark.sh [<build dir>] [<seconds>] [<repeats>]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
seconds=${2:-10}
repeats=${3:-5}

launcher=()
if chrt -f 10 true 2>/dev/null; then
    launcher=(chrt -f 10)
    echo "sessions run at real-time priority (SCHED_FIFO 10)"
else
    echo "real-time priority is not permitted here; sessions run at normal priority"
fi

ratios=()
fastest=()
session() {
    "${launcher[@]}" bash "$root/scripts/ardour/run.sh" \
        --bundle "$build/vst3/Qor Kestrin_x64.vst3" --timeout $((seconds + 60)) \
        "$root/bench/ardour/peer-benchmark.lua" "$seconds" 2>&1
}

for ((run = 1; run <= repeats; ++run)); do
    echo "== session $run of $repeats"
    # Ardour's first scan of a freshly built bundle now and then misses it;
    # a second session finds it.
    log=$(session) || log=$(session) || {
        echo "$log"
        echo "session $run failed" >&2
        exit 1
    }
    echo "$log" | grep -e 'us per stereo frame' -e '^ratio'
    ratios+=("$(echo "$log" | sed -n 's/^ratio ours \/ peer = \([0-9.]*\).*/\1/p')")
    fastest+=("$(echo "$log" | sed -n 's/^ratio of the fastest cycles = \([0-9.]*\).*/\1/p')")
done

summary() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
        END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
              printf "min %.4f  median %.4f  max %.4f  (%d sessions)\n", v[1], m, v[NR], NR }'
}
echo
echo "ours / peer, average cycle:  $(summary "${ratios[@]}")"
echo "ours / peer, fastest cycle:  $(summary "${fastest[@]}")"
