#!/usr/bin/env bash
# Runs a Lua script in Ardour's headless session tool, in a private HOME,
# after installing and scanning a VST 2.4 module there.
#
#   scripts/ardour/vst2/run-session.sh <module.so> <script.lua> [seconds]
#
# Passes when the script ends with "RESULT: OK"; exits 77 (skipped) when
# Ardour 7 is not installed.
set -uo pipefail
here=$(dirname "$0")
source "$here/../private-env.sh"
source "$here/private-vst2.sh"

if [ $# -lt 2 ]; then
    echo "usage: $0 <module.so> <script.lua> [seconds]" >&2
    exit 2
fi
module=$1
script=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
seconds=${3:-120}

ardour_vst2_require
ardour_private_home
ardour_install_vst2 "$module" || exit 1
if ! scan_log=$(ardour_scan_vst2 2>&1); then
    echo "$scan_log"
    echo "Ardour's VST 2.4 scanner failed on $module" >&2
    exit 1
fi

output=$ARDOUR_WORK/lua.log
ardour_run_lua "$seconds" "$script" 2>&1 | tee "$output" | grep -v -e '^lua/' -e '^Butler drops'
status=${PIPESTATUS[0]}
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "ardour7-lua did not finish within $seconds s" >&2
    exit 1
fi
if [ "$(grep '^RESULT: ' "$output" | tail -1)" != "RESULT: OK" ]; then
    echo "the script did not end with RESULT: OK (ardour7-lua exit status $status)" >&2
    exit 1
fi
exit 0
