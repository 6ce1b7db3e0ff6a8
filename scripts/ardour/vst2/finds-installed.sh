#!/usr/bin/env bash
# Ardour 7 finds an installed VST 2.4 module where it lies, with its default
# Linux VST search path: no LXVST_PATH, a private HOME with no configuration.
# Its scanner indexes the module first, as Ardour's plug-in scan would.
#
#   scripts/ardour/vst2/finds-installed.sh <installed module.so>
#
# Exits 77 (skipped) when Ardour 7 is not installed.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../private-env.sh"
source "$here/private-vst2.sh"

if [ $# -ne 1 ] || [ ! -f "$1" ]; then
    echo "usage: $0 <installed module.so>" >&2
    exit 2
fi
ardour_vst2_require
ardour_private_home
unset LXVST_PATH LXVST_PLUGINS
ARDOUR_VST2_MODULE=$1
ardour_scan_vst2 >"$ARDOUR_WORK/scan.log" 2>&1 || cat "$ARDOUR_WORK/scan.log"
output=$(ardour_run_lua 60 "$here/finds-installed.lua" 2>&1)
echo "$output" | grep -E '^(ok|FAIL)  '
[ "$(echo "$output" | grep '^RESULT: ' | tail -1)" = "RESULT: OK" ]
