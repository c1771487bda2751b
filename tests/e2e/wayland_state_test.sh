#!/usr/bin/env bash
# Window states on weston (wayland_state_scenarios.py): weston in a window of a private X server,
# whose keys reach weston's seat, and a private session bus with AT-SPI, through which the
# scenario finds the program's windows. The program itself sees no X display.
#
#   wayland_state_test.sh SCENARIO PROGRAM
set -euo pipefail
here=$(dirname "$0")
# Nothing of the caller's X display: the accessibility bus would be announced on it.
unset DISPLAY
source "$here/../../tools/session/accessible_session.sh"
source "$here/../../tools/session/wayland_compositor.sh"

start_accessible_session
start_weston_with_seat
/usr/bin/python3 "$here/wayland_state_scenarios.py" "$@"
