# shellcheck shell=bash
# Sourced by windows_stage.sh: tarvelo.exe under Wine in the stage's X server, driven by real X
# input (xdotool) and read back as a user would (select all, copy, read the clipboard). Wine
# maps each Windows top-level window to an X window the size of its client area, menu bar
# included, and leaves the frame to openbox, so the X window's geometry is Qt's window.
#
# Screen positions come from the designs (twips) times the program's scale, which is read off
# the window: the width in pixels over the design's width in twips.

source tests/e2e/design_points.sh

program_pid=

# Wine's first start of a program loads a good many DLLs.
find_window_seconds=30
source tests/e2e/x_window_tools.sh

start_windows_program() {
    wine "$1" </dev/null &
    program_pid=$!
    remember_process "$program_pid"
}

# menu_height ID DESIGN_WIDTH DESIGN_HEIGHT: what the window has above its design's client area.
menu_height() {
    local left top width height
    read -r left top width height <<<"$(geometry "$1")"
    echo $((height - (${3} * width + ${2} / 2) / ${2}))
}

# expect_exit: the program ends with status 0 within 5 s (Wine takes its time to wind down).
expect_exit() {
    local tries status=0
    for ((tries = 0; tries < 250; tries++)); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.02
    done
    kill -0 "$program_pid" 2>/dev/null && fail "the program still runs 5 s after Exit"
    wait "$program_pid" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# expect_selection_window ID: the title, no minimize or maximize box, no resizing, the designed
# size at the program's scale, the client area where the design places it.
expect_selection_window() {
    local window=$1 hints flags functions decorations
    xprop -id "$window" WM_NAME | grep -qx 'WM_NAME([A-Z0-9_]*) = "Tarvelo"' ||
        fail "the window's title is not Tarvelo: $(xprop -id "$window" WM_NAME)"

    # _MOTIF_WM_HINTS: flags, functions, decorations. Minimize and maximize are 8 and 16 among
    # the functions, 32 and 64 among the decorations; bit 1 ("all") makes the rest exclusions.
    hints=$(xprop -id "$window" _MOTIF_WM_HINTS | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$hints" ] || fail "the window sets no _MOTIF_WM_HINTS"
    IFS=, read -r flags functions decorations _ <<<"$hints"
    allowed() {
        if (($1 & 1)); then (((~$1 & $2) != 0)); else ((($1 & $2) != 0)); fi
    }
    if ((flags & 1)) && allowed "$functions" $((8 | 16)); then
        fail "_MOTIF_WM_HINTS allows minimize or maximize: functions $functions"
    fi
    if ((flags & 2)) && allowed "$decorations" $((32 | 64)); then
        fail "_MOTIF_WM_HINTS asks for minimize or maximize buttons: decorations $decorations"
    fi

    # Wine gives a window without a sizing border no resize function (2) rather than size hints.
    ((flags & 1)) || fail "_MOTIF_WM_HINTS leaves the window's functions open: $hints"
    if allowed "$functions" 2; then
        fail "_MOTIF_WM_HINTS lets the window be resized: functions $functions"
    fi

    local left top width height
    read -r left top width height <<<"$(geometry "$window")"

    # At least the design's size at 15 twips a pixel, at most three times it; the menu bar a
    # plausible height above the scaled client area.
    local menu
    menu=$(menu_height "$window" "${selection_design[@]}")
    ((width * 15 >= selection_design[0] && width * 5 <= selection_design[0])) ||
        fail "the window is $width pixels wide for a design of ${selection_design[0]} twips"
    ((menu >= 12 && menu <= 60)) ||
        fail "$width x $height leaves $menu pixels for the menu bar above the designed client area"
    echo "Tarvelo: $width x $height pixels, ${menu} of them the menu bar, at $left, $top"

    local client_left client_top designed_left designed_top
    read -r client_left client_top <<<"$(screen_point "$window" "${selection_design[@]}" 0 0)"
    read -r designed_left designed_top <<<"$(awk -v w="$width" -v dw="${selection_design[0]}" \
        -v px="${selection_place[0]}" -v py="${selection_place[1]}" \
        'BEGIN { s = w / dw; printf "%d %d\n", int(px * s + 0.5), int(py * s + 0.5) }')"
    ((client_left - designed_left <= 1 && designed_left - client_left <= 1 &&
        client_top - designed_top <= 1 && designed_top - client_top <= 1)) ||
        fail "the client area is at $client_left, $client_top; the design asks for $designed_left, $designed_top"
}

# scenario_conversion EXE: the selection window as designed, Inch opened from its option, 12
# inches converted to 30.48 centimeters, back to the selection window, Exit with status 0.
scenario_conversion() {
    start_windows_program "$1"
    local selection inch
    selection=$(find_window Tarvelo)
    expect_selection_window "$selection"
    click_at "$selection" "${selection_design[@]}" "${inches_option[@]}"
    inch=$(find_window "Inches and Centimeters")

    click_at "$inch" "${inch_design[@]}" "${txtinch[@]}"
    xdotool type --delay 20 -- 12
    click_at "$inch" "${inch_design[@]}" "${convinch[@]}"
    expect_field 30.48 "$inch" "${inch_design[@]}" "${txtcent[@]}"
    expect_field 12 "$inch" "${inch_design[@]}" "${txtinch[@]}"
    echo "Inch: 12 inches converted to 30.48 centimeters"

    # "Return to Menu" back to the selection window, whose Exit button ends the program.
    click_at "$inch" "${inch_design[@]}" "${retmenu_inch[@]}"
    wait_until_window_gone "$inch"
    click_at "$selection" "${selection_design[@]}" "${exit_button[@]}"
    expect_exit
    echo "Exit: the program ended with status 0"
}

# scenario_start_and_exit EXE: the program starts and shows Tarvelo; its Exit button ends it
# with status 0.
scenario_start_and_exit() {
    start_windows_program "$1"
    local selection
    selection=$(find_window Tarvelo)
    click_at "$selection" "${selection_design[@]}" "${exit_button[@]}"
    expect_exit
    echo "$(basename "$1") started from ${1%/*}: shows Tarvelo, Exit ends it with status 0"
}
