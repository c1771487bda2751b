# shellcheck shell=bash
# Sourced by the end-to-end tests and the start-up benchmark: a private X server (Xvfb) on a free
# display with the openbox window manager, and the bookkeeping that ends every process started
# here, by its id, however the script ends.

source "$(dirname "${BASH_SOURCE[0]}")/process_tools.sh"

x_session_pids=()
x_session_folder=

# remember_process PID: ended by end_x_session.
remember_process() {
    remember_process_in x_session_pids "$1"
}

# forget_process PID: for a process already waited for, whose id may soon be another's.
forget_process() {
    forget_process_in x_session_pids "$1"
}

end_x_session() {
    local index pid
    for ((index = ${#x_session_pids[@]} - 1; index >= 0; index--)); do
        pid=${x_session_pids[index]}
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            make_sure_ended "$pid"
        fi
        wait "$pid" 2>/dev/null || true
    done
    x_session_pids=()
    [ -n "$x_session_folder" ] && rm -rf "$x_session_folder"
    x_session_folder=
}

# require_tools COMMAND...: when one is missing, says which and stops the script with status 77,
# which ctest reports as skipped (SKIP_RETURN_CODE): a machine without an X server, a window
# manager or an input tool cannot run these scenarios, which is no fault of the program.
require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed (tools/dependencies.sh lists its Debian package)" >&2
            exit 77
        fi
    done
}

# start_x_session [WIDTHxHEIGHT DPI]: by default a 1280 x 1024 screen at 96 dpi, so that 15 twips
# are one pixel before the program's own scaling; exports DISPLAY. Any other dpi is also set as
# Xft.dpi, which is where Qt and the desktops read it. Xvfb picks the display number itself
# (-displayfd), so that any number of sessions run side by side.
start_x_session() {
    local size=${1:-1280x1024} dpi=${2:-96}
    require_tools Xvfb openbox xprop
    [ "$dpi" = 96 ] || require_tools xrdb
    x_session_folder=$(mktemp -d)
    trap end_x_session EXIT
    trap 'exit 130' INT TERM

    Xvfb -displayfd 3 -screen 0 "${size}x24" -dpi "$dpi" -nolisten tcp \
        3>"$x_session_folder/display" 2>"$x_session_folder/xvfb.log" &
    remember_process $!
    local tries
    for ((tries = 0; tries < 200; tries++)); do
        grep -q '[0-9]' "$x_session_folder/display" 2>/dev/null && break
        sleep 0.05
    done
    if ! grep -q '[0-9]' "$x_session_folder/display"; then
        echo "FAIL: Xvfb did not start:" >&2
        cat "$x_session_folder/xvfb.log" >&2
        exit 1
    fi
    DISPLAY=":$(tr -dc '0-9' <"$x_session_folder/display")"
    export DISPLAY
    # No session bus: without an address Qt would autolaunch one that outlives a test cut short.
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$x_session_folder/no-session-bus
    # Qt wants a private runtime folder and warns on every start without one.
    export XDG_RUNTIME_DIR=$x_session_folder/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"

    # openbox with its stock configuration, in a home of its own so that nothing of the user's
    # desktop leaks in.
    mkdir -p "$x_session_folder/home"
    HOME=$x_session_folder/home XDG_CONFIG_HOME=$x_session_folder/home/.config \
        openbox --sm-disable >"$x_session_folder/openbox.log" 2>&1 &
    remember_process $!
    for ((tries = 0; tries < 200; tries++)); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
    if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        echo "FAIL: openbox did not start:" >&2
        cat "$x_session_folder/openbox.log" >&2
        exit 1
    fi
    # Only now, with openbox connected: Xvfb resets, and forgets the resources, whenever its last
    # client leaves.
    if [ "$dpi" != 96 ]; then
        echo "Xft.dpi: $dpi" | xrdb -nocpp -merge ||
            { echo "FAIL: xrdb could not set Xft.dpi" >&2; exit 1; }
    fi
}
