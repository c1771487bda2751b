# shellcheck shell=bash
# Sourced by the end-to-end tests that drive the program through the accessibility bus: a private
# session D-Bus with the AT-SPI bus launcher on it, and a headless Wayland compositor (weston)
# with no X display. Every process started here, and whatever those start in turn (the
# accessibility bus's own dbus-daemon and registry, weston's helper clients), is ended by its id
# when the script ends.

source "$(dirname "${BASH_SOURCE[0]}")/process_tools.sh"

accessible_session_pids=()
accessible_session_folder=

# remember_session_process PID: ended, with its descendants, by end_accessible_session.
remember_session_process() {
    remember_process_in accessible_session_pids "$1"
}

# forget_session_process PID: for a process already waited for, whose id may soon be another's.
forget_session_process() {
    forget_process_in accessible_session_pids "$1"
}

# descendants PID: the ids of every process below PID, children before their own children.
descendants() {
    local child
    for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
        echo "$child"
        descendants "$child"
    done
}

end_accessible_session() {
    local index pid family=() member
    for ((index = ${#accessible_session_pids[@]} - 1; index >= 0; index--)); do
        pid=${accessible_session_pids[index]}
        # Only while it is still this script's child: a process that ended on its own may have
        # left its id to an unrelated one.
        [ "$(ps -o ppid= -p "$pid" 2>/dev/null | tr -d ' ')" = "$$" ] || continue
        # Collected before the parent goes, while they can still be told from unrelated ones.
        mapfile -t family < <(descendants "$pid")
        family+=("$pid")
        for ((member = ${#family[@]} - 1; member >= 0; member--)); do
            kill "${family[member]}" 2>/dev/null || true
        done
        for member in "${family[@]}"; do
            make_sure_ended "$member"
        done
        wait "$pid" 2>/dev/null || true
    done
    accessible_session_pids=()
    [ -n "$accessible_session_folder" ] && rm -rf "$accessible_session_folder"
    accessible_session_folder=
}

# require_commands COMMAND...: stops the script with a clear message when one is missing.
require_commands() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1 && [ ! -x "$tool" ]; then
            echo "FAIL: $tool is not installed (tools/dependencies.sh lists its Debian package)" >&2
            exit 1
        fi
    done
}

# wait_for_file_content FILE WHAT: up to 10 s for FILE to hold a line; fails naming WHAT.
wait_for_file_content() {
    local tries
    for ((tries = 0; tries < 200; tries++)); do
        [ -s "$1" ] && return 0
        sleep 0.05
    done
    echo "FAIL: $2 did not start" >&2
    exit 1
}

# start_accessible_session [EXTRA_TRAP]: a private folder, XDG_RUNTIME_DIR and HOME, a session
# D-Bus and the AT-SPI bus on it; exports DBUS_SESSION_BUS_ADDRESS. EXTRA_TRAP runs after the
# session has been ended (the X server's own bookkeeping, for instance).
start_accessible_session() {
    local launcher=/usr/libexec/at-spi-bus-launcher
    require_commands dbus-daemon "$launcher" /usr/bin/python3
    accessible_session_folder=$(mktemp -d)
    # shellcheck disable=SC2064
    trap "end_accessible_session; ${1:-:}" EXIT
    trap 'exit 130' INT TERM
    export XDG_RUNTIME_DIR=$accessible_session_folder/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export HOME=$accessible_session_folder/home XDG_CONFIG_HOME=$accessible_session_folder/home/.config
    mkdir -p "$XDG_CONFIG_HOME"
    unset AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS

    dbus-daemon --session --nofork --nosyslog --print-address=3 \
        3>"$accessible_session_folder/bus" 2>"$accessible_session_folder/dbus.log" &
    remember_session_process $!
    wait_for_file_content "$accessible_session_folder/bus" "the session D-Bus"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$accessible_session_folder/bus")
    export DBUS_SESSION_BUS_ADDRESS

    # Started here rather than by D-Bus activation, so that it is ours to end.
    "$launcher" --launch-immediately >"$accessible_session_folder/at-spi.log" 2>&1 &
    remember_session_process $!
    local tries
    for ((tries = 0; tries < 200; tries++)); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null |
            grep -q 'boolean true' && break
        sleep 0.05
    done
    # Qt's bridge talks to the accessibility bus only when asked for; assistive tools ask.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# start_wayland_compositor: weston's headless backend on a socket of its own, a 1280 x 1024
# output, nothing but Wayland (no X display, no Xwayland); exports WAYLAND_DISPLAY.
start_wayland_compositor() {
    require_commands weston
    unset DISPLAY
    local config=$accessible_session_folder/weston.ini
    # No on-screen keyboard and no screen lock: nothing to start but the shell's own client.
    printf '[core]\nidle-time=0\n\n[input-method]\npath=\n' >"$config"
    weston --config="$config" --backend=headless-backend.so --socket=wayland-tarvelo \
        --width=1280 --height=1024 >"$accessible_session_folder/weston.log" 2>&1 &
    remember_session_process $!
    local tries
    for ((tries = 0; tries < 200; tries++)); do
        [ -S "$XDG_RUNTIME_DIR/wayland-tarvelo" ] && break
        sleep 0.05
    done
    if [ ! -S "$XDG_RUNTIME_DIR/wayland-tarvelo" ]; then
        echo "FAIL: weston did not start:" >&2
        cat "$accessible_session_folder/weston.log" >&2
        exit 1
    fi
    export WAYLAND_DISPLAY=wayland-tarvelo
}
