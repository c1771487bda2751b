#!/usr/bin/env bash
# The program heard through a real screen reader: Orca on a private session bus in a private X
# server, its speech taken from its log, while real key presses work the program
# (screen_reader_scenario.py starts the program, decides and checks).
#
#   screen_reader_test.sh PROGRAM VERSION_TEXT
set -euo pipefail
here=$(dirname "$0")
source "$here/../../tools/session/x_session.sh"
source "$here/../../tools/session/accessible_session.sh"
source "$here/../../tools/session/screen_reader.sh"

require_tools xdotool
start_x_session
start_accessible_session
start_screen_reader
status=0
/usr/bin/python3 "$here/screen_reader_scenario.py" "$screen_reader_log" "$1" "$2" || status=$?
end_screen_reader
exit "$status"
