# shellcheck shell=bash
# Sourced by the Wayland scenarios: a headless Wayland compositor (weston) with no X display.

source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"

# start_wayland_compositor: weston's headless backend on a socket of its own, a 1280 x 1024
# output, nothing but Wayland (no X display, no Xwayland); exports WAYLAND_DISPLAY.
start_wayland_compositor() {
    need_tools weston
    open_session
    use_session_runtime_folder
    unset DISPLAY
    local config=$session_folder/weston.ini
    # No on-screen keyboard and no screen lock: nothing to start but the shell's own client.
    printf '[core]\nidle-time=0\n\n[input-method]\npath=\n' >"$config"
    weston --config="$config" --backend=headless-backend.so --socket=wayland-tarvelo \
        --width=1280 --height=1024 >"$session_folder/weston.log" 2>&1 &
    remember_process $!
    wait_until weston "$session_folder/weston.log" test -S "$XDG_RUNTIME_DIR/wayland-tarvelo"
    export WAYLAND_DISPLAY=wayland-tarvelo
}
