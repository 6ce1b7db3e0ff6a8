#!/usr/bin/env bash
# The main job on an already built tree: installs the VST3 deliverable into
# ~/.vst3 and the VST 2.4 module into /usr/local/lib/lxvst (a folder of
# Ardour's own Linux VST search path), runs the VST3 plug-in in Ardour
# headless on pink noise, and prints the 31 band levels as Ardour received
# them from the plug-in beside those that our own test host reads from the
# installed plug-in for the same kind of signal.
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

# Ardour 7 looks for Linux VST modules in system folders only, unless told
# otherwise (LXVST_PATH, or its preferences); /usr/local is for what the
# machine's owner installs. The timestamp stays that of the build.
vst2_name="Qor Kestrin_x64.so"
vst2_built="build/vst2/$vst2_name"
lxvst_dir=/usr/local/lib/lxvst
vst2_installed=""
if [ -f "$vst2_built" ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO mkdir -p "$lxvst_dir"
    $SUDO cp -p "$vst2_built" "$lxvst_dir/"
    vst2_installed="$lxvst_dir/$vst2_name"
    echo "== installed $vst2_installed"
else
    echo "(this tree builds no VST 2.4 module: $vst2_built is missing)"
fi

echo "== Ardour 7, headless, Dummy backend generating pink noise"
ardour_log=$(mktemp)
trap 'rm -f "$ardour_log"' EXIT
# The status of an Ardour run: 77 (Ardour is not installed) leaves the run
# out, any other failure ends the job with the message given.
ardour_outcome() {
    local status=$1 failure=$2
    if [ "$status" -eq 77 ]; then
        echo "(Ardour is not installed: its run is left out)"
    elif [ "$status" -ne 0 ]; then
        echo "$failure" >&2
        exit "$status"
    fi
}
set +e
QOR_ARDOUR_QUIET=1 bash scripts/ardour/run.sh --bundle "$installed" --timeout 90 \
    scripts/ardour/main-job.lua | tee "$ardour_log" | grep -v '^band '
status=${PIPESTATUS[0]}
set -e
ardour_outcome "$status" "the plug-in failed in Ardour"

if [ -n "$vst2_installed" ]; then
    echo "== Ardour 7 finds the VST 2.4 module in its own default folder"
    status=0
    bash scripts/ardour/vst2/finds-installed.sh "$vst2_installed" || status=$?
    ardour_outcome "$status" "Ardour does not find $vst2_installed"
fi

echo "== our own host on pink noise"
host_bands=$("$host" --bundle "$installed" --print-bands --signal pink --rate 48000 --seconds 2)
echo "== band levels (dB) of pink noise at 48000 Hz: as Ardour received them from the plug-in,"
echo "   and as our own host reads them from $installed for its own pink noise"
echo "   (the two noise generators differ in level; each spectrum should be flat)"
awk '
    FNR == NR { if ($1 == "band") { ardour_peak[$2] = $3; ardour_rms[$2] = $4 }; next }
    /^#/ { printf "%4s %10s   %9s %9s   %9s %9s\n", "band", "centre_hz", "ardour_pk", "ardour_rms", "host_pk", "host_rms"; next }
    {
        a_pk = ($1 in ardour_peak) ? ardour_peak[$1] : "-"
        a_rms = ($1 in ardour_rms) ? ardour_rms[$1] : "-"
        printf "%4s %10s   %9s %9s   %9s %9s\n", $1, $2, a_pk, a_rms, $3, $4
    }' "$ardour_log" - <<<"$host_bands"
