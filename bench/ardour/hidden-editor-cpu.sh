#!/usr/bin/env bash
# Benchmark, not a test: what an editor costs in Ardour's own GUI once the
# user closed it. Ardour hides the window and keeps the editor (the VST3 view
# stays attached, the VST 2.4 editor keeps getting its idle calls). For each
# deliverable, Ardour's whole-process CPU over 8 s is measured with the 1 kHz
# sine playing: before the editor was ever opened, with it open, and after
# closing it. Goal: closed at most 0.5 % of a core above never opened.
#
#   bench/ardour/hidden-editor-cpu.sh [<build dir>] [<formats, default "vst3 vst2">]
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
kinds=${2:-vst3 vst2}
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT

for kind in $kinds; do
    if [ "$kind" = vst3 ]; then
        args=(--bundle "$build/vst3/Qor Kestrin_x64.vst3")
    else
        args=(--vst2 "$build/vst2/Qor Kestrin_x64.so")
    fi
    echo "== $kind"
    "$root/scripts/ardour/gui/run.sh" "${args[@]}" --group cpu --shots "$shots/$kind" |
        grep -E '^(CPU|FAIL|RESULT|  )'
done
