#!/usr/bin/env bash
# Makes the screenshots in README.md: the selection window, the inch converter after converting
# 12 inches, and the warning after "abc", each cropped to its window with openbox's frame. The
# windows are opened by the window harness in a private X server and driven with real input.
#
#   tools/make_screenshots.sh [FOLDER]     (default docs/screenshots)
#
# It builds the harness with the plain preset; TARVELO_SCREENSHOT_BUILD=DIR uses another build.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-docs/screenshots}
source tools/dependencies.sh
install_missing "${TARVELO_BUILD_PACKAGES[@]}" "${TARVELO_SCREENSHOT_PACKAGES[@]}" \
    xvfb openbox xdotool x11-utils fonts-dejavu-core

build=${TARVELO_SCREENSHOT_BUILD:-build}
if [ -z "${TARVELO_SCREENSHOT_BUILD:-}" ]; then
    cmake --preset plain >/dev/null
fi
cmake --build "$build" --target tarvelo_window_harness >/dev/null
harness=$build/tests/ui/tarvelo_window_harness
mkdir -p "$folder"

source tests/e2e/x_session.sh
source tests/e2e/x_window_tools.sh
require_tools import xdotool xprop xwininfo
start_x_session

fail() {
    echo "make_screenshots.sh: $*" >&2
    exit 1
}

# shoot ID FILE: the window with its frame (openbox's _NET_FRAME_EXTENTS) as a PNG file. The
# pointer is moved out of the way first, so that no button shows as hovered.
shoot() {
    local left top width height extents frame_left frame_right frame_top frame_bottom
    xdotool mousemove --sync 1270 1010
    sleep 0.5
    read -r left top width height <<<"$(geometry "$1")"
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,)
    read -r frame_left frame_right frame_top frame_bottom <<<"${extents:-0 0 0 0}"
    import -window root \
        -crop "$((width + frame_left + frame_right))x$((height + frame_top + frame_bottom))+$((left - frame_left))+$((top - frame_top))" \
        +repage -strip "$2"
    echo "wrote $2"
}

# open_window NAME: starts the harness on window NAME; find_window then waits for it.
open_window() {
    "$harness" "$1" >/dev/null &
    harness_pid=$!
    remember_process "$harness_pid"
}

close_window() {
    kill "$harness_pid" 2>/dev/null || true
    wait "$harness_pid" 2>/dev/null || true
}

source tests/e2e/design_points.sh

open_window tarvelo
selection=$(find_window Tarvelo)
shoot "$selection" "$folder/selection.png"
close_window

open_window Inch
inch=$(find_window "Inches and Centimeters")
click_at "$inch" "${inch_design[@]}" "${txtinch[@]}"
xdotool type --delay 20 -- 12
click_at "$inch" "${inch_design[@]}" "${convinch[@]}"
sleep 0.3
shoot "$inch" "$folder/converter.png"

click_at "$inch" "${inch_design[@]}" "${txtinch[@]}"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 -- abc
click_at "$inch" "${inch_design[@]}" "${convinch[@]}"
warning=$(find_window "Tarvelo Error")
shoot "$warning" "$folder/warning.png"
close_window
