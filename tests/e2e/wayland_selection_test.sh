#!/usr/bin/env bash
# The text fields against the Wayland clipboard and primary selection
# (wayland_selection_scenarios.py): a compositor in a window of a private X server, whose keys
# and buttons reach the compositor's seat, and a private session bus with AT-SPI, through which
# the scenario finds and reads the program's fields. The program itself sees no X display.
#
#   wayland_selection_test.sh sway|weston SCENARIO PROGRAM
#
# sway offers the primary selection; weston has none.
set -euo pipefail
here=$(dirname "$0")
# Nothing of the caller's X display: the accessibility bus would be announced on it.
unset DISPLAY
source "$here/../../tools/session/accessible_session.sh"
source "$here/../../tools/session/wayland_compositor.sh"

start_accessible_session
case $1 in
    sway) start_sway_with_seat ;;
    weston) start_weston_with_seat ;;
    *) echo "no compositor named $1: sway or weston" >&2; exit 2 ;;
esac
/usr/bin/python3 "$here/wayland_selection_scenarios.py" "$@"
