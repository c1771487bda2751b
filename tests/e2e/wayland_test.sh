#!/usr/bin/env bash
# End-to-end scenarios on Wayland: the real program in a headless weston with no X display, in a
# session that says it is Wayland, driven through the accessibility bus as a screen reader does
# (accessible_scenarios.py, which also reads what the program asked of the compositor from Qt's
# Wayland log).
#
#   wayland_test.sh SCENARIO PROGRAM DESKTOP_ID [weston|mutter|kwin]
#
# DESKTOP_ID is the desktop entry's name without ".desktop": every window's app id.
#
# Scenarios: start, both_offered, conversion, bad_input, about, return, modal, roles, all_windows,
# exit, exit_converter.
set -euo pipefail
here=$(dirname "$0")
# Nothing of the caller's X display: the accessibility bus would be announced on it.
unset DISPLAY
source "$here/../../tools/session/accessible_session.sh"
source "$here/../../tools/session/wayland_compositor.sh"
source "$here/../../tools/session/x_session.sh"
source "$here/../../tools/session/desktop_compositors.sh"

start_accessible_session
case ${4:-weston} in
    weston) start_wayland_compositor ;;
    mutter) start_mutter ;;
    kwin) start_kwin ;;
    *) echo "no compositor named $4: weston, mutter or kwin" >&2; exit 2 ;;
esac
# Both platforms offered: an X display is there too, and the window must still open on Wayland.
[ "$1" = both_offered ] && start_x_server
/usr/bin/python3 "$here/accessible_scenarios.py" wayland "$1" "$2" "$3" \
    "$session_folder/wayland-client.log"
