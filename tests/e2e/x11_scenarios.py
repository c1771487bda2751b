#!/usr/bin/python3
"""End-to-end scenarios with the real program in an X server under openbox (started by
e2e_test.sh), driven by real X input and read back as a user would: select all, copy, read the
clipboard. Every figure comes from the window catalogue that the test harness prints.

    x11_scenarios.py SCENARIO PROGRAM HARNESS [DESKTOP_ENTRY]

The wine_* scenarios run PROGRAM, a Windows build, under Wine (in the prefix that WINEPREFIX
names). Exits 0 when the scenario passed, 1 when it failed, 77 when it cannot run here."""
import os
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from driver import catalogue, motif  # noqa: E402
from driver.checks import (  # noqa: E402
    PATIENCE, Failure, Skip, run_in_session, scenarios_of, step, wait_for, x11_screen)
from driver.designed import DesignedWindow  # noqa: E402
from driver.placement import expected_frame_place  # noqa: E402
from driver.program import Program  # noqa: E402

Screen = x11_screen()
EXIT_SECONDS = 1
# Wine takes its time: to load a good many DLLs at a program's first start, and to wind down.
WINE_START_SECONDS = 30
WINE_EXIT_SECONDS = 5


class Session:
    """What every scenario works with: the screen, the designs, the program once started."""

    def __init__(self, program, harness, desktop_entry):
        self.program_file = program
        self.desktop_entry = desktop_entry
        self.screen = Screen()
        self.designs = catalogue.load(harness)
        self.program = None

    def start(self, **settings):
        self.program = Program([self.program_file], settings)

    def start_under_wine(self):
        self.program = Program(["wine", self.program_file])

    def window(self, design_name, seconds=PATIENCE):
        return DesignedWindow.find(self.screen, self.designs[design_name], self.program.pid,
                                   seconds)

    def expect_exit(self, seconds=EXIT_SECONDS):
        self.program.expect_exit(seconds)
        step(f"the program ended with status 0 within {seconds} s")

    def close(self):
        if self.program:
            self.program.end()
        self.screen.close()


def open_inch(session):
    session.window("tarvelo").click("inches")
    return session.window("Inch")


def convert_twelve_inches(session):
    """12 inches are 30.48 centimeters."""
    inch = open_inch(session)
    inch.type_into("txtinch", "12")
    inch.click("convinch")
    inch.expect_field("txtcent", "30.48")
    inch.expect_field("txtinch", "12")
    step("12 inches converted to 30.48 centimeters")


def expect_fixed_window_hints(screen, window_id):
    """No minimize or maximize function or box among the window's Motif hints."""
    hints = screen.motif_hints(window_id)
    if hints is None:
        raise Failure("the window sets no _MOTIF_WM_HINTS")
    if not hints.restricts_anything:
        raise Failure(f"_MOTIF_WM_HINTS restricts neither functions nor decorations: {hints}")
    if hints.functions_given and hints.allows_function(motif.MINIMIZE_FUNCTION |
                                                       motif.MAXIMIZE_FUNCTION):
        raise Failure(f"_MOTIF_WM_HINTS allows minimize or maximize: {hints}")
    if (hints.flags & motif.DECORATIONS_GIVEN) and hints.asks_for_decoration(
            motif.MINIMIZE_BUTTON | motif.MAXIMIZE_BUTTON):
        raise Failure(f"_MOTIF_WM_HINTS asks for minimize or maximize buttons: {hints}")
    return hints


def expect_client_at_design(window, tolerance):
    left, top = window.designed_client_place()
    client = window.client_area()
    if abs(client.left - left) > tolerance or abs(client.top - top) > tolerance:
        raise Failure(f"the client area of {window.design.name} is at {client.left}, {client.top};"
                      f" the design asks for {left}, {top}")


