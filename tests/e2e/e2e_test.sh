#!/usr/bin/env bash
# End-to-end scenarios with the real program in a private X server under openbox, driven by real
# X input (xdotool), read back as a user would (select all, copy, read the clipboard with xclip),
# window properties read with xprop and xwininfo.
#
#   e2e_test.sh SCENARIO PROGRAM
#
# Screen positions come from the window designs (twips) times the program's scale, which each
# scenario reads off the window itself: the client width in pixels over the design's width in
# twips. The program scales uniformly, and its menu bar is what a window has above its design's
# client height.
set -euo pipefail
scenario=$1
program=$2
# The desktop entry that the running window must match (set by CMake).
desktop_entry=${TARVELO_DESKTOP_ENTRY:-$(dirname "$0")/../../app/packaging/tarvelo.desktop}
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/x_window_tools.sh"
require_tools xdotool xclip xprop xwininfo

skipped=77
program_pid=

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

source "$(dirname "$0")/design_points.sh"

# frame_geometry ID: "left top width height" of the window with the frame that the window manager
# put around it.
frame_geometry() {
    local left top width height extents frame_left frame_right frame_top frame_bottom
    read -r left top width height <<<"$(geometry "$1")"
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$extents" ] || fail "openbox gave window $1 no frame"
    IFS=, read -r frame_left frame_right frame_top frame_bottom <<<"$extents"
    echo $((left - frame_left)) $((top - frame_top)) $((width + frame_left + frame_right)) \
        $((height + frame_top + frame_bottom))
}

# work_area: "left top width height" of the area that windows may take (the whole screen but
# for panels). openbox sets it a moment after it starts.
work_area() {
    local tries area
    for ((tries = 0; tries < 100; tries++)); do
        area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p' | tr ',' ' ' |
            awk '{ print $1, $2, $3, $4 }')
        [ -n "$area" ] && echo "$area" && return 0
        sleep 0.05
    done
    fail "the window manager sets no _NET_WORKAREA"
}

# expected_frame_place ID DESIGN_WIDTH DESIGN_HEIGHT PLACE_LEFT PLACE_TOP: "left top" where the
# frame belongs: the designed screen position of the client area, moved the least distance that
# puts the whole frame inside the work area (or at its corner where the frame is larger).
expected_frame_place() {
    local frame_left frame_top frame_width frame_height area_left area_top area_width area_height
    local client_left client_top width height
    read -r frame_left frame_top frame_width frame_height <<<"$(frame_geometry "$1")"
    read -r area_left area_top area_width area_height <<<"$(work_area)"
    read -r client_left client_top width height <<<"$(geometry "$1")"
    read -r client_left client_top <<<"$(screen_point "$1" "$2" "$3" 0 0)"
    awk -v fl="$frame_left" -v ft="$frame_top" -v fw="$frame_width" -v fh="$frame_height" \
        -v al="$area_left" -v at="$area_top" -v aw="$area_width" -v ah="$area_height" \
        -v cl="$client_left" -v ct="$client_top" -v w="$width" -v dw="$2" -v px="$4" -v py="$5" '
        function inside(start, span, area_start, area_span) {
            if (span >= area_span || start < area_start) return area_start
            if (start > area_start + area_span - span) return area_start + area_span - span
            return start
        }
        BEGIN {
            scale = w / dw
            # The frame where the design puts the client area, the frame kept as it is around it.
            left = int(px * scale + 0.5) - (cl - fl); top = int(py * scale + 0.5) - (ct - ft)
            printf "%d %d\n", inside(left, fw, al, aw), inside(top, fh, at, ah)
        }'
}

