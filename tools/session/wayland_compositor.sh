# shellcheck shell=bash
# Sourced by the Wayland scenarios: weston, headless with no X display or, where keys and buttons
# must reach its seat, on a private X server; and sway, on a private X server, for the primary
# selection that weston lacks.

source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# start_wayland_compositor: weston's headless backend on a socket of its own, a 1280 x 1024
# output, nothing but Wayland (no X display, no Xwayland); exports WAYLAND_DISPLAY.
start_wayland_compositor() {
    unset DISPLAY
    start_weston headless-backend.so
}

# start_weston_with_seat: weston as above, but on its X11 backend, in a window that covers a
# private X server's screen (x_session.sh), so that its seat has a keyboard and a pointer, driven
# with xdotool as a user's own. Exports WAYLAND_DISPLAY and DISPLAY (that X server, for xdotool
# only: no client of the compositor may see it).
start_weston_with_seat() {
    need_tools xdotool wl-copy wl-paste
    open_session
    start_x_server 1280x1024 96
    start_weston x11-backend.so --use-pixman
}

# start_weston BACKEND [OPTION...]
start_weston() {
    need_tools weston
    open_session
    use_session_runtime_folder
    local config=$session_folder/weston.ini
    # No on-screen keyboard and no screen lock: nothing to start but the shell's own client.
    printf '[core]\nidle-time=0\n\n[input-method]\npath=\n' >"$config"
    weston --config="$config" --backend="$1" "${@:2}" \
        --socket=wayland-tarvelo --width=1280 --height=1024 >"$session_folder/weston.log" 2>&1 &
    remember_process $!
    wait_until weston "$session_folder/weston.log" test -S "$XDG_RUNTIME_DIR/wayland-tarvelo"
    export WAYLAND_DISPLAY=wayland-tarvelo
}

# start_sway_with_seat: sway on a 1280 x 1024 output, no Xwayland, for the scenarios that need
# what weston lacks: the primary selection, and the data-control protocol through which wl-copy
# sets either selection. Its backend is a window that covers a private X server's screen, as for
# weston above. Exports WAYLAND_DISPLAY (the socket's full path), SWAYSOCK (its command socket)
# and DISPLAY (that X server, for xdotool only).
start_sway_with_seat() {
    need_tools sway swaymsg xdotool wl-copy wl-paste setpriv
    open_session
    use_session_runtime_folder
    start_x_server 1280x1024 96
    local folder=$session_folder/sway as_user=()
    mkdir -m 700 "$folder"
    # Every window floats at the size it asks for, as on a stacking desktop.
    printf '%s\n' 'xwayland disable' 'output * resolution 1280x1024 position 0 0' \
        'for_window [app_id=".*"] floating enable' >"$folder/config"
    # sway refuses to run as root: then it runs as nobody in a folder of its own, which the
    # session's clients, root, reach all the same.
    if [ "$(id -u)" -eq 0 ]; then
        chmod 711 "$session_folder"
        chown -R nobody: "$folder"
        as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
    fi
    "${as_user[@]}" env -u DBUS_SESSION_BUS_ADDRESS HOME="$folder" XDG_RUNTIME_DIR="$folder" \
        WLR_BACKENDS=x11 WLR_X11_OUTPUTS=1 WLR_RENDERER=pixman \
        sway --config "$folder/config" >"$session_folder/sway.log" 2>&1 &
    remember_process $!
    # Its sockets: the Wayland one beside its lock file, the command one made once it is ready.
    wait_until sway "$session_folder/sway.log" compgen -G "$folder/sway-ipc.*.sock"
    WAYLAND_DISPLAY=$(compgen -G "$folder/wayland-*.lock")
    WAYLAND_DISPLAY=${WAYLAND_DISPLAY%.lock}
    SWAYSOCK=$(compgen -G "$folder/sway-ipc.*.sock")
    export WAYLAND_DISPLAY SWAYSOCK
}