def scenario_start(session):
    session.start()
    screen = session.screen
    window = session.window("tarvelo")
    if screen.wm_name(window.id) != "Tarvelo":
        raise Failure(f"the window's title is not Tarvelo: {screen.wm_name(window.id)!r}")
    step(f"Motif hints {expect_fixed_window_hints(screen, window.id)}")

    # X11 desktops match a window to its desktop entry by the class in WM_CLASS.
    entry_class = next((line.split("=", 1)[1] for line in
                        Path(session.desktop_entry).read_text().splitlines()
                        if line.startswith("StartupWMClass=")), None)
    if not entry_class:
        raise Failure(f"the desktop entry {session.desktop_entry} has no StartupWMClass")
    if screen.wm_class(window.id) != ("tarvelo", entry_class):
        raise Failure(f"WM_CLASS is not tarvelo, {entry_class}: {screen.wm_class(window.id)}")

    minimum, maximum = screen.size_limits(window.id)
    if minimum is None or minimum != maximum:
        raise Failure(f"WM_NORMAL_HINTS does not fix the size (minimum {minimum}, "
                      f"maximum {maximum})")
    geometry = window.geometry()
    if geometry.width != window.design.pixels.width:
        raise Failure(f"the window is {geometry.width} pixels wide; the runtime lays its design "
                      f"out {window.design.pixels.width} wide")
    expect_client_at_design(window, tolerance=1)
    step(f"Tarvelo: {geometry}, fixed size, WM_CLASS tarvelo, {entry_class}, placed as designed")


def scenario_conversion(session):
    session.start()
    convert_twelve_inches(session)


def scenario_bad_input(session):
    session.start()
    inch = open_inch(session)
    inch.type_into("txtinch", "abc")
    inch.click("convinch")
    message = session.screen.find_window("Tarvelo Error")
    # The message box has the focus and OK is its one button: Enter presses it.
    session.screen.keys("Return")
    session.screen.wait_until_gone(message)
    inch.expect_field("txtinch", "abc")
    inch.expect_field("txtcent", "")
    step("\"abc\" brought the warning; OK closed it, the fields as they were")


def scenario_exit_button(session):
    session.start()
    session.window("tarvelo").click("butexit")
    session.expect_exit()


def scenario_exit_enter(session):
    """The focus starts on "Exit": Return presses it, as Space would."""
    session.start()
    window = session.window("tarvelo")
    session.screen.activate(window.id)
    session.screen.keys("Return")
    session.expect_exit()


def scenario_exit_menu(session):
    session.start()
    session.window("tarvelo").choose_menu_item("file", "exit")
    session.expect_exit()


