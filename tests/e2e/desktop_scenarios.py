#!/usr/bin/python3
"""How the program's windows behave on a desktop, with a user's pointer and keyboard: what the
compositor does with a maximize or minimize request, which window a click brings forward, and
where the keyboard goes. The program's windows are opened through the accessibility bus; every
step under test is real input through the desktop's seat (driver/desktops.py).

    desktop_scenarios.py mutter|kwin|weston|sway SCENARIO PROGRAM LOG [KWIN_LOG]

The program runs with WAYLAND_DEBUG=client, its log written to LOG. Scenarios: maximize.ROW
(ROW: selection, converter, warning),
click_blocked.client_area, click_blocked.title_bar, keyboard_follows_modality, minimize_modal,
minimize_modal_as_it_maps (KWin alone).
Prints one line per step; exits 1 on the first failure."""
import sys
import time
from dataclasses import dataclass
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from driver import desktops  # noqa: E402
from driver.accessible import (  # noqa: E402
    act_and_see_window, application, control, set_text, text_of, wait_for, window,
    window_gone)
from driver.checks import Failure, run_scenario, step  # noqa: E402
from driver.program import Program  # noqa: E402

import pyatspi  # noqa: E402

APPLICATION = "Tarvelo"
SELECTION = "Tarvelo"
CONVERTER = "Inches and Centimeters"
WARNING = "Tarvelo Error"


def open_converter(app):
    selection = window(app, SELECTION)
    option = control(selection, pyatspi.ROLE_RADIO_BUTTON, CONVERTER)
    return act_and_see_window(app, option, "Toggle", CONVERTER)


def open_warning(app, before_warning=lambda: None):
    converter = open_converter(app)
    before_warning()
    set_text(control(converter, pyatspi.ROLE_TEXT, "Inches:"), "abc")
    act_and_see_window(app, control(converter, pyatspi.ROLE_PUSH_BUTTON, "Convert Inches"),
                       "Press", WARNING)
    return converter


@dataclass(frozen=True)
class Row:
    title: str
    opens: object


MAXIMIZE_ROWS = {
    "selection": Row(SELECTION, lambda app: None),
    "converter": Row(CONVERTER, open_converter),
    "warning": Row(WARNING, open_warning),
}


def outside(rect, cover, client_top, part="client area"):
    """A point of `rect`'s client area (below its title bar) or of its title bar that `cover`
    leaves free."""
    rows = (range(rect.top + client_top + 10, rect.top + rect.height - 5, 10)
            if part == "client area" else range(rect.top + 4, rect.top + client_top - 12, 4))
    for y in rows:
        for x in range(rect.left + 10, rect.left + rect.width - 10, 10):
            if not cover.contains(x, y):
                return x, y
    raise Failure(f"no part of the window at {rect} is left free by the one at {cover}")


