"""The desktops the desktop scenarios run on, each with a seat driven from outside and a way to
learn where the program's windows are and which is on top:

- mutter (GNOME): its remote-desktop session; the windows found with the pointer (surfaces.py);
- KWin (KDE): its fake-input protocol; the windows read through KWin scripting over D-Bus;
- weston: its X11 backend's window, driven with xdotool; the windows found with the pointer;
- sway: the same seat; the windows read from its tree (it has no maximize and no minimize).

Where Qt draws the title bar (mutter, weston), maximize and minimize are its boxes, clicked;
KWin draws its own, and is asked through scripting, as its window menu asks."""
import json
import subprocess
import tempfile
import time
from pathlib import Path

from gi.repository import Gio, GLib

from . import surfaces, wayland_seat
from .checks import Failure, wait_for
from .fake_input import FakeInput
from .remote_desktop import RemoteDesktop

# Qt's own title bar (its bradient decoration, Qt 6.4): the middle of each box from the top right
# corner of the window, measured on a screenshot.
QT_BOXES = {"close": (16, 15), "maximize": (39, 15), "minimize": (62, 15)}
# Below the title bar, where a click lands in a window's client area.
QT_TITLE_BAR = 31
# Below the title bar KWin draws (Breeze), in its frame.
KWIN_TITLE_BAR = 40


class XdotoolSeat:
    """weston's X11 backend turns X pointer motion into moves by the difference: the pointer is
    pinned in the corner first, so that a point is exact."""

    def move(self, x, y):
        subprocess.run(["xdotool", "mousemove", "--sync", "0", "0"], check=True, timeout=30)
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y)], check=True,
                       timeout=30)

    def click(self, x, y, button=1):
        self.move(x, y)
        subprocess.run(["xdotool", "click", str(button)], check=True, timeout=30)

    def chord(self, chord):
        subprocess.run(["xdotool", "key", chord], check=True, timeout=30)

    def type_text(self, text):
        subprocess.run(["xdotool", "type", text], check=True, timeout=30)

    def close(self):
        pass


class QtDrawnDesktop:
    """A compositor that leaves the title bar to Qt and tells clients nothing of places."""
    def __init__(self, name, seat, log):
        self.name = name
        # Both place a window that maps anew by rules of their own: weston anywhere, mutter by
        # the windows around it and where the keyboard is as it maps (the warning, shown anew
        # to take back a maximize, comes back over its converter or below it).
        self.keeps_places = name not in ("weston", "mutter")
        self.seat = seat
        self.surfaces = surfaces.Surfaces(log, seat)

    def windows(self, wanted=()):
        return self.surfaces.showing(wanted)

    def window(self, title):
        return self.surfaces.window(title)

    def top_at(self, x, y):
        return self.surfaces.top_at(x, y)

    def toplevels_made(self, title):
        return self.surfaces.toplevels_made(title)

    def click(self, x, y):
        self.seat.click(x, y)

    def _box(self, title, box):
        rect = self.window(title)
        right, down = QT_BOXES[box]
        self.seat.click(rect.left + rect.width - right, rect.top + down)

    def maximize(self, title):
        self._box(title, "maximize")
        return "Qt's maximize box"

    def minimize(self, title):
        self._box(title, "minimize")
        return "Qt's minimize box"

    def is_minimized(self, title):
        return title not in self.windows((title,))

    def client_top(self):
        return QT_TITLE_BAR

    def close(self):
        self.seat.close()


def _rect(fact):
    """A window's frame in whole pixels: KWin 6 gives it in logical pixels, which may be half
    ones (a window centred on an odd width)."""
    return surfaces.Rect(*(round(fact[name]) for name in ("x", "y", "width", "height")))


