#!/usr/bin/env bash
# The accessibility-bus scenarios of the Wayland stage on X11: the real program in a private X
# server under openbox, driven through AT-SPI (accessible_driver.py) on a private session bus.
#
#   accessible_x11_test.sh SCENARIO PROGRAM
set -euo pipefail
scenario=$1
program=$2
here=$(dirname "$0")
source "$here/x_session.sh"
source "$here/accessible_session.sh"

start_x_session
start_accessible_session end_x_session
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_SESSION_TYPE=x11 "$program" &
program_pid=$!
remember_session_process "$program_pid"
/usr/bin/python3 "$here/accessible_driver.py" "$scenario" || {
    echo "FAIL: the scenario $scenario failed" >&2
    exit 1
}
if [ "$scenario" = exit ] || [ "$scenario" = exit_converter ]; then
    for ((tries = 0; tries < 50; tries++)); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.02
    done
    kill -0 "$program_pid" 2>/dev/null && { echo "FAIL: the program still runs a second later" >&2; exit 1; }
    status=0
    wait "$program_pid" || status=$?
    forget_session_process "$program_pid"
    [ "$status" -eq 0 ] || { echo "FAIL: the program ended with status $status" >&2; exit 1; }
fi
echo "accessible scenario $scenario on X11: passed"
