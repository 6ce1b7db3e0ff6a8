# Sourced by the Ardour scripts after ../private-env.sh: installs a VST 2.4
# module into the private HOME and runs Ardour's VST 2.4 scanner on it, which
# writes the cache the Lua session tool reads.

ARDOUR_VST2_SCANNER=$ARDOUR_LIB_DIR/ardour-vst-scanner

ardour_vst2_require() {
    if ! command -v "$ARDOUR_LUA" >/dev/null 2>&1 || [ ! -x "$ARDOUR_VST2_SCANNER" ]; then
        echo "SKIPPED: Ardour 7 is not installed ($ARDOUR_LUA, $ARDOUR_VST2_SCANNER);" \
            "install it with scripts/install-deps.sh" >&2
        exit "$ARDOUR_SKIP"
    fi
}

# Copies the module into the private ~/.vst keeping its timestamp (Ardour's
# cache takes a module written in the same second as its scan for a changed
# one) and points Ardour's Linux VST search path there alone.
ardour_install_vst2() {
    local module=$1
    if [ ! -f "$module" ]; then
        echo "no VST 2.4 module at $module" >&2
        return 1
    fi
    mkdir -p "$HOME/.vst"
    cp -p "$module" "$HOME/.vst/"
    # A module built this very second would still look newer than its scan.
    if [ "$(stat -c %Y "$module")" -ge "$(date +%s)" ]; then
        sleep 1
    fi
    ARDOUR_VST2_MODULE=$HOME/.vst/$(basename "$module")
    export LXVST_PATH=$HOME/.vst
}

ardour_scan_vst2() {
    LD_LIBRARY_PATH=$ARDOUR_LIB_DIR${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH} \
        timeout -k 5 60 "$ARDOUR_VST2_SCANNER" -v -f "$ARDOUR_VST2_MODULE"
}
