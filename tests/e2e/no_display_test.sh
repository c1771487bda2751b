#!/usr/bin/env bash
# The real program started where no display can be opened: one plain line on standard error
# that says so and names the display tried, nothing on standard output, and exit status 1.
#
#   no_display_test.sh CASE PROGRAM
set -euo pipefail
case_name=$1
program=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
# A runtime folder of its own, where no Wayland compositor listens.
runtime=$folder/runtime
mkdir -m 700 "$runtime"

# An X display number that no server holds: neither its socket nor its lock file exists.
free_x_display() {
    local number
    for ((number = 150; number < 400; number++)); do
        if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
            echo ":$number"
            return 0
        fi
    done
    fail "no free X display number"
}

# Every variable that picks a display is cleared, then each case sets its own.
clean=(-u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE
    "XDG_RUNTIME_DIR=$runtime")
prefix="tarvelo: no display could be opened: tried"
arguments=()
case $case_name in
no_display)
    settings=()
    expected="$prefix the X11 display (DISPLAY is not set)"
    ;;
wrong_display)
    display=$(free_x_display)
    settings=("DISPLAY=$display")
    expected="$prefix the X11 display \"$display\""
    ;;
wayland_without_compositor)
    settings=(QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-tarvelo-test)
    expected="$prefix the Wayland display \"wayland-tarvelo-test\" in $runtime"
    ;;
wayland_session_then_x11)
    display=$(free_x_display)
    settings=(XDG_SESSION_TYPE=wayland "DISPLAY=$display")
    expected="$prefix the Wayland display \"wayland-0\" in $runtime, then the X11 display \"$display\""
    ;;
wayland_socket_path)
    settings=(QT_QPA_PLATFORM=wayland "WAYLAND_DISPLAY=$runtime/no-compositor")
    expected="$prefix the Wayland display \"$runtime/no-compositor\""
    ;;
platform_argument)
    # Qt takes its -platform argument over QT_QPA_PLATFORM.
    display=$(free_x_display)
    settings=(QT_QPA_PLATFORM=xcb "DISPLAY=$display")
    arguments=(-platform "wayland;xcb")
    expected="$prefix the Wayland display \"wayland-0\" in $runtime, then the X11 display \"$display\""
    ;;
*)
    fail "no case named $case_name"
    ;;
esac

status=0
env "${clean[@]}" "${settings[@]}" timeout 20 "$program" "${arguments[@]}" >"$folder/out" 2>"$folder/err" ||
    status=$?
[ "$status" -ne 124 ] || fail "the program was still running after 20 s"
[ "$status" -eq 1 ] || fail "exit status $status, expected 1; standard error: $(cat "$folder/err")"
[ ! -s "$folder/out" ] || fail "it wrote on standard output: $(cat "$folder/out")"
lines=$(wc -l <"$folder/err")
[ "$lines" -eq 1 ] || fail "$lines lines on standard error, expected one: $(cat "$folder/err")"
[ "$(cat "$folder/err")" = "$expected" ] ||
    fail "standard error holds \"$(cat "$folder/err")\", expected \"$expected\""
echo "case $case_name: passed"
