# shellcheck shell=bash
# Sourced by the end-to-end tests, the screenshots, the start-up benchmark and the Windows stage:
# a private X server (Xvfb) on a free display with the openbox window manager.

source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"

# start_x_session [WIDTHxHEIGHT DPI]: by default a 1280 x 1024 screen at 96 dpi, so that 15 twips
# are one pixel before the program's own scaling; exports DISPLAY. Any other dpi is also set as
# Xft.dpi, which is where Qt and the desktops read it. Xvfb picks the display number itself
# (-displayfd), so that any number of sessions run side by side.
start_x_session() {
    local size=${1:-1280x1024} dpi=${2:-96}
    require_tools Xvfb openbox xprop
    [ "$dpi" = 96 ] || require_tools xrdb
    open_session
    start_x_server "$size" "$dpi"
    # No session bus unless one is started: without an address Qt would autolaunch one that
    # outlives a test cut short.
    export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=$session_folder/no-bus}
    # Qt wants a private runtime folder and warns on every start without one.
    use_session_runtime_folder

    # openbox with its stock configuration, in a home of its own so that nothing of the user's
    # desktop leaks in.
    mkdir -p "$session_folder/openbox-home"
    HOME=$session_folder/openbox-home XDG_CONFIG_HOME=$session_folder/openbox-home/.config \
        openbox --sm-disable >"$session_folder/openbox.log" 2>&1 &
    remember_process $!
    wait_until openbox "$session_folder/openbox.log" \
        eval "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"
    # Only now, with openbox connected: Xvfb resets, and forgets the resources, whenever its last
    # client leaves.
    if [ "$dpi" != 96 ]; then
        echo "Xft.dpi: $dpi" | xrdb -nocpp -merge ||
            { echo "FAIL: xrdb could not set Xft.dpi" >&2; exit 1; }
    fi
}

# start_x_server [WIDTHxHEIGHT DPI]: Xvfb alone, no window manager; exports DISPLAY.
start_x_server() {
    local size=${1:-1280x1024} dpi=${2:-96}
    require_tools Xvfb
    open_session
    Xvfb -displayfd 3 -screen 0 "${size}x24" -dpi "$dpi" -nolisten tcp \
        3>"$session_folder/display" 2>"$session_folder/xvfb.log" &
    remember_process $!
    wait_for_file "$session_folder/display" Xvfb "$session_folder/xvfb.log"
    DISPLAY=":$(tr -dc '0-9' <"$session_folder/display")"
    export DISPLAY
}

# end_x_session: ends the session now (it also ends on exit).
end_x_session() {
    end_session
}
