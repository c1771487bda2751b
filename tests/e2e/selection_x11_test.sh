#!/usr/bin/env bash
# The X selection and key scenarios of the text fields (selection_scenarios.py): the real
# program in a private X server under openbox, its fields found and read through AT-SPI on a
# private session bus, driven by real X input and selection owners.
#
#   selection_x11_test.sh SCENARIO PROGRAM
set -euo pipefail
scenario=$1
program=$2
here=$(dirname "$0")
source "$here/x_session.sh"
source "$here/accessible_session.sh"

require_tools xdotool xclip
start_x_session
start_accessible_session end_x_session
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_SESSION_TYPE=x11 "$program" &
remember_session_process "$!"
/usr/bin/python3 "$here/selection_scenarios.py" "$scenario"
