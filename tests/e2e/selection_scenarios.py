#!/usr/bin/python3
"""The text fields against real X selections and keys: owners that serve their text once, the
middle button, the paste keys and Alt with a letter.

    selection_scenarios.py SCENARIO

Runs in the session that selection_x11_test.sh starts (the program running, AT-SPI on): the
fields are found and read back through the accessibility bus, and driven with xdotool. Prints
one line per step; exits 1 on the first failure.
"""
import os
import subprocess
import sys
import time

import ctypes
import ctypes.util

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessible_driver import (  # noqa: E402
    Failure, application, inch_fields, open_inch, step, text_of, wait_for)


def selection_owned(name):
    """Whether some client owns the X selection `name`, asked of the X server (libX11), not of
    the owner, whose one serving is kept for the field."""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XGetSelectionOwner.restype = ctypes.c_ulong
    xlib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    screen = xlib.XOpenDisplay(None)
    if not screen:
        raise Failure("cannot open the X display")
    try:
        return xlib.XGetSelectionOwner(screen, xlib.XInternAtom(screen, name.encode(), 0)) != 0
    finally:
        xlib.XCloseDisplay(screen)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def centre_of(field):
    """The field's centre on the screen, where a click lands on it."""
    extents = field.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


class OwnerServingOnce:
    """`text` in the X selection `selection`, held by xclip until it has served it once, as
    some clipboard tools and managers do."""

    def __init__(self, selection, text):
        self.selection = selection
        self.process = subprocess.Popen(
            ["xclip", "-i", "-selection", selection, "-loops", "1", "-quiet"],
            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.process.stdin.write(text.encode())
        self.process.stdin.close()
        wait_for(f"xclip owning the {selection} selection",
                 lambda: selection_owned(selection.upper()))

    def served(self):
        """True once the owner has served its text and ended."""
        return self.process.poll() is not None

    def end(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=3)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def expect_field(field, expected):
    wait_for(f"\"{field.name}\" holding \"{expected}\"", lambda: text_of(field) == expected,
             seconds=5)
    # Nothing more comes afterwards either.
    time.sleep(0.3)
    actual = text_of(field)
    if actual != expected:
        raise Failure(f"\"{field.name}\" holds \"{actual}\", expected \"{expected}\"")
    step(f"\"{field.name}\" holds \"{expected}\"")


def focused_inches(app):
    inch = open_inch(app)
    inches, _ = inch_fields(inch)
    x, y = centre_of(inches)
    # A click gives the window and the field the keyboard; with no text, nothing is selected.
    xdotool("mousemove", "--sync", str(x), str(y), "click", "1")
    wait_for("the focus in \"Inches:\"",
             lambda: inches.getState().contains(pyatspi.STATE_FOCUSED))
    return inch, inches


def paste_from_owner_serving_once(app, selection, paste):
    _, inches = focused_inches(app)
    owner = OwnerServingOnce(selection, "12")
    try:
        paste(inches)
        expect_field(inches, "12")
        wait_for("the owner's one serving", owner.served, seconds=5)
    finally:
        owner.end()


def scenario_middle_click_once(app):
    """The middle button pastes the primary selection of an owner that serves it once."""

    def middle_click(field):
        # The pointer is still where the click gave the field the focus.
        xdotool("click", "2")
        step("middle click on \"Inches:\"")

    paste_from_owner_serving_once(app, "primary", middle_click)


def scenario_ctrl_shift_insert_once(app):
    """Ctrl+Shift+Insert pastes the primary selection, as Qt's line edit does on X11."""

    def keys(field):
        xdotool("key", "ctrl+shift+Insert")
        step("Ctrl+Shift+Insert in \"Inches:\"")

    paste_from_owner_serving_once(app, "primary", keys)


def scenario_ctrl_v_once(app):
    """Ctrl+V pastes the clipboard of an owner that serves it once."""

    def keys(field):
        xdotool("key", "ctrl+v")
        step("Ctrl+V in \"Inches:\"")

    paste_from_owner_serving_once(app, "clipboard", keys)


def scenario_alt_letters(app):
    """Alt with a letter types nothing in a field; Alt alone and an arrow open the menu."""
    inch, inches = focused_inches(app)
    xdotool("type", "12")
    expect_field(inches, "12")
    xdotool("key", "alt+f", "alt+h")
    step("Alt+F, Alt+H in \"Inches:\"")
    expect_field(inches, "12")
    xdotool("key", "alt", "Down")
    step("Alt, then Down")
    # Qt's menus are windows of their own, children of the application on the bus.
    wait_for("a menu showing", lambda: pyatspi.findDescendant(
        app, lambda node: node is not None
        and node.getRole() in (pyatspi.ROLE_POPUP_MENU, pyatspi.ROLE_MENU)
        and node.getState().contains(pyatspi.STATE_SHOWING) and node.childCount > 0),
        seconds=5)
    step("a menu is showing")
    xdotool("key", "Escape", "Escape")


SCENARIOS = {name[len("scenario_"):]: function for name, function in globals().items()
             if name.startswith("scenario_")}


def main():
    if len(sys.argv) != 2 or sys.argv[1] not in SCENARIOS:
        print(f"usage: {sys.argv[0]} {{{'|'.join(SCENARIOS)}}}", file=sys.stderr)
        return 2
    try:
        SCENARIOS[sys.argv[1]](application())
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print(f"selection scenario {sys.argv[1]} on X11: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
