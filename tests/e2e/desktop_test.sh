#!/usr/bin/env bash
# The program's windows on a desktop, with a user's pointer and keyboard
# (desktop_scenarios.py): GNOME's mutter or KDE's KWin headless, or weston or sway in a window
# of a private X server, on a private session bus with AT-SPI, through which the scenario opens the
# windows it then acts on. The program itself sees no X display.
#
#   desktop_test.sh mutter|kwin|weston|sway SCENARIO PROGRAM
set -euo pipefail
here=$(dirname "$0")
# Nothing of the caller's X display: the accessibility bus would be announced on it.
unset DISPLAY
source "$here/../../tools/session/accessible_session.sh"
source "$here/../../tools/session/desktop_compositors.sh"
source "$here/../../tools/session/wayland_compositor.sh"

start_accessible_session
case $1 in
    mutter) start_mutter ;;
    kwin) start_kwin ;;
    weston) start_weston_with_seat ;;
    sway) start_sway_with_seat ;;
    *) echo "no compositor named $1: mutter, kwin, weston or sway" >&2; exit 2 ;;
esac
/usr/bin/python3 "$here/desktop_scenarios.py" "$1" "$2" "$3" \
    "$session_folder/wayland-client.log" "${KWIN_LOG:-}"
