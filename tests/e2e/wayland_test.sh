#!/usr/bin/env bash
# End-to-end scenarios on Wayland: the real program in a headless weston with no X display, in a
# session that says it is Wayland, driven through the accessibility bus as a screen reader does
# (accessible_driver.py). What the program asks of the compositor is read from Qt's Wayland log
# (WAYLAND_DEBUG=client).
#
#   wayland_test.sh SCENARIO PROGRAM DESKTOP_ID
#
# DESKTOP_ID is the desktop entry's name without ".desktop": every window's app id.
#
# Scenarios: start, both_offered, conversion, bad_input, about, return, modal, roles, all_windows,
# exit, exit_converter.
set -euo pipefail
scenario=$1
program=$2
application_id=$3
here=$(dirname "$0")
# Nothing of the caller's X display: the accessibility bus would be announced on it.
unset DISPLAY
source "$here/accessible_session.sh"

program_pid=
wayland_log=

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# start_program: as a Wayland desktop starts it; Qt picks its platform from the session type.
start_program() {
    wayland_log=$accessible_session_folder/wayland-client.log
    env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client "$program" \
        2>"$wayland_log" &
    program_pid=$!
    remember_session_process "$program_pid"
}

drive() {
    /usr/bin/python3 "$here/accessible_driver.py" "$1" || fail "the scenario $1 failed"
}

# One line per window the program made, in order: "app_id minimum maximum". Qt asks for the
# sizes before it names the app id, and the compositor reuses object ids, so each set_app_id
# closes one window's record.
toplevel_requests() {
    awk '
        /-> xdg_toplevel@[0-9]+\.set_(min_size|max_size|app_id)\(/ {
            match($0, /xdg_toplevel@[0-9]+/); id = substr($0, RSTART, RLENGTH)
            value = $0; sub(/.*\(/, "", value); sub(/\).*/, "", value); gsub(/[" ]/, "", value)
            if ($0 ~ /set_min_size/) minimum[id] = value
            else if ($0 ~ /set_max_size/) maximum[id] = value
            else { print value, minimum[id], maximum[id]; delete minimum[id]; delete maximum[id] }
        }
    ' "$wayland_log"
}

# Every window named the desktop entry as its app id and asked for one fixed size.
check_toplevels() {
    local app_id minimum maximum windows=0
    while read -r app_id minimum maximum; do
        windows=$((windows + 1))
        [ "$app_id" = "$application_id" ] || fail "a window's app id is \"$app_id\", not \"$application_id\""
        if [ -z "$minimum" ] || [ "$minimum" != "$maximum" ] || [ "$minimum" = "0,0" ]; then
            fail "a window does not fix its size: minimum \"$minimum\", maximum \"$maximum\""
        fi
    done < <(toplevel_requests)
    [ "$windows" -ge "$1" ] || fail "the program made $windows Wayland windows, expected at least $1"
    echo "  $windows window(s): app id $application_id, size fixed ($(toplevel_requests | awk '{ print $2 }' | tr '\n' ' '))"
}

# The start of the window that the desktop entry launches: its app id, title and fixed size.
scenario_start() {
    start_program
    drive start
    grep -q '^\[.*\] *-> xdg_toplevel@[0-9]*\.set_title("Tarvelo")' "$wayland_log" ||
        fail "no window titled Tarvelo in the Wayland log"
    check_toplevels 1
}

# Both platforms offered: the session is Wayland and an X display is there too.
scenario_both_offered() {
    require_commands Xvfb
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$accessible_session_folder/display" \
        2>"$accessible_session_folder/xvfb.log" &
    remember_session_process $!
    wait_for_file_content "$accessible_session_folder/display" "Xvfb"
    DISPLAY=":$(tr -dc '0-9' <"$accessible_session_folder/display")"
    export DISPLAY
    start_program
    drive start
    check_toplevels 1
    echo "  with DISPLAY=$DISPLAY offered as well, the window opened on Wayland"
}

scenario_exit() {
    start_program
    drive exit
    expect_exit_within_a_second "$program_pid" forget_session_process
    echo "  the program ended with status 0"
}

case $scenario in
start | both_offered | exit)
    start_accessible_session
    start_wayland_compositor
    "scenario_$scenario"
    ;;
conversion | bad_input | about | return | modal | roles)
    start_accessible_session
    start_wayland_compositor
    start_program
    drive "$scenario"
    check_toplevels 2
    ;;
all_windows)
    # tarvelo, the eight converters, Coming Soon and About.
    start_accessible_session
    start_wayland_compositor
    start_program
    drive all_windows
    check_toplevels 11
    ;;
exit_converter)
    start_accessible_session
    start_wayland_compositor
    start_program
    drive exit_converter
    expect_exit_within_a_second "$program_pid" forget_session_process
    echo "  the program ended with status 0"
    ;;
*)
    fail "no scenario named $scenario"
    ;;
esac
echo "wayland scenario $scenario: passed"