class KWin:
    """KWin draws its own title bar; its scripts tell every window's place, state and order."""
    def __init__(self, log):
        self.name = "kwin"
        self.keeps_places = True
        self.log = Path(log)
        self.seat = FakeInput()
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        self.runs = 0

    def _call(self, path, interface, method, signature=None, *arguments):
        parameters = GLib.Variant(signature, arguments) if signature else None
        answer = self.bus.call_sync("org.kde.KWin", path, interface, method, parameters, None,
                                    Gio.DBusCallFlags.NONE, 10000, None)
        return answer.unpack() if answer else ()

    def _run_script(self, number):
        """KWin 6 puts a loaded script at /Scripting/ScriptN, KWin 5 at /N."""
        try:
            self._call(f"/Scripting/Script{number}", "org.kde.kwin.Script", "run")
        except GLib.Error as error:
            if not error.matches(Gio.dbus_error_quark(), Gio.DBusError.UNKNOWN_OBJECT):
                raise
            self._call(f"/{number}", "org.kde.kwin.Script", "run")

    def _load(self, body):
        """Loads and runs `body` (JavaScript) inside KWin; gives its marker (what answer(VALUE)
        prints before the value) and what unload() takes."""
        self.runs += 1
        marker = f"TARVELO-ANSWER-{self.runs}"
        # KWin 6 calls clientList() windowList(), and clientAdded windowAdded.
        source = (f"function answer(value) {{ print('{marker} ' + JSON.stringify(value)); }}\n"
                  "function windows() { return workspace.windowList ? workspace.windowList()"
                  " : workspace.clientList(); }\n"
                  "function windowAdded() {"
                  " return workspace.windowAdded || workspace.clientAdded; }\n"
                  f"{body}\n")
        with tempfile.NamedTemporaryFile("w", suffix=".js", delete=False) as file:
            file.write(source)
        loaded = (f"tarvelo-{self.runs}", Path(file.name))
        try:
            (number,) = self._call("/Scripting", "org.kde.kwin.Scripting", "loadScript", "(ss)",
                                   file.name, loaded[0])
            self._run_script(number)
        except BaseException:
            self.unload(loaded)
            raise
        return marker, loaded

    def unload(self, loaded):
        name, file = loaded
        try:
            self._call("/Scripting", "org.kde.kwin.Scripting", "unloadScript", "(s)", name)
        finally:
            file.unlink()

    def answer(self, marker, loaded, seconds=5):
        """What the loaded script gave to answer(VALUE), once it has."""
        def answered():
            for line in self.log.read_text(errors="replace").splitlines():
                if marker in line:
                    return [json.loads(line.split(marker, 1)[1])]
                if str(loaded[1]) in line:
                    raise Failure(f"KWin refused its script: {line}")
            return None

        # A list around the answer, which may itself be false.
        return wait_for(f"KWin's script {loaded[0]} answering", answered, seconds=seconds,
                        transient=())[0]

    def script(self, body):
        """Runs `body` (JavaScript) inside KWin; returns what it gave to answer(VALUE)."""
        marker, loaded = self._load(body)
        try:
            return self.answer(marker, loaded)
        finally:
            self.unload(loaded)

    def facts(self):
        """Every window KWin manages, bottom to top."""
        found = self.script("""answer(windows().map(function (w) { return {
            caption: w.caption, x: w.frameGeometry.x, y: w.frameGeometry.y,
            width: w.frameGeometry.width, height: w.frameGeometry.height,
            active: w.active, modal: w.modal, minimized: w.minimized, noBorder: w.noBorder,
            stacking: w.stackingOrder}; }));""")
        return sorted(found, key=lambda fact: fact["stacking"])

    def _fact(self, title):
        fact = next((fact for fact in self.facts() if fact["caption"] == title), None)
        if fact is None:
            raise Failure(f"KWin has no window \"{title}\"")
        return fact

    def _showing(self):
        return {fact["caption"]: _rect(fact) for fact in self.facts() if not fact["minimized"]}

    def windows(self, wanted=()):
        """The windows KWin shows; a window the program has just opened may take KWin a moment,
        so this waits (a little) for each of `wanted`."""
        deadline = time.monotonic() + 2
        shown = self._showing()
        while not all(title in shown for title in wanted) and time.monotonic() < deadline:
            time.sleep(0.1)
            shown = self._showing()
        return shown

    def window(self, title):
        rect = self.windows((title,)).get(title)
        if rect is None:
            raise Failure(f"the window \"{title}\" is not showing on KWin")
        return rect

    def top_at(self, x, y):
        on_top = None
        for fact in self.facts():
            if not fact["minimized"] and _rect(fact).contains(x, y):
                on_top = fact["caption"]
        return on_top

    def click(self, x, y):
        self.seat.click(x, y)

    def _each(self, title, statement):
        self.script(f"""windows().forEach(function (w) {{
            if (w.caption === {json.dumps(title)}) {{ {statement} }} }}); answer(true);""")

    def maximize(self, title):
        self._each(title, "w.setMaximize(true, true);")
        return "KWin scripting (setMaximize)"

    def minimize(self, title):
        self._each(title, "w.minimized = true;")
        return "KWin scripting (minimized)"

    def is_minimized(self, title):
        return self._fact(title)["minimized"]

    def minimize_as_it_maps(self, title):
        """Minimizes the next window `title` the moment KWin takes it on, before the program
        has heard that it has the keyboard; gives the script's marker, which it answers then,
        and what unload() takes."""
        return self._load(f"""var done = false;
            windowAdded().connect(function (w) {{
                if (!done && w.caption === {json.dumps(title)}) {{
                    done = true;
                    w.minimized = true;
                    answer(true);
                }}
            }});""")

    def restore(self, title):
        """What a click on the window's entry in the task bar does: back from minimized, and
        active."""
        self._each(title, "w.minimized = false; workspace.activeWindow = w;")
        return "KWin scripting (restored and made active, as from the task bar)"

    def client_top(self):
        return KWIN_TITLE_BAR

    def close(self):
        self.seat.close()


