#!/usr/bin/env bash
# The Wayland stage of test.sh (wayland_stage.py runs and counts its scenarios).
#
#   wayland_stage.sh BUILD_FOLDER
exec /usr/bin/python3 "$(dirname "$0")/wayland_stage.py" "$@"
