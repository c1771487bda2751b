#!/usr/bin/python3
"""The text fields against the Wayland clipboard and primary selection, with real keys and
buttons through the compositor's seat: which of the two each paste gesture reads, and that a text
too long for the field is refused whole from either while the other holds one that fits.

    wayland_selection_scenarios.py COMPOSITOR SCENARIO PROGRAM

COMPOSITOR is sway, which offers the primary selection, or weston, which has none. Runs in the
session that wayland_selection_test.sh starts (that compositor on a seat driven from outside,
AT-SPI on a private bus): starts the program as a Wayland desktop does, offers the texts with
wl-copy, finds and reads the fields through the accessibility bus and drives the seat
(driver.wayland_seat). Prints one line per step; exits 1 on the first failure."""
import contextlib
import sys
import time
from dataclasses import dataclass
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from driver import wayland_seat  # noqa: E402
from driver.accessible import application, set_text, text_of, wait_for, window  # noqa: E402
from driver.checks import Failure, run_scenario, step  # noqa: E402
from driver.program import Program  # noqa: E402
from accessible_scenarios import APPLICATION, inch_fields, open_inch  # noqa: E402

import pyatspi  # noqa: E402

# Twice what a field holds: refused whole, whichever way it comes.
LONG = "1" * 200_000
MIDDLE_CLICK = "middle click"


@dataclass(frozen=True)
class Paste:
    gesture: str  # a key chord for wayland_seat.keys, or MIDDLE_CLICK
    clipboard: str
    primary: str | None  # None where the compositor has no primary selection
    held: str  # the field's text before
    expected: str  # and after


PASTES = {
    "sway": {
        "ctrl_shift_insert_takes_primary": Paste("ctrl+shift+Insert", LONG, "12", "", "12"),
        "ctrl_shift_insert_refuses_long_primary": Paste("ctrl+shift+Insert", "12", LONG, "5", "5"),
        "ctrl_v_takes_clipboard": Paste("ctrl+v", "12", LONG, "", "12"),
        "ctrl_v_refuses_long_clipboard": Paste("ctrl+v", LONG, "12", "5", "5"),
        "shift_insert_takes_clipboard": Paste("shift+Insert", "12", LONG, "", "12"),
        "shift_insert_refuses_long_clipboard": Paste("shift+Insert", LONG, "12", "5", "5"),
        "middle_click_takes_primary": Paste(MIDDLE_CLICK, LONG, "12", "", "12"),
        "middle_click_refuses_long_primary": Paste(MIDDLE_CLICK, "12", LONG, "5", "5"),
    },
    # No primary selection: Qt's own line edit pastes nothing on Ctrl+Shift+Insert, whatever
    # the clipboard holds.
    "weston": {
        "ctrl_shift_insert_without_primary": Paste("ctrl+shift+Insert", "12", None, "5", "5"),
        "ctrl_v_takes_clipboard": Paste("ctrl+v", "12", None, "", "12"),
        "shift_insert_takes_clipboard": Paste("shift+Insert", "12", None, "", "12"),
        "ctrl_v_refuses_long_clipboard": Paste("ctrl+v", LONG, None, "5", "5"),
    },
}


def described(text):
    if text is None:
        return "none"
    return f"{len(text):,} characters" if len(text) > 20 else f"\"{text}\""


def field_point(window_title, field):
    """The layout point at the middle of `field`: its window's place in sway, and the field's
    place in its window as the accessibility bus gives it."""
    x, y = wayland_seat.window_origin(window_title)
    extents = field.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    return x + extents.x + extents.width // 2, y + extents.y + extents.height // 2


def expect_field(field, expected):
    try:
        wait_for(f"\"{field.name}\" holding {described(expected)}",
                 lambda: text_of(field) == expected)
    except Failure:
        pass  # told below, with what the field holds instead
    # Nothing more comes afterwards either.
    time.sleep(0.3)
    actual = text_of(field)
    if actual != expected:
        raise Failure(f"\"{field.name}\" holds {described(actual)}, expected {described(expected)}")
    step(f"\"{field.name}\" holds {described(expected)}")


def run_paste(app, paste):
    window(app, "Tarvelo")
    with contextlib.ExitStack() as offered:
        # Offered before the converter opens: where the compositor has no data-control protocol,
        # wl-copy takes the keyboard for a moment to set the clipboard, and a window that opens
        # afterwards has it back.
        offered.enter_context(wayland_seat.Selection(paste.clipboard))
        if paste.primary is not None:
            offered.enter_context(wayland_seat.Selection(paste.primary, primary=True))
        inch = open_inch(app)
        inches, _ = inch_fields(inch)
        set_text(inches, paste.held)
        wait_for("the focus in \"Inches:\"",
                 lambda: inches.getState().contains(pyatspi.STATE_FOCUSED))
        step(f"{described(paste.clipboard)} on the clipboard, {described(paste.primary)} in the "
             f"primary selection; {paste.gesture} in \"Inches:\" holding {described(paste.held)}")
        if paste.gesture == MIDDLE_CLICK:
            point = field_point("Inches and Centimeters", inches)
            wayland_seat.click(*point, button=2)
        else:
            wayland_seat.keys(paste.gesture)
        expect_field(inches, paste.expected)
        if paste.held != paste.expected:
            return
        # The field was left alone; what comes next shows that the gesture did arrive, after
        # which the next key or click is taken.
        if paste.gesture == MIDDLE_CLICK:
            offered.enter_context(wayland_seat.Selection("3", primary=True))
            wayland_seat.click(*point, button=2)
            step("a middle click with \"3\" in the primary selection")
            expect_field(inches, paste.held + "3")
        else:
            wayland_seat.type_text("7")
            step("7 typed")
            expect_field(inches, paste.held + "7")


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in PASTES:
        print(__doc__, file=sys.stderr)
        return 2
    compositor, scenario, program = sys.argv[1:]
    pastes = PASTES[compositor]
    if scenario not in pastes:
        return run_scenario(pastes, scenario)

    def whole(app_name):
        # As a Wayland desktop starts it: Qt picks its platform from the session type.
        with Program([program], {"XDG_SESSION_TYPE": "wayland"},
                     unset=("QT_QPA_PLATFORM", "DISPLAY")):
            run_paste(application(app_name), pastes[scenario])

    status = run_scenario({scenario: whole}, scenario, APPLICATION)
    if status == 0:
        print(f"selection scenario {scenario} on Wayland ({compositor}): passed")
    return status


if __name__ == "__main__":
    sys.exit(main())
