#!/usr/bin/env bash
# Runs a command in a private X server under openbox (x_session.sh) and ends both afterwards:
#   in_x_session.sh COMMAND [ARGUMENT...]
# For window tests that must see what an X server shows rather than Qt's offscreen drawing.
set -euo pipefail
source "$(dirname "$0")/../../tools/session/x_session.sh"
start_x_session
status=0
"$@" || status=$?
exit "$status"
