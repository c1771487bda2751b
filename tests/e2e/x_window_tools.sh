# shellcheck shell=bash
# Sourced by the scripts that drive the program's windows in an X server (xdotool, xwininfo):
# finding a window by its title, where it is, and clicking at points of its window design. A
# window that does not appear goes to the sourcing script's own fail MESSAGE.
#
# Points are given in twips from the top-left corner of the client area below the menu bar. The
# program scales uniformly, so the scale is read off the window itself: its width in pixels over
# the design's width in twips; the menu bar is what the window has above its design's height.

# find_window TITLE: the id of the visible window titled exactly TITLE, waiting up to 10 s.
find_window() {
    local tries id
    for ((tries = 0; tries < 200; tries++)); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && echo "$id" && return 0
        sleep 0.05
    done
    fail "no window titled \"$1\" appeared within 10 s"
}

# geometry ID: "left top width height" of the window's own area on the screen.
geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}

# screen_point ID DESIGN_WIDTH DESIGN_HEIGHT LEFT TOP: "x y" on the screen of a point given in
# twips from the top-left corner of the client area below the menu bar.
screen_point() {
    local left top width height
    read -r left top width height <<<"$(geometry "$1")"
    awk -v x="$left" -v y="$top" -v w="$width" -v h="$height" \
        -v dw="$2" -v dh="$3" -v px="$4" -v py="$5" 'BEGIN {
        scale = w / dw; menu = h - int(dh * scale + 0.5)
        printf "%d %d\n", x + int(px * scale + 0.5), y + menu + int(py * scale + 0.5) }'
}

# click_at ID DESIGN_WIDTH DESIGN_HEIGHT LEFT TOP
click_at() {
    local x y
    read -r x y <<<"$(screen_point "$@")"
    xdotool mousemove --sync "$x" "$y" click 1
}
