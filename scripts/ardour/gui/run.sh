#!/usr/bin/env bash
# Ardour's own GUI with the plug-in, on a private X display: a session made
# headless (a stereo track on the Dummy backend's 1 kHz sine, "Qor Kestrin"
# inserted; for the group "touch" Range's automation lane in Touch) is opened
# in /usr/bin/ardour under Xvfb with openbox, and drive.py opens the plug-in's
# editor from the mixer strip and checks it by screenshots.
#
#   scripts/ardour/gui/run.sh (--bundle <bundle.vst3> | --vst2 <module.so>)
#                             --group <spectrum|menus|zoom|open|touch|preset> --shots <folder>
#                             [--zoom <percent>] [--preset-zoom <percent>]
#
# With --zoom the percentage is the last zoom chosen before the session is
# made, so the session's plug-in state holds it too: Ardour loads that state
# while the editor is closed, and the editor must open at that zoom in a
# window that fits it.
#
# With --preset-zoom an Ardour preset "Zoom <percent>" is saved first from a
# plug-in whose last zoom chosen is that percentage (for the group "preset").
#
# "touch" is for the VST3 bundle only: Ardour 7.3 itself crashes when an edit
# from a VST 2.4 plug-in's editor reaches a lane in Touch, rolling or stopped.
#
# Passes when every check passes; exits 77 (skipped) when Ardour or the X
# tools are missing. The screenshots of failed checks and Ardour's log are
# left in the shots folder. With QOR_ARDOUR_KEEP set, the work folder stays.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../private-env.sh"
source "$here/../vst2/private-vst2.sh"

bundle=""
module=""
group=spectrum
shots=""
zoom=100
preset_zoom=""
while [ $# -gt 0 ]; do
    case $1 in
    --bundle) bundle=$2; shift 2 ;;
    --vst2) module=$2; shift 2 ;;
    --group) group=$2; shift 2 ;;
    --shots) shots=$2; shift 2 ;;
    --zoom) zoom=$2; shift 2 ;;
    --preset-zoom) preset_zoom=$2; shift 2 ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
    esac
done
if [ -z "$shots" ] || { [ -z "$bundle" ] && [ -z "$module" ]; }; then
    echo "usage: $0 (--bundle <bundle.vst3> | --vst2 <module.so>)" \
        "--group <spectrum|menus|zoom|open|touch|preset> --shots <folder> [--zoom <percent>]" \
        "[--preset-zoom <percent>]" >&2
    exit 2
fi
if [ "$group" = preset ] && [ -z "$preset_zoom" ]; then
    echo "the group preset takes --preset-zoom" >&2
    exit 2
fi
if [ -n "$module" ] && [ "$group" = touch ]; then
    echo "the group touch takes the VST3 bundle: Ardour 7.3 crashes on a VST 2.4 editor's edit" \
        "to a lane in Touch" >&2
    exit 2
fi
ARDOUR_GUI=${ARDOUR_GUI:-/usr/bin/ardour}
PYTHON=/usr/bin/python3

if [ -n "$module" ]; then ardour_vst2_require; else ardour_require; fi
for tool in "$ARDOUR_GUI" Xvfb openbox xdotool xwd xwininfo convert "$PYTHON"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed; install it with scripts/install-deps.sh" >&2
        exit "$ARDOUR_SKIP"
    fi
done
if ! "$PYTHON" -c "import PIL" 2>/dev/null; then
    echo "SKIPPED: python3-pil is not installed; install it with scripts/install-deps.sh" >&2
    exit "$ARDOUR_SKIP"
fi

