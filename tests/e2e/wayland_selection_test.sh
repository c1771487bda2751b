#!/usr/bin/env bash
# The text fields against the Wayland clipboard and primary selection
# (wayland_selection_scenarios.py): sway, which offers the primary selection, in a window of a
# private X server whose keys and buttons reach its seat, and a private session bus with AT-SPI,
# through which the scenario finds and reads the program's fields. The program itself sees no X
# display.
#
#   wayland_selection_test.sh SCENARIO PROGRAM
set -euo pipefail
here=$(dirname "$0")
# Nothing of the caller's X display: the accessibility bus would be announced on it.
unset DISPLAY
source "$here/../../tools/session/accessible_session.sh"
source "$here/../../tools/session/wayland_compositor.sh"

start_accessible_session
start_wayland_seat_compositor
/usr/bin/python3 "$here/wayland_selection_scenarios.py" "$1" "$2"
