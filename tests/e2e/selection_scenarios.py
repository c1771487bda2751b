#!/usr/bin/python3
"""The text fields against real X selections and keys: owners that serve their text once, the
middle button, the paste keys, and Alt with a letter.

    selection_scenarios.py SCENARIO PROGRAM

Runs in the session that selection_x11_test.sh starts (an X server, AT-SPI on a private bus):
starts the program, finds and reads its fields through the accessibility bus, and drives them
with xdotool. Prints one line per step; exits 1 on the first failure."""
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from driver.accessible import application, set_text, text_of, wait_for  # noqa: E402
from driver.checks import PATIENCE, Failure, run_scenario, scenarios_of, step  # noqa: E402
from driver.program import Program, end_process  # noqa: E402
from driver.x11 import Screen  # noqa: E402
from accessible_scenarios import APPLICATION, inch_fields, open_inch  # noqa: E402

import pyatspi  # noqa: E402
from Xlib import X, Xatom  # noqa: E402
from Xlib.protocol import event  # noqa: E402

XDND_VERSION = 5
TEXT_TYPES = ("text/plain;charset=utf-8", "UTF8_STRING", "text/plain")


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, timeout=30)


def centre_of(field):
    """The field's centre on the screen, where a click lands on it."""
    extents = field.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


