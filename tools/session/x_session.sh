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
    require_tools Xvfb openbox xprop /usr/bin/python3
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
    # Its check window comes before openbox has started; a window mapped in between (as a test
    # that starts at once does, when a cold font cache slows openbox's start) is never shown.
    /usr/bin/python3 "$session_tools/window_manager_ready.py" ||
        { cat "$session_folder/openbox.log" >&2; exit 1; }
    if [ "$dpi" != 96 ]; then
        echo "Xft.dpi: $dpi" | xrdb -nocpp -merge ||
            { echo "FAIL: xrdb could not set Xft.dpi" >&2; exit 1; }
    fi
}

# start_x_server [WIDTHxHEIGHT DPI]: Xvfb alone, no window manager; exports DISPLAY. Roots of
# other releases share the abstract socket names (@/tmp/.X11-unix/XN) with this one but not
# /tmp, so Xvfb's own choice (-displayfd alone) may take a number whose abstract socket a server
# in another root holds, and clients would reach that one: the number is chosen here, free of
# both, from a random start so that sessions started side by side seldom try the same one.
start_x_server() {
    local size=${1:-1280x1024} dpi=${2:-96} number tries pid waits
    require_tools Xvfb
    open_session
    for ((tries = 0; tries < 20; tries++)); do
        number=$(free_x_display_number)
        # No reset when the last client leaves: a client that connects just then (the window
        # manager while the check for it leaves) would be dropped.
        Xvfb ":$number" -displayfd 3 -screen 0 "${size}x24" -dpi "$dpi" -nolisten tcp -noreset \
            3>"$session_folder/display" 2>"$session_folder/xvfb.log" &
        pid=$!
        # Ready once it writes the number; gone at once when another took the number first.
        for ((waits = 0; waits < 200; waits++)); do
            kill -0 "$pid" 2>/dev/null && ! grep -qs . "$session_folder/display" || break
            sleep 0.05
        done
        if grep -qs . "$session_folder/display"; then
            remember_process "$pid"
            export DISPLAY=":$number"
            return 0
        fi
        end_processes ids "$pid" || true
        wait "$pid" 2>/dev/null || true
    done
    echo "FAIL: Xvfb did not start:" >&2
    cat "$session_folder/xvfb.log" >&2
    exit 1
}

# free_x_display_number: a display number from 500 on that has no lock file, no socket file
# and no abstract socket (tests/e2e/no_display_test.py looks for unused ones below 500).
free_x_display_number() {
    local number
    for ((number = 500 + RANDOM % 400; number < 1000; number++)); do
        [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] ||
            grep -q "@/tmp/.X11-unix/X$number\$" /proc/net/unix || { echo "$number"; return 0; }
    done
    echo 999
}

# end_x_session: ends the session now (it also ends on exit).
end_x_session() {
    end_session
}
