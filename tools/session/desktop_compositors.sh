# shellcheck shell=bash
# Sourced by the desktop scenarios: GNOME's compositor (mutter) and KDE's (KWin), each headless
# on a 1280 x 1024 output of its own, nothing but Wayland, with a seat that the scenarios drive
# from outside (mutter's remote-desktop session on D-Bus, KWin's fake-input protocol). Both run
# on the session's own D-Bus, so start_accessible_session comes first.

source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"

# start_mutter: exports WAYLAND_DISPLAY. mutter wants no X display and no session manager.
start_mutter() {
    need_tools mutter
    open_session
    use_session_runtime_folder
    unset DISPLAY
    mutter --headless --wayland --no-x11 --virtual-monitor 1280x1024 \
        --wayland-display=wayland-tarvelo >"$session_folder/mutter.log" 2>&1 &
    remember_process $!
    # Ready once its remote-desktop service is on the bus, which comes after the socket.
    wait_until mutter "$session_folder/mutter.log" eval \
        "test -S '$XDG_RUNTIME_DIR/wayland-tarvelo' && dbus-send --session --print-reply \
            --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner \
            string:org.gnome.Mutter.RemoteDesktop | grep -q 'boolean true'"
    export WAYLAND_DISPLAY=wayland-tarvelo
}

# start_kwin: exports WAYLAND_DISPLAY, and KWIN_LOG: KWin's output, where the scenarios read
# what their scripts print. Debian's kwin_wayland carries a file capability (cap_sys_resource)
# that a sandbox may refuse to grant: a copy without it runs all the same.
start_kwin() {
    need_tools kwin_wayland
    open_session
    use_session_runtime_folder
    unset DISPLAY
    local copy=$session_folder/kwin_wayland
    cp "$(command -v kwin_wayland)" "$copy"
    export KWIN_LOG=$session_folder/kwin.log
    # Without its permission checks, KWin lets the scenarios' own clients use fake input and
    # take screenshots; its scripts' print() lines go to its log.
    KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
        QT_LOGGING_RULES=kwin_scripting.debug=true \
        "$copy" --virtual --width 1280 --height 1024 --socket wayland-tarvelo \
        --no-lockscreen --no-kactivities >"$KWIN_LOG" 2>&1 &
    remember_process $!
    wait_until KWin "$KWIN_LOG" eval \
        "test -S '$XDG_RUNTIME_DIR/wayland-tarvelo' && dbus-send --session --print-reply \
            --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner \
            string:org.kde.KWin | grep -q 'boolean true'"
    export WAYLAND_DISPLAY=wayland-tarvelo
}
