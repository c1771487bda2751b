"""The window designs as the test harness prints them (`tarvelo_window_harness --catalogue`).

Each box is given twice: in twips, and in the pixels that the runtime lays the window out at
on the display the harness ran on (after its caption-fit scale, before the device pixel
ratio). Both count from the top-left corner of the client area below the menu bar."""
import json
import subprocess
from dataclasses import dataclass

from .checks import Failure


@dataclass(frozen=True)
class Box:
    left: int
    top: int
    width: int
    height: int

    @classmethod
    def of(cls, entry):
        return cls(entry["left"], entry["top"], entry["width"], entry["height"])

    @property
    def right(self):
        return self.left + self.width

    @property
    def bottom(self):
        return self.top + self.height

    def scaled(self, factor):
        """Edges multiplied by `factor` and rounded, as a uniform scale moves them."""
        left, top = round(self.left * factor), round(self.top * factor)
        return Box(left, top, round(self.right * factor) - left, round(self.bottom * factor) - top)

    def moved(self, left, top):
        return Box(self.left + left, self.top + top, self.width, self.height)

    def contains(self, other):
        return (self.left <= other.left and self.top <= other.top and
                other.right <= self.right and other.bottom <= self.bottom)

    def __str__(self):
        return f"{self.width} x {self.height} at {self.left}, {self.top}"


@dataclass(frozen=True)
class Control:
    kind: str
    name: str
    caption: str
    container: str
    twips: Box
    pixels: Box
    tab_index: int | None

    def point(self):
        """A point, in the client area's pixels, where a click lands on the control: the middle,
        but for an option button a point over its mark or the start of its caption, since only
        those take the click."""
        box = self.pixels
        across = min(box.height, box.width // 2) if self.kind == "option_button" else box.width // 2
        return box.left + across, box.top + box.height // 2


@dataclass(frozen=True)
class Menu:
    name: str
    caption: str
    items: tuple


@dataclass(frozen=True)
class Window:
    name: str
    caption: str
    twips: Box
    pixels: Box
    placement_twips: tuple | None
    placement_pixels: tuple | None
    controls: dict
    tab_order: tuple
    menus: tuple

    def control(self, name):
        try:
            return self.controls[name]
        except KeyError:
            raise Failure(f"the design of {self.name} has no control {name}") from None

    def menu_item(self, menu_name, item_name):
        """(menu index, item index, item count) of an item of the menu bar."""
        for menu_index, menu in enumerate(self.menus):
            if menu.name == menu_name:
                names = [item["name"] for item in menu.items]
                if item_name in names:
                    return menu_index, names.index(item_name), len(names)
        raise Failure(f"the design of {self.name} has no item {item_name} in a menu {menu_name}")


def _place(entry, unit):
    return (entry[unit]["left"], entry[unit]["top"]) if entry else None


def _window(entry):
    controls = {control["name"]: Control(
        kind=control["kind"], name=control["name"], caption=control["caption"],
        container=control["container"], twips=Box.of(control["twips"]),
        pixels=Box.of(control["pixels"]), tab_index=control.get("tab_index"))
        for control in entry["controls"]}
    placement = entry.get("placement")
    return Window(
        name=entry["name"], caption=entry["caption"], twips=Box.of(entry["twips"]),
        pixels=Box.of(entry["pixels"]), placement_twips=_place(placement, "twips"),
        placement_pixels=_place(placement, "pixels"), controls=controls,
        tab_order=tuple(entry["tab_order"]),
        menus=tuple(Menu(menu["name"], menu["caption"], tuple(menu["items"]))
                    for menu in entry["menus"]))


class Catalogue:
    def __init__(self, text):
        document = json.loads(text)
        self.pixels_per_twip = document["pixels_per_twip"]
        # The style in use and the screen's device pixel ratio, where the harness gives them.
        self.style = document.get("style")
        self.device_pixel_ratio = document.get("device_pixel_ratio", 1)
        self.windows = {entry["name"]: _window(entry) for entry in document["windows"]}

    def __getitem__(self, name):
        try:
            return self.windows[name]
        except KeyError:
            raise Failure(f"the catalogue has no window {name}") from None


def load(harness, environment=None):
    """The catalogue as `harness` prints it, run with `environment` (the scenario's display,
    so that its pixels are those the program lays out there)."""
    try:
        done = subprocess.run([harness, "--catalogue"], env=environment, capture_output=True,
                              text=True, timeout=60, check=False)
    except (OSError, subprocess.TimeoutExpired) as error:
        raise Failure(f"{harness} --catalogue: {error}") from None
    if done.returncode != 0:
        raise Failure(f"{harness} --catalogue ended with status {done.returncode}: {done.stderr}")
    return Catalogue(done.stdout)
