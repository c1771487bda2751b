#!/usr/bin/env bash
# The two-monitor scenarios (monitor_scenarios.py): one X screen 2560 pixels wide under openbox,
# split with xrandr --setmonitor into two monitors of 1280 x 1024, the left one primary.
#
#   monitors_x11_test.sh SCENARIO PROGRAM HARNESS
set -euo pipefail
here=$(dirname "$0")
source "$here/../../tools/session/x_session.sh"
require_tools xdotool xrandr /usr/bin/python3
start_x_session 2560x1024
xrandr --setmonitor left 1280/339x1024/271+0+0 screen >/dev/null
xrandr --setmonitor right 1280/339x1024/271+1280+0 none >/dev/null
/usr/bin/python3 "$here/monitor_scenarios.py" "$@"
