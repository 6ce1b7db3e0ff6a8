#!/usr/bin/env bash
# Ardour's own VST3 scanner must find the plug-in in the bundle and index it
# with two audio inputs and two outputs.
#
#   scripts/ardour/check-scanner.sh <bundle.vst3>
#
# Exits 77 (skipped) when Ardour 7 is not installed.
set -uo pipefail
source "$(dirname "$0")/private-env.sh"

if [ $# -ne 1 ]; then
    echo "usage: $0 <bundle.vst3>" >&2
    exit 2
fi
ardour_require
ardour_private_home
ardour_install_bundle "$1" || exit 1

scan_output=$(ardour_scan 2>&1)
status=$?
echo "$scan_output"
failures=0
fail() {
    echo "FAIL  $*"
    failures=$((failures + 1))
}
pass() { echo "ok    $*"; }

[ "$status" -eq 0 ] && pass "the scanner succeeded" || fail "the scanner exited with status $status"

# The scanner writes one index file per module; each plug-in class is one
# VST3Info element with its name and bus widths as attributes.
mapfile -t caches < <(find "$XDG_CACHE_HOME" -name '*.v3i' -type f)
if [ ${#caches[@]} -ne 1 ]; then
    fail "one plug-in index file expected, found ${#caches[@]}"
else
    info=$(tr '\n' ' ' <"${caches[0]}" | grep -o '<VST3Info [^>]*>')
    entry=$(grep -F 'name="Qor Kestrin"' <<<"$info")
    count=$(grep -c . <<<"$info")
    [ "$count" -eq 1 ] && pass "the module holds one plug-in" || fail "the module holds $count plug-ins"
    if [ -z "$entry" ]; then
        fail "no plug-in named \"Qor Kestrin\" in the index"
    else
        pass "the index lists \"Qor Kestrin\""
        for attribute in 'n_inputs="2"' 'n_outputs="2"' 'vendor="Brelvik"'; do
            grep -qF "$attribute" <<<"$entry" && pass "$attribute" || fail "$attribute missing from: $entry"
        done
    fi
fi

if [ "$failures" -eq 0 ]; then
    echo "RESULT: OK"
    exit 0
fi
echo "RESULT: FAILED ($failures checks)"
exit 1
