#!/usr/bin/env bash
# The accessibility-bus scenarios of the Wayland stage on X11: the real program in a private X
# server under openbox, driven through AT-SPI (accessible_scenarios.py) on a private session bus.
#
#   accessible_x11_test.sh SCENARIO PROGRAM
set -euo pipefail
here=$(dirname "$0")
source "$here/../../tools/session/x_session.sh"
source "$here/../../tools/session/accessible_session.sh"

start_x_session
start_accessible_session
/usr/bin/python3 "$here/accessible_scenarios.py" x11 "$1" "$2"
