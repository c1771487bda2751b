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
    expect_exit_within_a_second "$program_pid" forget_session_process
fi
echo "accessible scenario $scenario on X11: passed"