def scenario_exit_close_box(session):
    """The close box of openbox's stock theme: the right-most button of the title bar, its
    centre 12 pixels in from the frame's right edge."""
    session.start()
    window = session.window("tarvelo")
    extents = session.screen.frame_extents(window.id)
    if extents is None:
        raise Failure("openbox gave the window no frame")
    _, right, top, _ = extents
    geometry = window.geometry()
    session.screen.click(geometry.right + right - 12, geometry.top - top // 2)
    session.expect_exit()


def scenario_exit_converter(session):
    session.start()
    inch = open_inch(session)
    inch.choose_menu_item("File", "ext")
    session.expect_exit()


def free_point(box, cover):
    """A point of `box`, a few pixels in from one of its corners, outside `cover`."""
    for x, y in ((box.left + 4, box.top + 4), (box.right - 5, box.top + 4),
                 (box.left + 4, box.bottom - 5), (box.right - 5, box.bottom - 5)):
        if not (cover.left <= x < cover.right and cover.top <= y < cover.bottom):
            return x, y
    raise Failure(f"{cover} covers all of {box}")


def expect_on_top_and_active(screen, modal, blocked):
    """`modal` above `blocked` in the window manager's stacking order, and the active window."""
    def state():
        stacking = screen.property(screen.root.id, "_NET_CLIENT_LIST_STACKING") or []
        active = (screen.property(screen.root.id, "_NET_ACTIVE_WINDOW") or [None])[0]
        return stacking, active

    def settled():
        stacking, active = state()
        return (modal.id in stacking and blocked.id in stacking and active == modal.id and
                stacking.index(modal.id) > stacking.index(blocked.id))

    # Whatever the window manager does with the click, it has done it by now.
    time.sleep(0.3)
    try:
        wait_for(f"{modal.design.name} above {blocked.design.name} and active", settled,
                 seconds=3)
    except Failure:
        stacking, active = state()
        raise Failure(f"after a click on {blocked.design.name}: stacking {stacking}, active "
                      f"{active}; {modal.design.name} is {modal.id}, {blocked.design.name} "
                      f"{blocked.id}") from None


def scenario_modal_stays_on_top(session):
    """A click on the selection window while Inch is open over it leaves Inch above it and
    active; then the warning over Inch: a click on Inch leaves the warning above, and Enter
    closes it."""
    session.start()
    screen = session.screen
    selection = session.window("tarvelo")
    inch = open_inch(session)
    screen.click(*free_point(selection.client_area(), screen.frame_geometry(inch.id)))
    expect_on_top_and_active(screen, inch, selection)
    screen.type_text("12")
    inch.expect_field("txtinch", "12")
    step("a click on tarvelo: Inch stays above it, active, and takes the keys")

    inch.type_into("txtcent", "abc")
    inch.click("convcent")
    warning = DesignedWindow(screen, screen.find_window("Tarvelo Error"), inch.design)
    screen.click(*free_point(inch.client_area(), screen.frame_geometry(warning.id)))
    expect_on_top_and_active(screen, warning, inch)
    screen.keys("Return")
    screen.wait_until_gone(warning.id)
    step("a click on Inch: the warning stays above it, active, and Enter closes it")
    inch.click("Command1")
    screen.wait_until_gone(inch.id)
    selection.click("butexit")
    session.expect_exit()


def german_locale():
    """de_DE.UTF-8, from the system or from the folder LOCPATH names (ctest compiles it into the
    build tree)."""
    name = "de_DE.UTF-8"
    point = subprocess.run(["locale", "decimal_point"], env={**os.environ, "LC_ALL": name},
                           capture_output=True, text=True, check=False)
    if point.stdout.strip() != ",":
        if "LOCPATH" in os.environ:
            raise Failure(f"the locale {name} in {os.environ['LOCPATH']} does not take effect: "
                          f"{point.stderr.strip()}")
        raise Skip(f"the locale {name} is missing (install locales-all, or set LOCPATH to a "
                   f"folder with it compiled by localedef)")
    return name


def scenario_german_locale(session):
    session.start(LC_ALL=german_locale())
    convert_twelve_inches(session)


def expect_placed_on_screen(window, *control_names):
    """The whole frame lies in the work area, where the placement rule puts it (within 2 pixels,
    for the rounding of the scaled design), and so does each named control. Waits up to 5 s for
    the window to settle."""
    screen = window.screen
    area = screen.work_area()

    def settled():
        frame = screen.frame_geometry(window.id)
        expected = expected_frame_place(*window.designed_client_place(), frame,
                                        window.client_area(), area)
        close = abs(frame.left - expected[0]) <= 2 and abs(frame.top - expected[1]) <= 2
        return (frame, expected) if area.contains(frame) and close else None

    try:
        frame, expected = wait_for("the window settling", settled, seconds=5,
                                   transient=(Failure,))
    except Failure:
        frame = screen.frame_geometry(window.id)
        expected = expected_frame_place(*window.designed_client_place(), frame,
                                        window.client_area(), area)
        raise Failure(f"the frame of {window.design.name} is {frame}; expected at {expected[0]}, "
                      f"{expected[1]}, inside the work area {area}") from None
    for name in control_names:
        box = window.screen_box(name)
        if not area.contains(box):
            raise Failure(f"{name} of {window.design.name} lies at {box}, not inside the work "
                          f"area {area}")
    step(f"{window.design.name}: frame {frame}, inside the work area, {', '.join(control_names)} "
         "whole")


def windows_stay_on_screen(session, width, height, dpi):
    """On a small screen at a high dpi every placed window opens wholly on it, frame included,
    moved no further than needed, with its buttons whole."""
    session.start()
    screen = session.screen
    area = screen.work_area()
    if (area.width, area.height) != (width, height):
        raise Failure(f"the work area is {area}, not the whole {width} x {height} screen")
    selection = session.window("tarvelo")
    window_width = selection.geometry().width
    if window_width * 96 <= dpi * selection.design.twips.width / 15:
        raise Failure(f"the window is {window_width} pixels wide: the program did not take the "
                      f"{dpi} dpi")
    expect_placed_on_screen(selection, "butexit")

    selection.click("cel")
    cels = session.window("Cels")
    expect_placed_on_screen(cels, "retmenu")
    cels.click("retmenu")
    screen.wait_until_gone(cels.id)

    # Help is the second menu: File opens with the mouse, the arrow keys move on to Help's
    # second item, About.
    _, about_index, _ = selection.design.menu_item("help", "metabout")
    selection.open_menu()
    screen.keys("Right", *["Down"] * about_index, "Return")
    about = session.window("convabout")
    expect_placed_on_screen(about, "ok")
    screen.keys("Return")
    screen.wait_until_gone(about.id)

    selection.click("butexit")
    session.expect_exit()


def scenario_small_screen_200_percent(session):
    windows_stay_on_screen(session, 1024, 768, 192)


def scenario_small_screen_150_percent(session):
    windows_stay_on_screen(session, 800, 600, 144)


def expect_wine_selection_window(window):
    """The title, no minimize or maximize box, no resizing, the designed size at the program's
    scale, the client area where the design places it. Wine maps each Windows top-level window
    to an X window the size of its client area, menu bar included, and leaves the frame to
    openbox, so the X window's geometry is Qt's window."""
    screen = window.screen
    if screen.wm_name(window.id) != "Tarvelo":
        raise Failure(f"the window's title is not Tarvelo: {screen.wm_name(window.id)!r}")
    hints = expect_fixed_window_hints(screen, window.id)
    # Wine gives a window without a sizing border no resize function rather than size hints.
    if not hints.functions_given:
        raise Failure(f"_MOTIF_WM_HINTS leaves the window's functions open: {hints}")
    if hints.allows_function(motif.RESIZE):
        raise Failure(f"_MOTIF_WM_HINTS lets the window be resized: {hints}")

    # At least the design's size at 15 twips a pixel, at most three times it; the menu bar a
    # plausible height above the scaled client area.
    geometry = window.geometry()
    design_width = window.design.twips.width
    menu = window.menu_bar_height(geometry)
    if not (geometry.width * 15 >= design_width and geometry.width * 5 <= design_width):
        raise Failure(f"the window is {geometry.width} pixels wide for a design of "
                      f"{design_width} twips")
    if not 12 <= menu <= 60:
        raise Failure(f"{geometry.width} x {geometry.height} leaves {menu} pixels for the menu "
                      "bar above the designed client area")
    step(f"Tarvelo: {geometry}, {menu} pixels of it the menu bar")
    expect_client_at_design(window, tolerance=1)


def scenario_wine_conversion(session):
    """The selection window as designed, Inch opened from its option, 12 inches converted to
    30.48 centimeters, back to the selection window, Exit with status 0."""
    session.start_under_wine()
    selection = session.window("tarvelo", WINE_START_SECONDS)
    expect_wine_selection_window(selection)
    selection.click("inches")
    inch = session.window("Inch")
    inch.type_into("txtinch", "12")
    inch.click("convinch")
    inch.expect_field("txtcent", "30.48")
    inch.expect_field("txtinch", "12")
    step("Inch: 12 inches converted to 30.48 centimeters")
    # "Return to Menu" back to the selection window, whose Exit button ends the program.
    inch.click("Command1")
    session.screen.wait_until_gone(inch.id)
    selection.click("butexit")
    session.expect_exit(WINE_EXIT_SECONDS)


def scenario_wine_start_and_exit(session):
    """The program starts and shows Tarvelo; its Exit button ends it with status 0."""
    session.start_under_wine()
    session.window("tarvelo", WINE_START_SECONDS).click("butexit")
    session.expect_exit(WINE_EXIT_SECONDS)
    step(f"{Path(session.program_file).name} started from {Path(session.program_file).parent}: "
         "shows Tarvelo, Exit ends it")


def main():
    if len(sys.argv) not in (4, 5):
        print(__doc__, file=sys.stderr)
        return 2
    scenario, program, harness = sys.argv[1:4]
    desktop_entry = sys.argv[4] if len(sys.argv) == 5 else None
    return run_in_session(lambda: Session(program, harness, desktop_entry),
                          scenarios_of(globals()), scenario)


if __name__ == "__main__":
    sys.exit(main())
