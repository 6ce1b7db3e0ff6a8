#!/usr/bin/env bash
# Runs one of the Lua scripts beside this file in Ardour's headless session
# tool, in a private HOME, after installing and scanning a VST3 bundle or a
# VST 2.4 module there.
#
#   scripts/ardour/run.sh [--bundle <bundle.vst3> | --vst2 <module.so>] [--timeout <seconds>]
#                         [--dirty-probe <library.so>] <script.lua> [args...]
#
# Passes when the script ends with "RESULT: OK"; exits 77 (skipped) when
# Ardour 7 is not installed. With QOR_ARDOUR_QUIET set, Ardour's own chatter
# (event-loop traces, warnings about absent synths) is left out of the output.
# --dirty-probe preloads the test build's session dirty probe into Ardour,
# whose log the scripts read to tell whether a session was modified.
set -uo pipefail
here=$(dirname "$0")
source "$here/private-env.sh"
source "$here/vst2/private-vst2.sh"

bundle=""
module=""
seconds=120
while [ $# -gt 0 ]; do
    case $1 in
    --bundle) bundle=$2; shift 2 ;;
    --vst2) module=$2; shift 2 ;;
    --timeout) seconds=$2; shift 2 ;;
    --dirty-probe) ARDOUR_PRELOAD=$2; shift 2 ;;
    *) break ;;
    esac
done
if [ $# -lt 1 ]; then
    echo "usage: $0 [--bundle <bundle.vst3> | --vst2 <module.so>] [--timeout <seconds>]" \
        "[--dirty-probe <library.so>] <script.lua> [args...]" >&2
    exit 2
fi
script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift

if [ -n "$module" ]; then
    ardour_vst2_require
else
    ardour_require
fi
ardour_private_home
if [ -n "${ARDOUR_PRELOAD:-}" ]; then
    if [ ! -f "$ARDOUR_PRELOAD" ]; then
        echo "no session dirty probe at $ARDOUR_PRELOAD" >&2
        exit 1
    fi
    export QOR_ARDOUR_DIRTY_LOG=$ARDOUR_WORK/dirty.log
    : >"$QOR_ARDOUR_DIRTY_LOG"
fi
if [ -n "$module" ]; then
    ardour_install_vst2 "$module" || exit 1
    if ! scan_log=$(ardour_scan_vst2 2>&1); then
        echo "$scan_log"
        echo "Ardour's VST 2.4 scanner failed on $module" >&2
        exit 1
    fi
fi
if [ -n "$bundle" ]; then
    ardour_install_bundle "$bundle" || exit 1
    if ! scan_log=$(ardour_scan 2>&1); then
        echo "$scan_log"
        echo "Ardour's VST3 scanner failed on $bundle" >&2
        exit 1
    fi
fi

output=$ARDOUR_WORK/lua.log
show() {
    if [ -n "${QOR_ARDOUR_QUIET:-}" ]; then
        grep -v -e '^lua/' -e '^Butler drops' -e 'Falling back to Reasonable Synth'
    else
        cat
    fi
}
ardour_run_lua "$seconds" "$script" "$@" 2>&1 | tee "$output" | show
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
