#!/usr/bin/env bash
# End-to-end scenarios with the real program in a private X server under openbox: this starts
# the server, x11_scenarios.py drives the program and decides.
#
#   e2e_test.sh SCENARIO PROGRAM HARNESS DESKTOP_ENTRY
#
# PROGRAM is any build of the program (a build tree's app/tarvelo, an installed
# /usr/bin/tarvelo); HARNESS is the test harness that prints the window catalogue
# (tarvelo_window_harness, built from the same source); DESKTOP_ENTRY is the desktop entry the
# running window must match. suite.py lists the scenarios.
set -euo pipefail
scenario=$1
program=$2
harness=$3
desktop_entry=$4
here=$(dirname "$0")
source "$here/../../tools/session/x_session.sh"
require_tools xdotool xclip /usr/bin/python3

case $scenario in
small_screen_200_percent) start_x_session 1024x768 192 ;;
small_screen_150_percent) start_x_session 800x600 144 ;;
*) start_x_session ;;
esac
/usr/bin/python3 "$here/x11_scenarios.py" "$scenario" "$program" "$harness" "$desktop_entry"
