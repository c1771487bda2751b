# shellcheck shell=bash
# Sourced by the scripts that drive the program's windows in an X server (xdotool, xwininfo,
# xclip), after x_session.sh: finding a window by its title, where it is, clicking at points of
# its window design, and reading a field back. What goes wrong goes to the sourcing script's own
# fail MESSAGE.
#
# Points are given in twips from the top-left corner of the client area below the menu bar. The
# program scales uniformly, so the scale is read off the window itself: its width in pixels over
# the design's width in twips; the menu bar is what the window has above its design's height.

# find_window TITLE: the id of the visible window titled exactly TITLE, waiting up to
# find_window_seconds (10 unless the sourcing script sets more).
find_window_seconds=${find_window_seconds:-10}
find_window() {
    local tries id
    for ((tries = 0; tries < find_window_seconds * 20; tries++)); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && echo "$id" && return 0
        sleep 0.05
    done
    fail "no window titled \"$1\" appeared within $find_window_seconds s"
}

# wait_until_window_gone ID
wait_until_window_gone() {
    local tries
    for ((tries = 0; tries < 100; tries++)); do
        xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
        sleep 0.05
    done
    fail "window $1 is still shown after 5 s"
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

# read_field ID DESIGN_WIDTH DESIGN_HEIGHT LEFT TOP: the field's text as a user copies it. The
# clipboard first holds a marker, so that an empty field (whose copy leaves the clipboard alone)
# reads as empty. Windows programs under Wine hand over their text with \r\n line ends.
read_field() {
    local marker="(clipboard untouched)" text tries
    printf '%s' "$marker" | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
    remember_process $!
    for ((tries = 0; tries < 100; tries++)); do
        [ "$(timeout 2 xclip -o -selection clipboard 2>/dev/null)" = "$marker" ] && break
        sleep 0.02
    done
    click_at "$@"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    for ((tries = 0; tries < 50; tries++)); do
        text=$(timeout 2 xclip -o -selection clipboard 2>/dev/null | tr -d '\r') || text=
        [ "$text" != "$marker" ] && break
        sleep 0.04
    done
    [ "$text" = "$marker" ] && text=
    printf '%s' "$text"
}

# expect_field TEXT ID DESIGN_WIDTH DESIGN_HEIGHT LEFT TOP: the field reads exactly TEXT.
expect_field() {
    local actual
    actual=$(read_field "${@:2}") || exit 1
    [ "$actual" = "$1" ] || fail "the field at ${*:5} holds \"$actual\", expected \"$1\""
}
