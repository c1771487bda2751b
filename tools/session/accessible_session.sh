# shellcheck shell=bash
# Sourced by the scenarios and benchmarks that reach the program through the accessibility bus:
# a private session D-Bus with the AT-SPI bus launcher on it.

source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"

# start_accessible_session: a private XDG_RUNTIME_DIR and HOME, a session D-Bus and the AT-SPI
# bus on it; exports DBUS_SESSION_BUS_ADDRESS and turns Qt's accessibility bridge on.
start_accessible_session() {
    local launcher=/usr/libexec/at-spi-bus-launcher
    need_tools dbus-daemon dbus-send "$launcher" /usr/bin/python3
    open_session
    use_session_runtime_folder
    export HOME=$session_folder/home XDG_CONFIG_HOME=$session_folder/home/.config
    mkdir -p "$XDG_CONFIG_HOME"
    unset AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS

    dbus-daemon --session --nofork --nosyslog --nopidfile --print-address=3 \
        3>"$session_folder/bus" 2>"$session_folder/dbus.log" &
    remember_process $!
    wait_for_file "$session_folder/bus" "the session D-Bus" "$session_folder/dbus.log"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$session_folder/bus")
    export DBUS_SESSION_BUS_ADDRESS

    # Started here rather than by D-Bus activation, so that it is ours to end.
    "$launcher" --launch-immediately >"$session_folder/at-spi.log" 2>&1 &
    remember_process $!
    wait_until "the accessibility bus" "$session_folder/at-spi.log" eval \
        "dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q 'boolean true'"
    # Qt's bridge talks to the accessibility bus only when asked for; assistive tools ask.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}