class Sway:
    """sway draws its own title bar, floats every window (its configuration in
    wayland_compositor.sh) and knows neither maximize nor minimize; its tree tells every
    window's place and the floating windows' order, bottom to top."""
    def __init__(self):
        self.name = "sway"
        self.keeps_places = True
        self.seat = XdotoolSeat()

    def _floating(self):
        return [node for node in wayland_seat.windows(wayland_seat.sway("-t", "get_tree"))
                if node.get("visible")]

    def windows(self, wanted=()):
        deadline = time.monotonic() + 2
        while True:
            shown = {node["name"]: surfaces.Rect(node["rect"]["x"], node["rect"]["y"],
                                                 node["rect"]["width"], node["rect"]["height"])
                     for node in self._floating()}
            if all(title in shown for title in wanted) or time.monotonic() > deadline:
                return shown
            time.sleep(0.1)

    def window(self, title):
        rect = self.windows((title,)).get(title)
        if rect is None:
            raise Failure(f"the window \"{title}\" is not showing on sway")
        return rect

    def top_at(self, x, y):
        on_top = None
        for title, rect in self.windows().items():
            if rect.contains(x, y):
                on_top = title
        return on_top

    def click(self, x, y):
        self.seat.click(x, y)

    def client_top(self):
        return KWIN_TITLE_BAR

    def close(self):
        pass


def open_desktop(name, log, kwin_log=None):
    if name == "kwin":
        return KWin(kwin_log)
    if name == "mutter":
        return QtDrawnDesktop(name, RemoteDesktop(), log)
    if name == "weston":
        return QtDrawnDesktop(name, XdotoolSeat(), log)
    if name == "sway":
        return Sway()
    raise Failure(f"no desktop named {name}")


def settle(seconds=0.6):
    """Gives the compositor and the program time to answer a request."""
    time.sleep(seconds)
