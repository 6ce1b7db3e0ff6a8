#!/usr/bin/env bash
# Ardour's own VST 2.4 scanner must load the module and index "Qor Kestrin"
# with its unique id, its maker, two audio inputs and two outputs and an editor.
#
#   scripts/ardour/vst2/check-scanner.sh <module.so>
#
# Exits 77 (skipped) when Ardour 7 is not installed.
set -uo pipefail
here=$(dirname "$0")
source "$here/../private-env.sh"
source "$here/private-vst2.sh"

if [ $# -ne 1 ]; then
    echo "usage: $0 <module.so>" >&2
    exit 2
fi
ardour_vst2_require
ardour_private_home
ardour_install_vst2 "$1" || exit 1

scan_output=$(ardour_scan_vst2 2>&1)
status=$?
echo "$scan_output"
failures=0
fail() {
    echo "FAIL  $*"
    failures=$((failures + 1))
}
pass() { echo "ok    $*"; }

[ "$status" -eq 0 ] && pass "the scanner succeeded" || fail "the scanner exited with status $status"

# One index file per module; each plug-in is one VST2Info element.
mapfile -t caches < <(find "$XDG_CACHE_HOME" -name '*.v2i' -type f)
if [ ${#caches[@]} -ne 1 ]; then
    fail "one plug-in index file expected, found ${#caches[@]}"
else
    info=$(tr '\n' ' ' <"${caches[0]}" | grep -o '<VST2Info [^>]*>')
    count=$(grep -c . <<<"$info")
    [ "$count" -eq 1 ] && pass "the module holds one plug-in" || fail "the module holds $count plug-ins"
    if ! grep -qF 'name="Qor Kestrin"' <<<"$info"; then
        fail "no plug-in named \"Qor Kestrin\" in the index"
    else
        pass "the index lists \"Qor Kestrin\""
        # 1366256494 is the code 'Qokn' as a number.
        for attribute in 'id="1366256494"' 'creator="Brelvik"' 'n_inputs="2"' 'n_outputs="2"' \
            'can_process_replace="1"' 'has_editor="1"'; do
            grep -qF "$attribute" <<<"$info" && pass "$attribute" || fail "$attribute missing from: $info"
        done
    fi
fi

if [ "$failures" -eq 0 ]; then
    echo "RESULT: OK"
    exit 0
fi
echo "RESULT: FAILED ($failures checks)"
exit 1