class OwnerServingOnce:
    """`text` in the X selection `selection` ("primary" or "clipboard"), held by xclip until it
    has served it once, as some clipboard tools and managers do."""

    def __init__(self, screen, selection, text):
        self.process = subprocess.Popen(
            ["xclip", "-i", "-selection", selection, "-loops", "1", "-quiet"],
            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.process.stdin.write(text.encode())
        self.process.stdin.close()
        # Asked of the X server, not of the owner, whose one serving is kept for the field.
        atom = screen.atom(selection.upper())
        wait_for(f"xclip owning the {selection} selection",
                 lambda: screen.display.get_selection_owner(atom) != X.NONE)

    def served(self):
        """True once the owner has served its text and ended."""
        return self.process.poll() is not None

    def end(self):
        end_process(self.process, 3)


def expect_field(field, expected):
    wait_for(f"\"{field.name}\" holding \"{expected}\"", lambda: text_of(field) == expected)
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


def paste_from_owner_serving_once(app, selection, paste, what):
    _, inches = focused_inches(app)
    with Screen() as screen:
        owner = OwnerServingOnce(screen, selection, "12")
        try:
            paste()
            step(f"{what} in \"Inches:\" with \"12\" served once from the {selection} selection")
            expect_field(inches, "12")
            wait_for("the owner's one serving", owner.served)
        finally:
            owner.end()


def scenario_middle_click_once(app):
    """The middle button pastes the primary selection of an owner that serves it once."""
    # The pointer is still where the click gave the field the focus.
    paste_from_owner_serving_once(app, "primary", lambda: xdotool("click", "2"),
                                  "a middle click")


def scenario_ctrl_shift_insert_once(app):
    """Ctrl+Shift+Insert pastes the primary selection, as Qt's line edit does on X11."""
    paste_from_owner_serving_once(app, "primary", lambda: xdotool("key", "ctrl+shift+Insert"),
                                  "Ctrl+Shift+Insert")


def scenario_ctrl_v_once(app):
    """Ctrl+V pastes the clipboard of an owner that serves it once."""
    paste_from_owner_serving_once(app, "clipboard", lambda: xdotool("key", "ctrl+v"), "Ctrl+V")


def scenario_alt_letters(app):
    """Alt with a letter types nothing in a field; Alt alone and an arrow open the menu."""
    _, inches = focused_inches(app)
    xdotool("type", "12")
    expect_field(inches, "12")
    xdotool("key", "alt+f", "alt+h")
    step("Alt+F, Alt+H in \"Inches:\"")
    expect_field(inches, "12")
    xdotool("key", "alt", "Down")
    step("Alt, then Down")
    # Qt's menus are windows of their own, children of the application on the bus.
    menus = (pyatspi.ROLE_POPUP_MENU, pyatspi.ROLE_MENU)
    wait_for("a menu showing", lambda: pyatspi.findDescendant(
        app, lambda node: node is not None and node.getRole() in menus and node.childCount > 0
        and node.getState().contains(pyatspi.STATE_SHOWING)))
    step("a menu is showing")
    xdotool("key", "Escape", "Escape")


class DragSource:
    """A drag of `text` from a window of its own over the X window `target`, by the XDND
    protocol that desktop programs drag with; it serves the text as the target asks for it."""

    def __init__(self, screen, target, text):
        self.screen = screen
        self.target = target
        self.text = text.encode()
        self.window = screen.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self.window.set_selection_owner(screen.atom("XdndSelection"), X.CurrentTime)
        self.types = [screen.atom(name) for name in TEXT_TYPES]
        screen.display.flush()

    def _send(self, message, data):
        screen = self.screen
        target = screen.display.create_resource_object("window", self.target)
        target.send_event(event.ClientMessage(window=target, client_type=screen.atom(message),
                                              data=(32, data)))
        screen.display.flush()

    def _serve(self, request):
        screen = self.screen
        requestor = request.requestor
        prop = request.property or request.target
        if request.target == screen.atom("TARGETS"):
            requestor.change_property(prop, Xatom.ATOM, 32, self.types + [screen.atom("TARGETS")])
        elif request.target in self.types:
            requestor.change_property(prop, request.target, 8, self.text)
        else:
            prop = X.NONE
        requestor.send_event(event.SelectionNotify(
            time=request.time, requestor=requestor, selection=request.selection,
            target=request.target, property=prop))
        screen.display.flush()

    def _await(self, message, seconds=PATIENCE):
        """The data of the next `message` to the source, serving the text meanwhile."""
        display_ = self.screen.display
        wanted = self.screen.atom(message)
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while display_.pending_events():
                received = display_.next_event()
                if received.type == X.SelectionRequest:
                    self._serve(received)
                elif received.type == X.ClientMessage and received.client_type == wanted:
                    return received.data[1]
            time.sleep(0.01)
        raise Failure(f"the program sent no {message} within {seconds} s")

    def move_to(self, x, y):
        """Enters and moves to the screen point (x, y), offering to move the text: the target's
        answer, (taken, action name)."""
        source = self.window.id
        self._send("XdndEnter", [source, XDND_VERSION << 24, *self.types])
        self._send("XdndPosition", [source, 0, (x << 16) | y, X.CurrentTime,
                                    self.screen.atom("XdndActionMove")])
        status = self._await("XdndStatus")
        action = status[4]
        return bool(status[1] & 1), self.screen.display.get_atom_name(action) if action else None

    def drop(self):
        """Drops where it is: the target's final answer, (taken, action name)."""
        self._send("XdndDrop", [self.window.id, 0, X.CurrentTime, 0, 0])
        finished = self._await("XdndFinished")
        action = finished[2]
        return bool(finished[1] & 1), self.screen.display.get_atom_name(action) if action else None

    def leave(self):
        self._send("XdndLeave", [self.window.id, 0, 0, 0, 0])

    def end(self):
        self.window.destroy()
        self.screen.display.flush()


def drag_over_inches(app, held):
    """Drags "12" from another program onto "Inches:" holding `held`: the program's answer to
    the drag, (taken, action), and the drop's when it was taken."""
    inch, inches = focused_inches(app)
    set_text(inches, held)
    x, y = centre_of(inches)
    with Screen() as screen:
        target = screen.find_window("Inches and Centimeters")
        source = DragSource(screen, target, "12")
        try:
            answer = source.move_to(x, y)
            step(f"dragging \"12\" over \"Inches:\" ({len(held)} characters): "
                 f"taken {answer[0]}, action {answer[1]}")
            if answer[0]:
                dropped = source.drop()
                step(f"dropped: taken {dropped[0]}, action {dropped[1]}")
            else:
                source.leave()
        finally:
            source.end()
    return inches, answer


def scenario_drop_taken(app):
    """A text that fits is taken from a drag, and its source is told how."""
    inches, (taken, action) = drag_over_inches(app, "")
    if not taken or action not in ("XdndActionMove", "XdndActionCopy"):
        raise Failure(f"the drag was answered taken {taken}, action {action}")
    expect_field(inches, "12")


def scenario_drop_refused(app):
    """A text that would not fit is refused as it is dragged over the field: its source is told
    that nothing is taken, so that a source that moves its text keeps it."""
    held = "0" * 99_999
    inches, (taken, action) = drag_over_inches(app, held)
    if taken or action is not None:
        raise Failure(f"the drag was answered taken {taken}, action {action}, "
                      "where a refused text takes no action")
    if text_of(inches) != held:
        raise Failure("the field changed")
    step("the field kept its 99,999 characters")


def main():
    scenarios = scenarios_of(globals())
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    scenario, program = sys.argv[1:]
    if scenario not in scenarios:
        return run_scenario(scenarios, scenario)

    def whole(app_name):
        with Program([program], {"XDG_SESSION_TYPE": "x11"},
                     unset=("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")):
            scenarios[scenario](application(app_name))

    status = run_scenario({scenario: whole}, scenario, APPLICATION)
    if status == 0:
        print(f"selection scenario {scenario} on X11: passed")
    return status


if __name__ == "__main__":
    sys.exit(main())
