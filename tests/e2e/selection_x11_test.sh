#!/usr/bin/env bash
# The X selection and key scenarios of the text fields (selection_scenarios.py): a private X
# server under openbox and a private session bus with AT-SPI, through which the scenario finds
# and reads the program's fields.
#
#   selection_x11_test.sh SCENARIO PROGRAM
set -euo pipefail
here=$(dirname "$0")
source "$here/../../tools/session/x_session.sh"
source "$here/../../tools/session/accessible_session.sh"

require_tools xdotool xclip
start_x_session
start_accessible_session
/usr/bin/python3 "$here/selection_scenarios.py" "$1" "$2"
