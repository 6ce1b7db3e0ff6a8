#!/usr/bin/env bash
# Benchmark, not a test: the processing time per stereo frame of our VST3
# plug-in and of x42's 1/3-octave analyzer (LV2) in one headless Ardour
# session on the same pink noise, and their ratio. Goal: ours at most a tenth
# of the peer's.
#
#   bench/ardour/peer-benchmark.sh [<build dir>] [<seconds>]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
seconds=${2:-10}
exec bash "$root/scripts/ardour/run.sh" --bundle "$build/vst3/Qor Kestrin_x64.vst3" \
    --timeout $((seconds + 60)) "$root/bench/ardour/peer-benchmark.lua" "$seconds"