# expect_placed_on_screen ID DESIGN_WIDTH DESIGN_HEIGHT PLACE_LEFT PLACE_TOP CONTROL_BOX...: the
# whole frame lies in the work area, where expected_frame_place puts it (within 2 pixels, for the
# rounding of the scaled design), and so does each control box (left, top, width and height in
# twips, four numbers each). Waits up to 5 s for the window to settle.
expect_placed_on_screen() {
    local window=$1 design=("$2" "$3") place=("$4" "$5") boxes=("${@:6}")
    local tries left top width height area_left area_top area_width area_height expected_left
    local expected_top settled=
    read -r area_left area_top area_width area_height <<<"$(work_area)"
    for ((tries = 0; tries < 100; tries++)); do
        read -r left top width height <<<"$(frame_geometry "$window")"
        read -r expected_left expected_top <<<"$(expected_frame_place "$window" "${design[@]}" "${place[@]}")"
        if ((left >= area_left && top >= area_top && left + width <= area_left + area_width &&
            top + height <= area_top + area_height &&
            left - expected_left <= 2 && expected_left - left <= 2 &&
            top - expected_top <= 2 && expected_top - top <= 2)); then
            settled=yes
            break
        fi
        sleep 0.05
    done
    [ -n "$settled" ] || fail "window $window's frame is at $left, $top ($width x $height); expected at $expected_left, $expected_top, inside the work area $area_left, $area_top ($area_width x $area_height)"
    local index box_left box_top box_right box_bottom
    for ((index = 0; index < ${#boxes[@]}; index += 4)); do
        read -r box_left box_top <<<"$(screen_point "$window" "${design[@]}" "${boxes[index]}" "${boxes[index + 1]}")"
        read -r box_right box_bottom <<<"$(screen_point "$window" "${design[@]}" \
            $((boxes[index] + boxes[index + 2])) $((boxes[index + 1] + boxes[index + 3])))"
        ((box_left >= area_left && box_top >= area_top && box_right <= area_left + area_width &&
            box_bottom <= area_top + area_height)) ||
            fail "the control at ${boxes[*]:index:4} twips of window $window lies at $box_left, $box_top to $box_right, $box_bottom, not inside the work area"
    done
}

start_program() {
    env "$@" "$program" &
    program_pid=$!
    remember_process "$program_pid"
}

# type_into ID DESIGN_WIDTH DESIGN_HEIGHT LEFT TOP TEXT
type_into() {
    click_at "${@:1:5}"
    xdotool type --delay 20 -- "$6"
}

open_inch() {
    local selection
    selection=$(find_window Tarvelo) || exit 1
    click_at "$selection" "${selection_design[@]}" "${inches_option[@]}"
    find_window "Inches and Centimeters"
}

# A known conversion: 12 inches are 30.48 centimeters.
convert_twelve_inches() {
    local inch
    inch=$(open_inch) || exit 1
    type_into "$inch" "${inch_design[@]}" "${txtinch[@]}" 12
    click_at "$inch" "${inch_design[@]}" "${convinch[@]}"
    expect_field 30.48 "$inch" "${inch_design[@]}" "${txtcent[@]}"
    expect_field 12 "$inch" "${inch_design[@]}" "${txtinch[@]}"
}

# open_menu ID DESIGN_WIDTH DESIGN_HEIGHT: clicks the menu bar's first title, "File", and prints
# "left top width height" of the drop-down that opens.
open_file_menu() {
    local left top width height tries popup
    read -r left top width height <<<"$(geometry "$1")"
    local menu_height=$((height - ($3 * width + $2 / 2) / $2))
    xdotool mousemove --sync $((left + 15)) $((top + menu_height / 2)) click 1
    for ((tries = 0; tries < 100; tries++)); do
        # The drop-down is a window of its own, left-aligned under the title.
        for popup in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
            read -r popup_left popup_top popup_width popup_height <<<"$(geometry "$popup")"
            if [ "$popup_top" -ge $((top + menu_height - 2)) ] && [ "$popup_left" -le $((left + 15)) ] &&
                [ "$popup_left" -ge $((left - 5)) ] && [ "$popup" != "$1" ]; then
                echo "$popup_left $popup_top $popup_width $popup_height"
                return 0
            fi
        done
        sleep 0.05
    done
    fail "the File menu did not open"
}

# choose_menu_item ID DESIGN_WIDTH DESIGN_HEIGHT ITEM COUNT: opens File and clicks its ITEM-th of
# COUNT items (the items share the drop-down's height evenly).
choose_file_item() {
    local left top width height menu
    menu=$(open_file_menu "$1" "$2" "$3")
    read -r left top width height <<<"$menu"
    xdotool mousemove --sync $((left + width / 2)) $((top + height * (2 * $4 - 1) / (2 * $5))) click 1
}

scenario_start() {
    start_program
    local window hints functions decorations
    window=$(find_window Tarvelo)
    xprop -id "$window" WM_NAME | grep -qx 'WM_NAME([A-Z0-9_]*) = "Tarvelo"' ||
        fail "the window's title is not Tarvelo: $(xprop -id "$window" WM_NAME)"

    # _MOTIF_WM_HINTS: flags, functions, decorations, ... Flag 1 means the functions are given,
    # flag 2 the decorations; minimize and maximize are 8 and 16 among the functions, 32 and 64
    # among the decorations. Bit 1 in either ("all") turns the rest into a list of exclusions.
    hints=$(xprop -id "$window" _MOTIF_WM_HINTS | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$hints" ] || fail "the window sets no _MOTIF_WM_HINTS"
    IFS=, read -r flags functions decorations _ <<<"$hints"
    (((flags & 3) != 0)) || fail "_MOTIF_WM_HINTS restricts neither functions nor decorations: $hints"
    allowed() { # VALUE BITS: whether the field lets any of BITS through
        if (($1 & 1)); then (((~$1 & $2) != 0)); else ((($1 & $2) != 0)); fi
    }
    if ((flags & 1)) && allowed "$functions" $((8 | 16)); then
        fail "_MOTIF_WM_HINTS allows minimize or maximize: functions $functions"
    fi
    if ((flags & 2)) && allowed "$decorations" $((32 | 64)); then
        fail "_MOTIF_WM_HINTS asks for minimize or maximize buttons: decorations $decorations"
    fi

    # X11 desktops match a window to its desktop entry by the class in WM_CLASS.
    local wm_class_name
    wm_class_name=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
    [ -n "$wm_class_name" ] || fail "the desktop entry $desktop_entry has no StartupWMClass"
    xprop -id "$window" WM_CLASS | grep -qx "WM_CLASS(STRING) = \"tarvelo\", \"$wm_class_name\"" ||
        fail "WM_CLASS is not \"tarvelo\", \"$wm_class_name\": $(xprop -id "$window" WM_CLASS)"

    local size_hints minimum maximum
    size_hints=$(xprop -id "$window" WM_NORMAL_HINTS)
    minimum=$(sed -n 's/.*minimum size: //p' <<<"$size_hints")
    maximum=$(sed -n 's/.*maximum size: //p' <<<"$size_hints")
    if [ -z "$minimum" ] || [ "$minimum" != "$maximum" ]; then
        fail "WM_NORMAL_HINTS does not fix the size (minimum \"$minimum\", maximum \"$maximum\")"
    fi

    # The design puts the client area's top-left corner at 1140, 1800 twips.
    local left top width height
    read -r left top width height <<<"$(geometry "$window")"
    read -r expected_left expected_top <<<"$(screen_point "$window" "${selection_design[@]}" 0 0)"
    read -r designed_left designed_top <<<"$(awk -v w="$width" -v dw="${selection_design[0]}" \
        'BEGIN { s = w / dw; printf "%d %d\n", int(1140 * s + 0.5), int(1800 * s + 0.5) }')"
    ((expected_left - designed_left <= 1 && designed_left - expected_left <= 1 &&
        expected_top - designed_top <= 1 && designed_top - expected_top <= 1)) ||
        fail "the client area is at $expected_left, $expected_top; the design asks for $designed_left, $designed_top (scale from width $width)"
}

scenario_conversion() {
    start_program
    convert_twelve_inches
}

scenario_bad_input() {
    start_program
    local inch message
    inch=$(open_inch)
    type_into "$inch" "${inch_design[@]}" "${txtinch[@]}" abc
    click_at "$inch" "${inch_design[@]}" "${convinch[@]}"
    message=$(find_window "Tarvelo Error")
    # The message box has the focus and OK is its one button: Enter presses it.
    xdotool key --clearmodifiers Return
    wait_until_window_gone "$message"
    expect_field abc "$inch" "${inch_design[@]}" "${txtinch[@]}"
    expect_field "" "$inch" "${inch_design[@]}" "${txtcent[@]}"
}

scenario_exit_button() {
    start_program
    local window
    window=$(find_window Tarvelo)
    click_at "$window" "${selection_design[@]}" "${exit_button[@]}"
    expect_exit_within_a_second "$program_pid" forget_process
}

# The focus starts on "Exit": Return presses it, as Space would.
scenario_exit_enter() {
    start_program
    local window
    window=$(find_window Tarvelo)
    xdotool windowactivate --sync "$window" key --clearmodifiers Return
    expect_exit_within_a_second "$program_pid" forget_process
}

scenario_exit_menu() {
    start_program
    local window
    window=$(find_window Tarvelo)
    choose_file_item "$window" "${selection_design[@]}" 1 1
    expect_exit_within_a_second "$program_pid" forget_process
}

# The close box of openbox's stock theme: the right-most button of the title bar, its centre
# 12 pixels in from the frame's right edge.
scenario_exit_close_box() {
    start_program
    local window left top width height extents
    window=$(find_window Tarvelo)
    read -r left top width height <<<"$(geometry "$window")"
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    IFS=, read -r _ frame_right frame_top _ <<<"$extents"
    [ -n "$frame_top" ] || fail "openbox gave the window no frame"
    xdotool mousemove --sync $((left + width + frame_right - 12)) $((top - frame_top / 2)) click 1
    expect_exit_within_a_second "$program_pid" forget_process
}

scenario_exit_converter() {
    start_program
    local inch
    inch=$(open_inch)
    # File holds "Exit to Menu", then "Exit".
    choose_file_item "$inch" "${inch_design[@]}" 2 2
    expect_exit_within_a_second "$program_pid" forget_process
}

scenario_german_locale() {
    local locale=de_DE.UTF-8
    if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
        local run_as_root=()
        [ "$(id -u)" -eq 0 ] || run_as_root=(sudo -n)
        "${run_as_root[@]}" localedef -i de_DE -f UTF-8 "$locale" 2>/dev/null || {
            echo "SKIPPED: the locale $locale is missing and cannot be made here (localedef as root)"
            exit "$skipped"
        }
    fi
    [ "$(LC_ALL=$locale locale decimal_point 2>/dev/null)" = "," ] ||
        fail "the locale $locale does not take effect"
    start_program LC_ALL="$locale"
    convert_twelve_inches
}

# windows_stay_on_screen WIDTH HEIGHT DPI: on a small screen at a high dpi every placed window
# opens wholly on it, frame included, moved no further than needed, with its buttons whole.
windows_stay_on_screen() {
    local screen_width=$1 screen_height=$2 dpi=$3
    start_program
    local selection cels about area_width area_height
    read -r _ _ area_width area_height <<<"$(work_area)"
    ((area_width == screen_width && area_height == screen_height)) ||
        fail "the work area is $area_width x $area_height, not the whole $screen_width x $screen_height screen"
    selection=$(find_window Tarvelo)
    local width
    read -r _ _ width _ <<<"$(geometry "$selection")"
    ((width * 96 > dpi * selection_design[0] / 15)) ||
        fail "the window is $width pixels wide: the program did not take the $dpi dpi"
    expect_placed_on_screen "$selection" "${selection_design[@]}" "${selection_place[@]}" \
        "${exit_button_box[@]}"

    click_at "$selection" "${selection_design[@]}" "${cel_option[@]}"
    cels=$(find_window "Celsius And Fahrenheit")
    expect_placed_on_screen "$cels" "${cels_design[@]}" "${cels_place[@]}" "${retmenu_cels_box[@]}"
    click_at "$cels" "${cels_design[@]}" "${retmenu_cels[@]}"
    wait_until_window_gone "$cels"

    # Help is the second menu: File opens with the mouse, the arrow keys move on to Help's
    # second item, About.
    open_file_menu "$selection" "${selection_design[@]}" >/dev/null
    xdotool key --clearmodifiers Right Down Return
    about=$(find_window About)
    expect_placed_on_screen "$about" "${about_design[@]}" "${about_place[@]}" "${ok_about_box[@]}"
    xdotool key --clearmodifiers Return
    wait_until_window_gone "$about"

    click_at "$selection" "${selection_design[@]}" "${exit_button[@]}"
    expect_exit_within_a_second "$program_pid" forget_process
}

scenario_small_screen_200_percent() {
    windows_stay_on_screen 1024 768 192
}

scenario_small_screen_150_percent() {
    windows_stay_on_screen 800 600 144
}

case $scenario in
start | conversion | bad_input | exit_button | exit_enter | exit_menu | exit_close_box | exit_converter | \
    german_locale)
    start_x_session
    "scenario_$scenario"
    echo "scenario $scenario: passed"
    ;;
small_screen_200_percent)
    start_x_session 1024x768 192
    "scenario_$scenario"
    echo "scenario $scenario: passed"
    ;;
small_screen_150_percent)
    start_x_session 800x600 144
    "scenario_$scenario"
    echo "scenario $scenario: passed"
    ;;
*)
    fail "no scenario named $scenario"
    ;;
esac
