#!/usr/bin/env bash
# Makes the screenshots in README.md (screenshots.py says which) in a private X server.
#
#   tests/e2e/make_screenshots.sh [FOLDER]     (default docs/screenshots)
#
# It builds the harness with the plain preset; TARVELO_SCREENSHOT_BUILD=DIR uses another build.
set -euo pipefail
cd "$(dirname "$0")/../.."
folder=${1:-docs/screenshots}
source tools/dependencies.sh
install_missing "${TARVELO_BUILD_PACKAGES[@]}" "${TARVELO_SCREENSHOT_PACKAGES[@]}" \
    xvfb openbox xdotool x11-utils fonts-dejavu-core python3-xlib

build=${TARVELO_SCREENSHOT_BUILD:-build}
if [ -z "${TARVELO_SCREENSHOT_BUILD:-}" ]; then
    cmake --preset plain >/dev/null
fi
cmake --build "$build" --target tarvelo_window_harness >/dev/null
harness=$build/tests/ui/tarvelo_window_harness
mkdir -p "$folder"

source tools/session/x_session.sh
require_tools import xdotool xprop /usr/bin/python3
start_x_session
/usr/bin/python3 tests/e2e/screenshots.py "$folder" "$harness"
