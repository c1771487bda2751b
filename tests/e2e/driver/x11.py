"""Windows of the X server named by DISPLAY, read with python3-xlib; input sent with xdotool and
the clipboard read with xclip, as a user's own tools would.

Window ids are X window ids (ints). Geometry is (left, top, width, height) of a window's own
area on the screen, the frame that the window manager draws around it excluded."""
import subprocess
import time

from Xlib import X, Xatom, display, error

from .catalogue import Box
from .checks import PATIENCE, Failure, wait_for
from .motif import MotifHints

_GONE = (error.BadWindow, error.BadDrawable, error.BadMatch)


class Screen:
    def __init__(self):
        self.display = display.Display()
        self.root = self.display.screen().root
        self._atoms = {}
        self._helpers = []

    def atom(self, name):
        if name not in self._atoms:
            self._atoms[name] = self.display.intern_atom(name)
        return self._atoms[name]

    def close(self):
        for helper in self._helpers:
            if helper.poll() is None:
                helper.kill()
            helper.wait()
        self.display.close()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    # Reading windows.

    def _window(self, window_id):
        return self.display.create_resource_object("window", window_id)

    def property(self, window_id, name, kind=X.AnyPropertyType):
        """The value of a property (a str or a list of numbers), None when it is not set."""
        reply = self._window(window_id).get_full_property(self.atom(name), kind)
        if reply is None:
            return None
        value = reply.value
        if isinstance(value, bytes):
            return value.decode("utf-8", "replace")
        return list(value)

    def title(self, window_id):
        title = self.property(window_id, "_NET_WM_NAME", self.atom("UTF8_STRING"))
        return title if title is not None else self.property(window_id, "WM_NAME")

    def wm_name(self, window_id):
        return self.property(window_id, "WM_NAME")

    def wm_class(self, window_id):
        """(instance, class) of WM_CLASS, or None."""
        value = self.property(window_id, "WM_CLASS", Xatom.STRING)
        if value is None:
            return None
        parts = value.split("\0")
        return (parts + ["", ""])[0], (parts + ["", ""])[1]

    def size_limits(self, window_id):
        """((minimum width, height), (maximum width, height)) of WM_NORMAL_HINTS; None for a
        limit that is not set."""
        hints = self._window(window_id).get_wm_normal_hints()
        if hints is None:
            return None, None
        minimum = (hints.min_width, hints.min_height) if hints.flags & 16 else None
        maximum = (hints.max_width, hints.max_height) if hints.flags & 32 else None
        return minimum, maximum

    def motif_hints(self, window_id):
        values = self.property(window_id, "_MOTIF_WM_HINTS")
        return MotifHints.of(values) if values else None

    def frame_extents(self, window_id):
        """(left, right, top, bottom) of the frame that the window manager put around it."""
        values = self.property(window_id, "_NET_FRAME_EXTENTS")
        return tuple(values[:4]) if values and len(values) >= 4 else None

    def viewable(self, window_id):
        try:
            return self._window(window_id).get_attributes().map_state == X.IsViewable
        except _GONE:
            return False

    def geometry(self, window_id):
        window = self._window(window_id)
        shape = window.get_geometry()
        place = window.translate_coords(self.root, 0, 0)
        # translate_coords answers where the root's origin is in the window's coordinates.
        return Box(-place.x, -place.y, shape.width, shape.height)

    def frame_geometry(self, window_id):
        extents = self.frame_extents(window_id)
        if extents is None:
            raise Failure(f"the window manager gave window {window_id:#x} no frame")
        left, right, top, bottom = extents
        inside = self.geometry(window_id)
        return Box(inside.left - left, inside.top - top, inside.width + left + right,
                   inside.height + top + bottom)

    def work_area(self):
        """The area that windows may take (the screen but for panels); the window manager sets
        it a moment after it starts."""
        def area():
            values = self.property(self.root.id, "_NET_WORKAREA")
            return Box(*values[:4]) if values else None
        return wait_for("the window manager setting _NET_WORKAREA", area)

    def windows(self, window=None):
        """Every window below `window` (the root by default), parents before children."""
        window = window or self.root
        try:
            children = window.query_tree().children
        except _GONE:
            return
        for child in children:
            yield child.id
            yield from self.windows(child)

    def shown_windows(self, title=None, pid=None):
        found = []
        for window_id in self.windows():
            try:
                if title is not None and self.title(window_id) != title:
                    continue
                if pid is not None and self._pid_of(window_id) != pid:
                    continue
                if self.viewable(window_id):
                    found.append(window_id)
            except _GONE:
                continue
        return found

    def _pid_of(self, window_id):
        return (self.property(window_id, "_NET_WM_PID") or [None])[0]

    def find_window(self, title, seconds=PATIENCE):
        """The id of the shown window titled exactly `title`, waiting up to `seconds`."""
        return wait_for(f"a window titled \"{title}\" showing",
                        lambda: (self.shown_windows(title=title) or [None])[0], seconds=seconds)

    def wait_until_gone(self, window_id, seconds=PATIENCE):
        wait_for(f"window {window_id:#x} going", lambda: not self.viewable(window_id),
                 seconds=seconds)

    # Input and the clipboard, with the tools a user's session has.

    def click(self, x, y):
        _run("xdotool", "mousemove", "--sync", str(x), str(y), "click", "1")

    def type_text(self, text):
        _run("xdotool", "type", "--delay", "20", "--", text)

    def keys(self, *keys):
        _run("xdotool", "key", "--clearmodifiers", *keys)

    def activate(self, window_id):
        _run("xdotool", "windowactivate", "--sync", str(window_id))

    def copied_text(self, copy, marker="(clipboard untouched)"):
        """The text that the action `copy` puts on the clipboard; empty when it leaves the
        clipboard alone (a field with nothing to copy). The clipboard first holds a marker, so
        that this is seen. Windows programs under Wine hand over \r\n line ends."""
        writer = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"],
                                  stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        self._helpers.append(writer)
        writer.stdin.write(marker.encode())
        writer.stdin.close()
        wait_for("the clipboard holding the marker", lambda: _clipboard() == marker,
                 interval=0.02)
        copy()
        deadline = time.monotonic() + 2
        text = _clipboard()
        while text == marker and time.monotonic() < deadline:
            time.sleep(0.04)
            text = _clipboard()
        return "" if text in (marker, None) else text.replace("\r", "")


def _run(*command):
    done = subprocess.run(command, capture_output=True, text=True, timeout=30, check=False)
    if done.returncode != 0:
        raise Failure(f"{' '.join(command)} failed: {done.stderr.strip()}")


def _clipboard():
    try:
        done = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                              timeout=2, check=False)
    except subprocess.TimeoutExpired:
        return None
    return done.stdout.decode("utf-8", "replace") if done.returncode == 0 else None
