#!/usr/bin/env bash
# Ardour's own scanner must find the plug-in in the module and index it with
# its maker, two audio inputs and two outputs; the VST 2.4 index must also
# carry its unique id, in-place processing and an editor.
#
#   scripts/ardour/check-scanner.sh <bundle.vst3>
#   scripts/ardour/check-scanner.sh --vst2 <module.so>
#
# Exits 77 (skipped) when Ardour 7 is not installed.
set -uo pipefail
here=$(dirname "$0")
source "$here/private-env.sh"
source "$here/vst2/private-vst2.sh"

kind=vst3
if [ "${1:-}" = "--vst2" ]; then
    kind=vst2
    shift
fi
if [ $# -ne 1 ]; then
    echo "usage: $0 <bundle.vst3> | --vst2 <module.so>" >&2
    exit 2
fi

# One index file per module; each plug-in class is one element with its name
# and properties as attributes.
if [ "$kind" = vst2 ]; then
    ardour_vst2_require
    ardour_private_home
    ardour_install_vst2 "$1" || exit 1
    scan=ardour_scan_vst2
    index_suffix=v2i
    element=VST2Info
    # 1366256494 is the code 'Qokn' as a number.
    attributes=('id="1366256494"' 'creator="Brelvik"' 'n_inputs="2"' 'n_outputs="2"'
        'can_process_replace="1"' 'has_editor="1"')
else
    ardour_require
    ardour_private_home
    ardour_install_bundle "$1" || exit 1
    scan=ardour_scan
    index_suffix=v3i
    element=VST3Info
    attributes=('n_inputs="2"' 'n_outputs="2"' 'vendor="Brelvik"')
fi

scan_output=$("$scan" 2>&1)
status=$?
echo "$scan_output"
failures=0
fail() {
    echo "FAIL  $*"
    failures=$((failures + 1))
}
pass() { echo "ok    $*"; }

[ "$status" -eq 0 ] && pass "the scanner succeeded" || fail "the scanner exited with status $status"

mapfile -t caches < <(find "$XDG_CACHE_HOME" -name "*.$index_suffix" -type f)
if [ ${#caches[@]} -ne 1 ]; then
    fail "one plug-in index file expected, found ${#caches[@]}"
else
    info=$(tr '\n' ' ' <"${caches[0]}" | grep -o "<$element [^>]*>")
    entry=$(grep -F 'name="Qor Kestrin"' <<<"$info")
    count=$(grep -c . <<<"$info")
    [ "$count" -eq 1 ] && pass "the module holds one plug-in" || fail "the module holds $count plug-ins"
    if [ -z "$entry" ]; then
        fail "no plug-in named \"Qor Kestrin\" in the index"
    else
        pass "the index lists \"Qor Kestrin\""
        for attribute in "${attributes[@]}"; do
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
