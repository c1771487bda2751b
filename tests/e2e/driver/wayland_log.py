"""What the program asked of the Wayland compositor, read from libwayland's debug log
(WAYLAND_DEBUG=client on the program's standard error).

A request line names the object's interface and id, the request and its arguments. libwayland
1.21 writes

    [1234567.890]  -> xdg_toplevel@15.set_title("Tarvelo")

and 1.23 on name the object with "#" and may put the event queue in front:

    [1234567.890] {Default Queue}  -> xdg_toplevel#15.set_title("Tarvelo")

and 1.26 stamps it with the time of day:

    [03:11:09.958039] {Default Queue}  -> xdg_toplevel#16.set_title("Tarvelo")
"""
import re
from dataclasses import dataclass

_REQUEST = re.compile(
    r"^\[\s*[0-9.:]+\]\s*(?:\{[^}]*\}\s*)?->\s*"
    r"(?P<interface>[A-Za-z_0-9]+)[@#](?P<id>[0-9]+)\.(?P<request>[A-Za-z_0-9]+)"
    r"\((?P<arguments>.*)\)\s*$")


@dataclass(frozen=True)
class Request:
    interface: str
    object_id: int
    name: str
    arguments: str

    def strings_and_numbers(self):
        """The arguments as texts, quotes and blanks taken away: 'set_min_size(228, 104)' gives
        ['228', '104']."""
        if not self.arguments:
            return []
        return [part.strip().strip('"') for part in self.arguments.split(",")]


def requests(lines):
    """Every request the client sent, in order; other lines (events, Qt's own) are skipped."""
    found = []
    for line in lines:
        match = _REQUEST.match(line.rstrip("\n"))
        if match:
            found.append(Request(match["interface"], int(match["id"]), match["request"],
                                 match["arguments"]))
    return found


@dataclass(frozen=True)
class Toplevel:
    app_id: str
    title: str | None
    minimum: tuple | None
    maximum: tuple | None


def toplevels(lines):
    """One record per window the program made, in order. Qt asks for the sizes (and a title)
    before it names the app id, and the compositor reuses object ids, so each set_app_id closes
    one window's record."""
    pending = {}
    found = []
    for request in requests(lines):
        if request.interface != "xdg_toplevel":
            continue
        record = pending.setdefault(request.object_id, {})
        values = request.strings_and_numbers()
        if request.name == "set_min_size":
            record["minimum"] = tuple(int(value) for value in values)
        elif request.name == "set_max_size":
            record["maximum"] = tuple(int(value) for value in values)
        elif request.name == "set_title":
            record["title"] = request.arguments.strip().strip('"')
        elif request.name == "set_app_id":
            del pending[request.object_id]
            found.append(Toplevel(values[0] if values else "", record.get("title"),
                                  record.get("minimum"), record.get("maximum")))
    return found


def titles(lines):
    """Every title the program gave a window, in order."""
    return [request.arguments.strip().strip('"') for request in requests(lines)
            if request.interface == "xdg_toplevel" and request.name == "set_title"]
