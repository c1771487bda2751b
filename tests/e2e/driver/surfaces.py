"""Where the program's windows are on a compositor that tells no client where anything is (mutter,
weston): the pointer is moved over the layout, and the program's own Wayland log
(WAYLAND_DEBUG=client) says which surface it entered and at which point of that surface. A point
of the layout minus that point is where the surface starts; the log also gives each surface's
window geometry and title. Only what the compositor shows on top is ever entered, so the same
probe tells which window is on top at a point and whether a window is showing at all."""
import re
import time
from dataclasses import dataclass
from pathlib import Path

from .checks import Failure

_LINE = re.compile(r"^\[[^\]]*\]\s*(?:\{[^}]*\}\s*)?(?:->\s*)?"
                   r"(?P<interface>[A-Za-z_0-9]+)[@#](?P<id>[0-9]+)\.(?P<name>[A-Za-z_0-9]+)"
                   r"\((?P<arguments>.*)\)\s*$")
_OBJECT = re.compile(r"(?:new id )?[A-Za-z_0-9]+[@#]([0-9]+)")
# How long a probe waits for the program to hear of the pointer; over the background nothing
# comes at all.
_PROBE_SECONDS = 0.03
_SWEEP_STEP = 80


@dataclass(frozen=True)
class Rect:
    left: int
    top: int
    width: int
    height: int

    def contains(self, x, y):
        return self.left <= x < self.left + self.width and self.top <= y < self.top + self.height

    def __str__(self):
        return f"{self.width} x {self.height} at {self.left}, {self.top}"


def _objects(arguments):
    return [int(found) for found in _OBJECT.findall(arguments)]


def _numbers(arguments):
    return [float(part) for part in re.findall(r"-?[0-9]+(?:\.[0-9]+)?", arguments)]


class Surfaces:
    """The program's surfaces as its log tells them, read on as the log grows."""

    def __init__(self, log, seat):
        self.log = Path(log)
        self.seat = seat
        self.offset = 0
        self.surface_of = {}     # xdg_surface id -> wl_surface id
        self.xdg_of_toplevel = {}
        self.title = {}          # wl_surface id -> title
        self.made = {}           # title -> how many toplevels the program made with it
        self.untitled = set()    # xdg_toplevel ids made and not titled yet
        self.geometry = {}       # wl_surface id -> (x, y, width, height) inside the surface
        self.pointer = None      # (wl_surface id, x, y) the pointer was last seen at
        self.entered = None      # the same, once an event since the last move said so
        self.patience = _PROBE_SECONDS

    def read(self):
        """Reads what the log gained; returns whether a pointer event came."""
        with self.log.open("rb") as log:
            log.seek(self.offset)
            chunk = log.read()
        end = chunk.rfind(b"\n") + 1
        self.offset += end
        pointer = False
        for line in chunk[:end].decode(errors="replace").splitlines():
            match = _LINE.match(line)
            if not match:
                continue
            interface, number, name = match["interface"], int(match["id"]), match["name"]
            arguments = match["arguments"]
            if interface == "xdg_wm_base" and name == "get_xdg_surface":
                xdg, surface = _objects(arguments)[:2]
                self.surface_of[xdg] = surface
            elif interface == "xdg_surface" and name == "get_toplevel":
                self.xdg_of_toplevel[_objects(arguments)[0]] = number
                self.untitled.add(_objects(arguments)[0])
            elif interface == "xdg_surface" and name == "set_window_geometry":
                surface = self.surface_of.get(number)
                if surface is not None:
                    self.geometry[surface] = tuple(int(value) for value in _numbers(arguments))
            elif interface == "xdg_toplevel" and name == "set_title":
                surface = self.surface_of.get(self.xdg_of_toplevel.get(number))
                if surface is not None:
                    title = arguments.strip().strip('"')
                    if number in self.untitled:
                        self.untitled.discard(number)
                        self.made[title] = self.made.get(title, 0) + 1
                    self.title[surface] = title
            elif interface == "wl_surface" and name == "destroy":
                self.title.pop(number, None)
                self.geometry.pop(number, None)
            elif interface == "wl_pointer" and name == "enter":
                # A surface the program has destroyed already is logged as nil: nothing of it
                # can be looked up.
                surfaces = _objects(arguments)
                values = _numbers(arguments.split(",", 2)[2])
                self.pointer = (surfaces[0], values[0], values[1]) if surfaces else None
                self.entered, pointer = self.pointer, True
            elif interface == "wl_pointer" and name == "motion" and self.pointer:
                values = _numbers(arguments)
                self.pointer = (self.pointer[0], values[1], values[2])
                self.entered, pointer = self.pointer, True
            elif interface == "wl_pointer" and name == "leave":
                self.pointer = self.entered = None
                pointer = True
        return pointer

    def _point(self, x, y, patience):
        """Moves the pointer to (x, y); returns (wl_surface id, point inside it) once the program
        hears of it within `patience` seconds, or None. An event that comes later, from the move
        before, makes the next wait longer: a busy machine answers slowly."""
        if self.read():
            self.patience = min(self.patience * 2, 0.25)
        self.entered = None
        self.seat.move(x, y)
        deadline = time.monotonic() + patience
        while time.monotonic() < deadline:
            if self.read() and self.entered:
                return self.entered
            time.sleep(0.003)
        return None

    def probe(self, x, y):
        """Moves the pointer to (x, y) of the layout; returns the program's window there, on
        top, as (title, where it starts on the layout), or None."""
        first = self._point(x, y, self.patience)
        if not first:
            return None
        # Confirmed a step further on: an event from an earlier move would give a wrong place.
        second = self._point(x + 2, y + 2, 0.5)
        if not second or second[0] != first[0] or (second[1] - first[1], second[2] - first[2]) \
                != (2, 2):
            return None
        surface, inside_x, inside_y = first
        title = self.title.get(surface)
        geometry = self.geometry.get(surface)
        if title is None or geometry is None:
            return None
        left, top, width, height = geometry
        return title, Rect(round(x - inside_x) + left, round(y - inside_y) + top, width, height)

    def toplevels_made(self, title):
        """How many toplevels titled `title` the program has made so far: one more each time
        it shows such a window anew."""
        self.read()
        return self.made.get(title, 0)

    def top_at(self, x, y):
        found = self.probe(x, y)
        return found[0] if found else None

    def showing(self, wanted=()):
        """Every window the compositor shows (some part of), by title, with its place: the
        pointer sweeps the layout until it has seen each of `wanted`, or all of it."""
        found = {}
        for y in range(_SWEEP_STEP // 2, 1024, _SWEEP_STEP):
            for x in range(_SWEEP_STEP // 2, 1280, _SWEEP_STEP):
                hit = self.probe(x, y)
                if hit and hit[0] not in found:
                    found[hit[0]] = hit[1]
                if wanted and all(title in found for title in wanted):
                    return found
        return found

    def window(self, title):
        found = self.showing((title,))
        if title not in found:
            raise Failure(f"the window \"{title}\" is nowhere to be seen (saw {list(found)})")
        return found[title]