def both(first, second):
    """A point inside both rectangles, or None."""
    left, top = max(first.left, second.left), max(first.top, second.top)
    right = min(first.left + first.width, second.left + second.width)
    bottom = min(first.top + first.height, second.top + second.height)
    return ((left + right) // 2, (top + bottom) // 2) if left < right and top < bottom else None


def showing(desktop, *titles):
    shown = desktop.windows(titles)
    missing = [title for title in titles if title not in shown]
    if missing:
        raise Failure(f"{missing} not showing (showing: {list(shown)})")
    return shown


def expect_on_top(desktop, title, under, seconds=2, under_was=None):
    """`title` above `under` where they overlap, within `seconds`: the program may need a second
    look at the focus before it shows the modal window anew. `under_was` is where `under` was
    found before, for a desktop whose pointer no longer reaches it."""
    deadline = time.monotonic() + seconds
    while True:
        shown = desktop.windows((title, under))
        if title not in shown:
            raise Failure(f"\"{title}\" is no longer showing (showing: {list(shown)})")
        below = shown.get(under, under_was)
        point = both(shown[title], below) if below is not None else None
        on_top = desktop.top_at(*point) if point is not None else title
        if on_top == title or time.monotonic() > deadline:
            break
        time.sleep(0.1)
    if point is not None:
        if on_top != title:
            raise Failure(f"\"{on_top}\" is on top of \"{title}\" at {point}")
        step(f"\"{title}\" is on top where it overlaps \"{under}\" ({point})")
    else:
        step(f"\"{title}\" is showing, overlapping nothing of \"{under}\"")


def maximize(desktop, program, app, row):
    row.opens(app)
    before = desktop.window(row.title)
    # Where Qt draws the title bar the program learns of the request at once and takes it back
    # by showing the window anew, which should happen once: each time more it flickers, and
    # mutter places it anew.
    counts = getattr(desktop, "toplevels_made", None)
    made = counts(row.title) if counts else None
    how = desktop.maximize(row.title)
    step(f"asked to maximize \"{row.title}\" ({before}) through {how}")
    desktops.settle(1.0)
    if not program.running():
        status = program.process.wait()
        raise Failure(f"the program ended (status {status}) after the maximize request")
    step("the program still runs")
    # Back at its place where the compositor keeps places; on weston and mutter, which place a
    # window that maps anew by their own rules, the size alone tells.
    def same(rect):
        return rect == before if desktop.keeps_places else (
            rect is not None and (rect.width, rect.height) == (before.width, before.height))

    after = None
    deadline = time.monotonic() + 3
    while not same(after) and time.monotonic() < deadline:
        after = desktop.windows((row.title,)).get(row.title)
    if not same(after):
        raise Failure(f"\"{row.title}\" is {after or 'not showing'}, not {before} as before "
                      f"(showing: {desktop.windows()})")
    # A compositor that holds the window to a size it does not keep may end the program at
    # its next repaint: one comes when the pointer goes over the window's controls.
    for y in range(after.top + 40, after.top + after.height, 25):
        for x in range(after.left + 20, after.left + after.width, 40):
            desktop.seat.move(x, y)
    desktops.settle()
    if not program.running():
        raise Failure(f"the program ended (status {program.process.wait()}) once the window "
                      f"repainted after the maximize request")
    step(f"\"{row.title}\" is still {after}, with its title bar, and the program runs")
    if counts:
        anew = counts(row.title) - made
        if anew > 1:
            raise Failure(f"\"{row.title}\" was shown anew {anew} times for one maximize request")
        step(f"\"{row.title}\" was shown anew {anew} time(s) for it")
    window(app, row.title)


def expect_keys_reach(desktop, converter):
    """Keys typed on the desktop's seat reach the converter's "Inches:"."""
    inches = control(converter, pyatspi.ROLE_TEXT, "Inches:")
    before = text_of(inches)
    desktop.seat.type_text("12")
    wait_for("the typed \"12\" in \"Inches:\"", lambda: text_of(inches) == before + "12",
             seconds=3)


def click_blocked(desktop, program, app, part):
    """A click on the part of the selection window that the converter leaves free brings the
    selection window nowhere: the converter stays on top and keeps the keyboard."""
    # Found before the converter blocks it: mutter 48 lets no pointer reach a blocked window,
    # and the driver finds windows with the pointer there.
    selection = desktop.window(SELECTION)
    converter = open_converter(app)
    shown = showing(desktop, CONVERTER)
    point = outside(selection, shown[CONVERTER], desktop.client_top(), part)
    desktop.click(*point)
    step(f"clicked the selection window's {part} at {point}")
    desktops.settle()
    expect_on_top(desktop, CONVERTER, SELECTION, under_was=selection)
    expect_keys_reach(desktop, converter)
    step("typed keys reached the converter's \"Inches:\"")


def scenario_keyboard_follows_modality(desktop, program, app):
    """With the warning open over the converter, a click on the converter leaves the keyboard
    where it can act: Enter closes the warning."""
    found = {}
    open_warning(app, lambda: found.update(converter=desktop.window(CONVERTER)))
    shown = showing(desktop, WARNING)
    point = outside(found["converter"], shown[WARNING], desktop.client_top())
    desktop.click(*point)
    step(f"clicked the converter at {point} while the warning is open")
    desktops.settle()
    desktop.seat.chord("Return")
    step("pressed Enter")
    window_gone(app, WARNING)
    step("Enter reached the warning's OK and closed it")


def shown_within(desktop, title, seconds=3):
    deadline = time.monotonic() + seconds
    shown = desktop.windows((title,))
    while title not in shown and time.monotonic() < deadline:
        time.sleep(0.2)
        shown = desktop.windows((title,))
    return shown


def shown_or_restored(desktop):
    """The windows showing a moment after the converter was minimized; where the desktop
    minimized the selection window with it, those showing once the user brings that back."""
    shown = shown_within(desktop, CONVERTER)
    if not shown and hasattr(desktop, "restore"):
        # KWin 6 minimizes the window a modal one belongs to with it: the whole program is in
        # the task bar, where the user brings it back.
        step("the desktop minimized the selection window with it")
        how = desktop.restore(SELECTION)
        step(f"brought \"{SELECTION}\" back through {how}")
        shown = shown_within(desktop, CONVERTER)
        if CONVERTER in shown:
            expect_on_top(desktop, CONVERTER, SELECTION)
    return shown


def scenario_minimize_modal(desktop, program, app):
    """Minimizing the modal converter leaves the user something to act on: the converter stays
    or comes back, at the latest when the user goes to the selection window it blocks (a
    Wayland client is never told it was minimized)."""
    selection = desktop.window(SELECTION)
    open_converter(app)
    how = desktop.minimize(CONVERTER)
    step(f"asked to minimize \"{CONVERTER}\" through {how}")
    shown = shown_or_restored(desktop)
    if CONVERTER not in shown:
        step(f"\"{CONVERTER}\" is minimized")
        # Bottom right: the selection window's options sit at the left.
        x = selection.left + selection.width - 20
        y = selection.top + selection.height - 20
        desktop.seat.click(x, y)
        step(f"clicked the selection window at {x}, {y}")
        shown = shown_within(desktop, CONVERTER)
    if CONVERTER not in shown:
        raise Failure(f"\"{CONVERTER}\" is minimized and the selection window it blocks is all "
                      f"there is (showing: {list(shown)})")
    step(f"\"{CONVERTER}\" is showing at {shown[CONVERTER]}")


def scenario_minimize_modal_as_it_maps(desktop, program, app):
    """The desktop minimizes the converter the moment it maps, before the program has heard that
    the converter had the keyboard: the converter comes back, on top and with the keyboard, on
    its own where the selection window keeps the keyboard (KWin 5), or with the selection window
    from the task bar where that went too (KWin 6)."""
    marker, minimizing = desktop.minimize_as_it_maps(CONVERTER)
    try:
        converter = open_converter(app)
        desktop.answer(marker, minimizing)
    finally:
        desktop.unload(minimizing)
    step(f"KWin minimized \"{CONVERTER}\" as it mapped")
    shown = shown_or_restored(desktop)
    if CONVERTER not in shown:
        raise Failure(f"\"{CONVERTER}\" stays minimized, and the selection window it blocks "
                      f"keeps the keyboard (showing: {list(shown)})")
    expect_on_top(desktop, CONVERTER, SELECTION)
    expect_keys_reach(desktop, converter)
    step(f"\"{CONVERTER}\" is back at {shown[CONVERTER]}, and typed keys reach it")


SCENARIOS = {
    **{f"maximize.{name}": (lambda row: lambda *context: maximize(*context, row))(row)
       for name, row in MAXIMIZE_ROWS.items()},
    **{f"click_blocked.{part.replace(' ', '_')}":
       (lambda part: lambda *context: click_blocked(*context, part))(part)
       for part in ("client area", "title bar")},
    "keyboard_follows_modality": scenario_keyboard_follows_modality,
    "minimize_modal": scenario_minimize_modal,
    "minimize_modal_as_it_maps": scenario_minimize_modal_as_it_maps,
}


def run(compositor, scenario, program_path, log, kwin_log=None):
    if scenario not in SCENARIOS:
        return run_scenario(SCENARIOS, scenario)

    def whole():
        settings = {"XDG_SESSION_TYPE": "wayland", "WAYLAND_DEBUG": "client"}
        with Program([program_path], settings, unset=("QT_QPA_PLATFORM", "DISPLAY"),
                     stderr=log) as program:
            app = application(APPLICATION)
            window(app, SELECTION)
            time.sleep(0.3)
            desktop = desktops.open_desktop(compositor, log, kwin_log)
            try:
                SCENARIOS[scenario](desktop, program, app)
            finally:
                desktop.close()

    return run_scenario({scenario: whole}, scenario)


def main():
    arguments = sys.argv[1:]
    if len(arguments) not in (4, 5):
        print(__doc__, file=sys.stderr)
        return 2
    status = run(*arguments)
    if status == 0:
        print(f"desktop scenario {arguments[1]} on {arguments[0]}: passed")
    return status


if __name__ == "__main__":
    sys.exit(main())
