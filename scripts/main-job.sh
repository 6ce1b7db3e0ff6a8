#!/usr/bin/env bash
# The main job on an already built tree: installs the VST3 deliverable into
# ~/.vst3, runs it in Ardour headless on pink noise, and prints the 31 band
# levels that our own test host reads from the installed plug-in for the same
# signal (Ardour's Lua cannot read a plug-in's output parameters).
set -euo pipefail
cd "$(dirname "$0")/.."

name="Qor Kestrin_x64.vst3"
built="build/vst3/$name"
host=build/tests/vst3/qor_vst3_host
installed="$HOME/.vst3/$name"

if [ ! -d "$built" ] || [ ! -x "$host" ]; then
    echo "build the tree first (bash scripts/run-main.sh): $built or $host is missing" >&2
    exit 1
fi

# A fresh copy, so no file of an older build lingers in the bundle; the
# timestamps stay those of the build for hosts' plug-in caches.
mkdir -p "$HOME/.vst3"
rm -rf "$installed"
cp -a "$built" "$HOME/.vst3/"
echo "== installed $installed"

echo "== Ardour 7, headless, Dummy backend generating pink noise"
set +e
QOR_ARDOUR_QUIET=1 bash scripts/ardour/run.sh --bundle "$installed" --timeout 90 scripts/ardour/main-job.lua
status=$?
set -e
if [ "$status" -eq 77 ]; then
    echo "(Ardour is not installed: its run is left out)"
elif [ "$status" -ne 0 ]; then
    echo "the plug-in failed in Ardour" >&2
    exit "$status"
fi

echo "== band levels of pink noise at 48000 Hz, read by our own host from $installed"
"$host" --bundle "$installed" --print-bands --signal pink --rate 48000 --seconds 2
