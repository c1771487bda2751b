#!/usr/bin/python3
"""Window states on weston, with real keys through its seat: its own maximize and full-screen
shortcuts on the selection window, a converter and the warning leave the program running and
the window at its designed size. weston ends a client whose next frame does not fill a
maximized size it has acknowledged, and the windows have a fixed size.

    wayland_state_scenarios.py SCENARIO PROGRAM

Runs in the session that wayland_state_test.sh starts (weston on a seat driven from outside,
AT-SPI on a private bus): starts the program as a Wayland desktop does, finds and works its
windows through the accessibility bus, presses weston's shortcuts on the seat. Prints one line
per step; exits 1 on the first failure."""
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from driver import wayland_seat  # noqa: E402
from driver.accessible import act, application, control, set_text, window  # noqa: E402
from driver.accessible import expect_text  # noqa: E402
from driver.checks import Failure, run_scenario, step, wait_for  # noqa: E402
from driver.program import Program  # noqa: E402
from accessible_scenarios import APPLICATION, inch_fields, open_inch  # noqa: E402

import pyatspi  # noqa: E402

# weston's bindings: the modifier is the Super key.
SHORTCUTS = {"maximize": "super+shift+m", "full_screen": "super+shift+f"}


def size_of(accessible):
    extents = accessible.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    return extents.width, extents.height


def request(program, target, shortcut):
    """Presses weston's shortcut on the active window `target`; then the program must still
    run and `target` keep its size."""
    before, name = size_of(target), target.name
    # Qt acknowledges weston's answer at once; the window's next frame is what weston judges.
    wayland_seat.keys(SHORTCUTS[shortcut])
    time.sleep(1)
    if not program.running():
        raise Failure(f"the program ended after {SHORTCUTS[shortcut]} on \"{name}\"")
    wait_for(f"\"{name}\" at its size {before}", lambda: size_of(target) == before)
    step(f"{SHORTCUTS[shortcut]} on \"{name}\": still {before[0]} x {before[1]}")


def on_selection(program, app, shortcut):
    selection = window(app, "Tarvelo")
    request(program, selection, shortcut)
    # A frame of the selection window comes with the marked option.
    inch = open_inch(app)
    act(control(inch, pyatspi.ROLE_PUSH_BUTTON, "Return to Menu"), "Press")


def on_converter(program, app, shortcut):
    inch = open_inch(app)
    request(program, inch, shortcut)
    inches, _ = inch_fields(inch)
    # Keys typed draw the window again, and reach it.
    wayland_seat.type_text("12")
    expect_text(inches, "12")
    if not program.running():
        raise Failure(f"the program ended at the next frame of \"{inch.name}\"")


def on_warning(program, app, shortcut):
    inch = open_inch(app)
    inches, _ = inch_fields(inch)
    set_text(inches, "abc")
    act(control(inch, pyatspi.ROLE_PUSH_BUTTON, "Convert Inches"), "Press")
    warning = window(app, "Tarvelo Error")
    request(program, warning, shortcut)
    wayland_seat.keys("Return")
    wait_for("the warning going", lambda: all(
        app.getChildAtIndex(index).name != "Tarvelo Error" or
        not app.getChildAtIndex(index).getState().contains(pyatspi.STATE_SHOWING)
        for index in range(app.childCount)))
    if not program.running():
        raise Failure("the program ended with the warning")
    step("Enter closed the warning")


WINDOWS = {"selection": on_selection, "converter": on_converter, "warning": on_warning}
SCENARIOS = [f"{shortcut}_{name}" for shortcut in SHORTCUTS for name in WINDOWS]


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in SCENARIOS:
        print(__doc__, file=sys.stderr)
        return 2
    scenario, program_file = sys.argv[1:]
    shortcut, name = next((s, n) for s in SHORTCUTS for n in WINDOWS if scenario == f"{s}_{n}")

    def whole(app_name):
        # As a Wayland desktop starts it: Qt picks its platform from the session type.
        with Program([program_file], {"XDG_SESSION_TYPE": "wayland"},
                     unset=("QT_QPA_PLATFORM", "DISPLAY")) as program:
            WINDOWS[name](program, application(app_name), shortcut)

    status = run_scenario({scenario: whole}, scenario, APPLICATION)
    if status == 0:
        print(f"state scenario {scenario} on weston: passed")
    return status


if __name__ == "__main__":
    sys.exit(main())
