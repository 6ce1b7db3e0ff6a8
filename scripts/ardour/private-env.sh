# Sourced by the scripts that run Ardour: every run gets its own HOME and XDG
# folders in a temporary directory, so Ardour's configuration, plug-in cache
# and session files never touch the user's own, and nothing leaks between runs.

ARDOUR_LUA=${ARDOUR_LUA:-ardour7-lua}
ARDOUR_LIB_DIR=${ARDOUR_LIB_DIR:-/usr/lib/ardour7}
ARDOUR_VST3_SCANNER=$ARDOUR_LIB_DIR/ardour-vst3-scanner
ARDOUR_SCRIPT_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Exit status that ctest reports as a skipped test.
ARDOUR_SKIP=77

ardour_available() {
    command -v "$ARDOUR_LUA" >/dev/null 2>&1 && [ -x "$ARDOUR_VST3_SCANNER" ]
}

# Skips the calling script with a clear message when Ardour 7 is missing.
ardour_require() {
    if ! ardour_available; then
        echo "SKIPPED: Ardour 7 is not installed ($ARDOUR_LUA, $ARDOUR_VST3_SCANNER);" \
            "install it with scripts/install-deps.sh" >&2
        exit "$ARDOUR_SKIP"
    fi
}

# Makes a private HOME with XDG folders; the work folder is removed on exit
# unless QOR_ARDOUR_KEEP is set (then its path is printed for inspection).
ardour_private_home() {
    ARDOUR_WORK=$(mktemp -d "${TMPDIR:-/tmp}/qor-ardour.XXXXXX")
    if [ -n "${QOR_ARDOUR_KEEP:-}" ]; then
        trap 'echo "kept Ardour work folder: $ARDOUR_WORK" >&2' EXIT
    else
        trap 'rm -rf "$ARDOUR_WORK"' EXIT
    fi
    export HOME=$ARDOUR_WORK/home
    export XDG_CONFIG_HOME=$HOME/.config
    export XDG_CACHE_HOME=$HOME/.cache
    export XDG_DATA_HOME=$HOME/.local/share
    export XDG_STATE_HOME=$HOME/.local/state
    export XDG_RUNTIME_DIR=$ARDOUR_WORK/run
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" \
        "$XDG_RUNTIME_DIR" "$ARDOUR_WORK/sessions"
    chmod 700 "$XDG_RUNTIME_DIR"
}

# Copies a bundle into the private ~/.vst3 keeping its timestamps: Ardour's
# plug-in cache takes a module written in the same second as its scan for a
# changed one and skips it.
ardour_install_bundle() {
    local bundle=$1
    if [ ! -d "$bundle" ]; then
        echo "no VST3 bundle at $bundle" >&2
        return 1
    fi
    mkdir -p "$HOME/.vst3"
    cp -a "$bundle" "$HOME/.vst3/"
    ARDOUR_BUNDLE=$HOME/.vst3/$(basename "$bundle")
    # A module built this very second would still look newer than its scan.
    local newest
    newest=$(find "$ARDOUR_BUNDLE" -type f -printf '%T@\n' | sort -n | tail -1)
    if [ "${newest%.*}" -ge "$(date +%s)" ]; then
        sleep 1
    fi
}

# Runs Ardour's VST3 scanner on the installed bundle; it writes the plug-in
# cache that the Lua session tool reads (that tool never scans by itself).
ardour_scan() {
    LD_LIBRARY_PATH=$ARDOUR_LIB_DIR${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH} \
        timeout -k 5 60 "$ARDOUR_VST3_SCANNER" -v "$ARDOUR_BUNDLE"
}

# Runs one Lua script of scripts/ardour in ardour7-lua, bounded in time. The
# script reads its folders from QOR_ARDOUR_LIB (shared helpers) and
# QOR_SESSION_ROOT (where it may create sessions). A library named in
# ARDOUR_PRELOAD is preloaded into Ardour alone.
ardour_run_lua() {
    local seconds=$1 script=$2
    shift 2
    local preload=()
    if [ -n "${ARDOUR_PRELOAD:-}" ]; then
        preload=(env "LD_PRELOAD=$ARDOUR_PRELOAD")
    fi
    QOR_ARDOUR_LIB=$ARDOUR_SCRIPT_DIR/qor.lua QOR_SESSION_ROOT=$ARDOUR_WORK/sessions \
        timeout -k 10 "$seconds" "${preload[@]}" "$ARDOUR_LUA" "$script" "$@" </dev/null
}
