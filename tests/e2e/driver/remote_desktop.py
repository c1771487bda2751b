"""mutter's seat driven from outside through its remote-desktop session on D-Bus
(org.gnome.Mutter.RemoteDesktop): pointer buttons, relative motion and keysyms that mutter
handles as a user's own.

Absolute motion needs a screen-cast stream, so the pointer is pushed into the top-left corner
once and moved by differences from there on: a point is then exact. The first key of a new
session is lost, so the session presses Shift once as it starts.

Runs in the session that start_mutter (tools/session/desktop_compositors.sh) opens: mutter owns
its names on DBUS_SESSION_BUS_ADDRESS."""
import time

from gi.repository import Gio, GLib

from .seat_input import SeatInput

_NAME = "org.gnome.Mutter.RemoteDesktop"
# X keysyms of the keys the scenarios press (xkbcommon-keysyms.h); a character stands for its
# own Latin-1 keysym.
KEYSYMS = {"Return": 0xff0d, "Escape": 0xff1b, "Tab": 0xff09, "BackSpace": 0xff08,
           "shift": 0xffe1, "ctrl": 0xffe3, "alt": 0xffe9, "super": 0xffeb, "Up": 0xff52,
           "Down": 0xff54, "F10": 0xffc7}


class RemoteDesktop(SeatInput):
    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        (self.path,) = self._call("/org/gnome/Mutter/RemoteDesktop", _NAME, "CreateSession")
        self._session("Start")
        self.x = self.y = 0
        self._session("NotifyPointerMotionRelative", "(dd)", -10000.0, -10000.0)
        time.sleep(0.1)
        self.key(KEYSYMS["shift"], True)
        self.key(KEYSYMS["shift"], False)

    def _call(self, path, interface, method, signature=None, *arguments):
        parameters = GLib.Variant(signature, arguments) if signature else None
        answer = self.bus.call_sync(_NAME, path, interface, method, parameters, None,
                                    Gio.DBusCallFlags.NONE, 10000, None)
        return answer.unpack() if answer else ()

    def _session(self, method, signature=None, *arguments):
        return self._call(self.path, f"{_NAME}.Session", method, signature, *arguments)

    def move(self, x, y):
        self._session("NotifyPointerMotionRelative", "(dd)", float(x - self.x),
                      float(y - self.y))
        self.x, self.y = x, y

    def button(self, button, pressed):
        self._session("NotifyPointerButton", "(ib)", button, pressed)

    def key(self, keysym, pressed):
        self._session("NotifyKeyboardKeysym", "(ub)", keysym, pressed)

    def code(self, name):
        return KEYSYMS.get(name) or ord(name)

    def close(self):
        self._session("Stop")