ardour_private_home
mkdir -p "$shots"
rm -f "$shots"/*.png "$shots"/ardour.log
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$pid" 2>/dev/null
    done
    if [ -n "${QOR_ARDOUR_KEEP:-}" ]; then
        echo "kept Ardour work folder: $ARDOUR_WORK" >&2
    else
        rm -rf "$ARDOUR_WORK"
    fi
}
trap cleanup EXIT

if [ -n "$module" ]; then
    kind=vst2
    ardour_install_vst2 "$module" || exit 1
    scan() { ardour_scan_vst2; }
else
    kind=vst3
    ardour_install_bundle "$bundle" || exit 1
    scan() { ardour_scan; }
fi
session=gui
# The last zoom chosen, as the plug-in stores it: the factor divided by 10, a
# 4-byte float.
settings=$XDG_CONFIG_HOME/Brelvik/Qor_Kestrin
mkdir -p "$settings"
last_zoom_chosen() {
    "$PYTHON" -c 'import struct, sys; sys.stdout.buffer.write(struct.pack("<f", int(sys.argv[1]) / 1000))' \
        "$1" >"$settings/Qor_Kestrin: 106"
}
touch=""
[ "$group" = touch ] && touch=Range
export QOR_GUI_SESSION_FILE=$ARDOUR_WORK/sessions/$session/$session.ardour
# make_session <session> [<preset to save>]
make_session() {
    rm -rf "$ARDOUR_WORK/sessions/$1"
    scan >"$ARDOUR_WORK/scan.log" 2>&1 &&
        QOR_GUI_KIND=$kind QOR_GUI_SESSION=$1 QOR_GUI_TOUCH=$touch QOR_GUI_SAVE_PRESET=${2:-} \
            ardour_run_lua 90 "$here/make-session.lua" >"$ARDOUR_WORK/session.log" 2>&1 &&
        [ "$(grep '^RESULT: ' "$ARDOUR_WORK/session.log" | tail -1)" = "RESULT: OK" ]
}
# A second try a second later: a module that Ardour's cache took for one
# changed during its scan is scanned again then.
make_session_or_fail() {
    if ! make_session "$@" && ! { sleep 1; make_session "$@"; }; then
        cat "$ARDOUR_WORK/scan.log"
        grep -v '^lua/' "$ARDOUR_WORK/session.log"
        echo "the session for the GUI test could not be made" >&2
        exit 1
    fi
}
# The preset lives in Ardour's own preset folder; its session is dropped.
if [ -n "$preset_zoom" ]; then
    last_zoom_chosen "$preset_zoom" || exit 1
    make_session_or_fail preset "Zoom $preset_zoom"
    rm -rf "$ARDOUR_WORK/sessions/preset"
fi
last_zoom_chosen "$zoom" || exit 1
make_session_or_fail "$session"

# No first-run wizard (the marker of an earlier run) and no engine dialog:
# the Dummy backend with the session's signal starts by itself.
config=$XDG_CONFIG_HOME/ardour7
mkdir -p "$config"
touch "$config/.a7"
cat >"$config/config" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
    <Option name="try-autostart-engine" value="1"/>
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="None (Dummy)" driver="" device="Sine Wave 1K, 1/3 Oct" input-device="Sine Wave 1K, 1/3 Oct" output-device="Sine Wave 1K, 1/3 Oct" sample-rate="48000" buffer-size="1024" n-periods="2" input-latency="0" output-latency="0" input-channels="0" output-channels="0" active="1" use-buffered-io="0" midi-option="" lru="1">
          <MIDIDevices/>
        </State>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
EOF

# A display of our own: Xvfb picks a free number and writes it to the file.
display_file=$ARDOUR_WORK/display
: >"$display_file"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$display_file" \
    >"$ARDOUR_WORK/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 300); do [ -s "$display_file" ] && break; sleep 0.1; done
if [ ! -s "$display_file" ]; then
    cat "$ARDOUR_WORK/xvfb.log"
    echo "Xvfb did not start" >&2
    exit 1
fi
export DISPLAY=:$(head -1 "$display_file")

# The checks close the plug-in's window through the window manager, so it
# must manage the display before Ardour maps a window: one that is not up
# yet is waited for, one that exited is started again, and a run without one
# fails here rather than at the first check that needs it.
wm_manages() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
wm=""
for start in 1 2 3; do
    openbox >>"$ARDOUR_WORK/openbox.log" 2>&1 &
    wm=$!
    pids=($wm "${pids[@]}")
    for _ in $(seq 1200); do
        wm_manages && break
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.1
    done
    wm_manages && kill -0 "$wm" 2>/dev/null && break
    kill -TERM "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
    echo "openbox start $start did not manage the display" >>"$ARDOUR_WORK/openbox.log"
done
if ! wm_manages || ! kill -0 "$wm" 2>/dev/null; then
    cat "$ARDOUR_WORK/openbox.log"
    echo "no window manager on $DISPLAY" >&2
    exit 1
fi

(cd "$ARDOUR_WORK" && exec "$ARDOUR_GUI" -n -a "$ARDOUR_WORK/sessions/$session/$session.ardour" \
    >"$ARDOUR_WORK/ardour.log" 2>&1 </dev/null) &
pids=($! "${pids[@]}")

# The bound only ends a driver that hangs: on a machine whose every core is
# busy, a group's screenshots alone can take several minutes.
QOR_GUI_ZOOM=$zoom QOR_GUI_PRESET_ZOOM=$preset_zoom timeout -k 10 720 "$PYTHON" "$here/drive.py" "$session" "$group" "$shots"
status=$?
if [ "$status" -ne 0 ]; then
    cp "$ARDOUR_WORK/ardour.log" "$shots/ardour.log" 2>/dev/null
    cp "$ARDOUR_WORK/openbox.log" "$shots/openbox.log" 2>/dev/null
    kill -0 "$wm" 2>/dev/null || echo "the window manager had gone" >>"$shots/openbox.log"
    echo "screenshots and the logs of Ardour and the window manager: $shots" >&2
fi
exit "$status"
