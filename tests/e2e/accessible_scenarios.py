#!/usr/bin/python3
"""Scenarios that drive the real program through the accessibility bus (AT-SPI), as a screen
reader does, on X11 or on Wayland. The servers and buses are started by the shell before
(accessible_x11_test.sh, wayland_test.sh); this starts the program and decides.

    accessible_scenarios.py x11 SCENARIO PROGRAM
    accessible_scenarios.py wayland SCENARIO PROGRAM APP_ID LOG

On Wayland the program runs with WAYLAND_DEBUG=client, its log written to LOG, and every window
it made must have named APP_ID (the desktop entry's name) as its app id and fixed its size.
Every action that opens a window must answer within a second while that window is showing.
Prints one line per step; exits 1 on the first failure."""
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from driver import wayland_log  # noqa: E402
from driver.accessible import (  # noqa: E402
    ANSWER_SECONDS, act, act_and_see_window, act_ending_program, all_of, application, control,
    dump, expect_no_new_window, expect_text, find, is_checked, other_window, set_text, text_of,
    wait_for, window, window_gone)
from driver.checks import Failure, run_scenario, scenarios_of, step  # noqa: E402
from driver.program import Program  # noqa: E402

import pyatspi  # noqa: E402

APPLICATION = "Tarvelo"
EXIT_SECONDS = 1
ENDING = {"exit", "exit_converter"}
# The fewest windows each scenario makes: tarvelo, and what it opens from there.
WAYLAND_WINDOWS = {"start": 1, "both_offered": 1, "conversion": 2, "bad_input": 2, "about": 2,
                   "return": 2, "modal": 2, "roles": 4, "all_windows": 11}


def open_inch(app):
    selection = window(app, "Tarvelo")
    option = control(selection, pyatspi.ROLE_RADIO_BUTTON, "Inches and Centimeters")
    inch = act_and_see_window(app, option, "Toggle", "Inches and Centimeters")
    if not is_checked(option):
        raise Failure("the option \"Inches and Centimeters\" is not marked")
    return inch


def inch_fields(inch):
    return (control(inch, pyatspi.ROLE_TEXT, "Inches:"),
            control(inch, pyatspi.ROLE_TEXT, "Centimeters:"))


def scenario_start(app):
    window(app, "Tarvelo")
    step("the window \"Tarvelo\" is showing")


def scenario_both_offered(app):
    """Both platforms offered: the session is Wayland and an X display is there too."""
    scenario_start(app)


def scenario_conversion(app):
    inch = open_inch(app)
    inches, centimeters = inch_fields(inch)
    set_text(inches, "12")
    act(control(inch, pyatspi.ROLE_PUSH_BUTTON, "Convert Inches"), "Press")
    wait_for("the conversion", lambda: text_of(centimeters) != "")
    expect_text(centimeters, "30.48")
    expect_text(inches, "12")


def scenario_bad_input(app):
    inch = open_inch(app)
    inches, centimeters = inch_fields(inch)
    set_text(inches, "abc")
    convert = control(inch, pyatspi.ROLE_PUSH_BUTTON, "Convert Inches")
    warning = act_and_see_window(app, convert, "Press", "Tarvelo Error")
    prompt = "Please enter a Number."
    wait_for(f"the warning's text \"{prompt}\"", lambda: pyatspi.findDescendant(
        warning, lambda node: node is not None and node.name == prompt))
    step(f"the warning says \"{prompt}\"")
    act(control(warning, pyatspi.ROLE_PUSH_BUTTON, "OK"), "Press")
    window_gone(app, "Tarvelo Error")
    step("OK closed the warning")
    expect_text(inches, "abc")
    expect_text(centimeters, "")


def scenario_about(app):
    inch = open_inch(app)
    about_item = control(inch, pyatspi.ROLE_MENU_ITEM, "About")
    about = act_and_see_window(app, about_item, "Press", "About")
    act(control(about, pyatspi.ROLE_PUSH_BUTTON, "OK"), "Press")
    window_gone(app, "About")
    step("OK closed About")
    window(app, "Inches and Centimeters")


def scenario_return(app):
    inch = open_inch(app)
    act(control(inch, pyatspi.ROLE_PUSH_BUTTON, "Return to Menu"), "Press")
    window_gone(app, "Inches and Centimeters")
    selection = window(app, "Tarvelo")
    if not is_checked(control(selection, pyatspi.ROLE_RADIO_BUTTON, "Inches and Centimeters")):
        raise Failure("the option \"Inches and Centimeters\" lost its mark")
    step("\"Return to Menu\" went back to \"Tarvelo\", the option still marked")


def scenario_exit(app):
    selection = window(app, "Tarvelo")
    outcome = act_ending_program(control(selection, pyatspi.ROLE_PUSH_BUTTON, "Exit"), "Press")
    step(f"Press on \"Exit\" {outcome}")


def scenario_all_windows(app):
    """Opens and closes each window that tarvelo opens: the eight converters, Coming Soon and
    About. Each answers at once and shows its window."""
    selection = window(app, "Tarvelo")
    opened = []
    for option in all_of(selection, pyatspi.ROLE_RADIO_BUTTON):
        if option.name == "None":
            continue
        started = time.monotonic()
        answered = act(option, "Toggle")
        converter = other_window(app, {"Tarvelo", ""})
        if answered > ANSWER_SECONDS:
            raise Failure(f"Toggle on \"{option.name}\" answered after {answered:.2f} s")
        title = converter.name
        opened.append(title)
        back = pyatspi.findDescendant(
            converter, lambda node: node is not None and node.getRole() == pyatspi.ROLE_PUSH_BUTTON
            and node.name.lower() == "return to menu")
        if back is None:
            raise Failure(f"\"{converter.name}\" has no \"Return to Menu\" button")
        act(back, "Press")
        window_gone(app, title)
        step(f"\"{option.name}\" opened \"{title}\" "
             f"({(time.monotonic() - started) * 1000:.0f} ms there and back)")
    for item_name, title in (("Coming Soon!", "Coming Soon!"), ("About", "About")):
        shown = act_and_see_window(app, control(selection, pyatspi.ROLE_MENU_ITEM, item_name),
                                   "Press", title)
        opened.append(title)
        button = find(shown, pyatspi.ROLE_PUSH_BUTTON)
        if button is None:
            raise Failure(f"\"{title}\" has no button")
        act(button, "Press")
        window_gone(app, title)
    if len(set(opened)) != 10:
        raise Failure(f"expected ten different windows, saw {opened}")
    step(f"ten windows opened and closed: {', '.join(opened)}")


def scenario_modal(app):
    """Only the newest modal window takes input: actions on the windows below it do nothing."""
    inch = open_inch(app)
    selection = window(app, "Tarvelo")
    yards = control(selection, pyatspi.ROLE_RADIO_BUTTON, "Yards And Meters")
    act(yards, "Toggle")
    expect_no_new_window(app, {"Tarvelo", "Inches and Centimeters", ""})
    if is_checked(yards):
        raise Failure("\"Yards And Meters\" was marked under the converter")
    step("tarvelo ignores Toggle while the converter is open over it")
    inches, _ = inch_fields(inch)
    set_text(inches, "12")
    about = act_and_see_window(app, control(inch, pyatspi.ROLE_MENU_ITEM, "About"), "Press",
                               "About")
    act(control(inch, pyatspi.ROLE_PUSH_BUTTON, "Return to Menu"), "Press")
    time.sleep(0.5)
    window(app, "Inches and Centimeters")
    step("the converter ignores \"Return to Menu\" while About is open over it")
    editable = inches.queryEditableText()
    for name, edit in (("setTextContents", lambda: editable.setTextContents("777")),
                       ("insertText", lambda: editable.insertText(0, "777", 3)),
                       ("deleteText", lambda: editable.deleteText(0, 1))):
        edit()
        time.sleep(0.2)
        if text_of(inches) != "12":
            raise Failure(f"{name} below About changed \"Inches:\" to \"{text_of(inches)}\"")
    step("the converter's field ignores setTextContents, insertText and deleteText while About "
         "is open over it")
    act(control(about, pyatspi.ROLE_PUSH_BUTTON, "OK"), "Press")
    window_gone(app, "About")
    act(control(inch, pyatspi.ROLE_PUSH_BUTTON, "Return to Menu"), "Press")
    window_gone(app, "Inches and Centimeters")
    step("with About closed, \"Return to Menu\" works again")


def expect_kind(accessible, role, modal):
    """The window is of that role, modal or not, and named by its title."""
    is_modal = accessible.getState().contains(pyatspi.STATE_MODAL)
    if accessible.getRole() != role or is_modal != modal:
        raise Failure(f"\"{accessible.name}\" is {accessible.getRoleName()}"
                      f"{' modal' if is_modal else ''}, expected {role}{' modal' if modal else ''}")
    step(f"\"{accessible.name}\" is {accessible.getRoleName()}{' and modal' if modal else ''}")


def scenario_roles(app):
    """Each window tells what it is: tarvelo the program's frame, every window it opens a modal
    dialog, the warning an alert."""
    expect_kind(window(app, "Tarvelo"), pyatspi.ROLE_FRAME, False)
    inch = open_inch(app)
    expect_kind(inch, pyatspi.ROLE_DIALOG, True)
    about = act_and_see_window(app, control(inch, pyatspi.ROLE_MENU_ITEM, "About"), "Press",
                               "About")
    expect_kind(about, pyatspi.ROLE_DIALOG, True)
    act(control(about, pyatspi.ROLE_PUSH_BUTTON, "OK"), "Press")
    window_gone(app, "About")
    inches, _ = inch_fields(inch)
    set_text(inches, "abc")
    warning = act_and_see_window(app, control(inch, pyatspi.ROLE_PUSH_BUTTON, "Convert Inches"),
                                 "Press", "Tarvelo Error")
    expect_kind(warning, pyatspi.ROLE_ALERT, False)
    act(control(warning, pyatspi.ROLE_PUSH_BUTTON, "OK"), "Press")
    window_gone(app, "Tarvelo Error")
    act(control(inch, pyatspi.ROLE_PUSH_BUTTON, "Return to Menu"), "Press")
    window_gone(app, "Inches and Centimeters")
    selection = window(app, "Tarvelo")
    soon = act_and_see_window(app, control(selection, pyatspi.ROLE_MENU_ITEM, "Coming Soon!"),
                              "Press", "Coming Soon!")
    expect_kind(soon, pyatspi.ROLE_DIALOG, True)
    act(control(soon, pyatspi.ROLE_PUSH_BUTTON, "OK"), "Press")
    window_gone(app, "Coming Soon!")


def scenario_exit_converter(app):
    """Exit in a converter's File menu ends the program while tarvelo's handler still waits."""
    inch = open_inch(app)
    outcome = act_ending_program(control(inch, pyatspi.ROLE_MENU_ITEM, "Exit"), "Press")
    step(f"Press on File > \"Exit\" {outcome}")


def scenario_dump(app):
    """Not a test: prints the tree, for writing scenarios."""
    dump(app)


def check_wayland_windows(scenario, log, app_id):
    """Every window named the desktop entry as its app id and asked for one fixed size."""
    lines = Path(log).read_text(errors="replace").splitlines()
    if scenario in ("start", "both_offered") and "Tarvelo" not in wayland_log.titles(lines):
        raise Failure("no window titled Tarvelo in the Wayland log")
    made = wayland_log.toplevels(lines)
    for toplevel in made:
        if toplevel.app_id != app_id:
            raise Failure(f"a window's app id is \"{toplevel.app_id}\", not \"{app_id}\"")
        if (toplevel.minimum is None or toplevel.minimum != toplevel.maximum
                or toplevel.minimum == (0, 0)):
            raise Failure(f"a window does not fix its size: minimum {toplevel.minimum}, "
                          f"maximum {toplevel.maximum}")
    fewest = WAYLAND_WINDOWS.get(scenario, 0)
    if len(made) < fewest:
        raise Failure(f"the program made {len(made)} Wayland windows, expected at least {fewest}")
    sizes = " ".join(f"{toplevel.minimum[0]},{toplevel.minimum[1]}" for toplevel in made)
    step(f"{len(made)} window(s): app id {app_id}, size fixed ({sizes})")


def start_program(platform, program, log):
    if platform == "x11":
        return Program([program], {"XDG_SESSION_TYPE": "x11"},
                       unset=("WAYLAND_DISPLAY", "QT_QPA_PLATFORM"))
    # As a Wayland desktop starts it: Qt picks its platform from the session type.
    return Program([program], {"XDG_SESSION_TYPE": "wayland", "WAYLAND_DEBUG": "client"},
                   unset=("QT_QPA_PLATFORM",), stderr=log)


def run(platform, scenario, program, app_id=None, log=None):
    scenarios = scenarios_of(globals())
    if scenario not in scenarios:
        return run_scenario(scenarios, scenario)

    def whole(app_name):
        with start_program(platform, program, log) as started:
            scenarios[scenario](application(app_name))
            if scenario in ENDING:
                started.expect_exit(EXIT_SECONDS)
                step(f"the program ended with status 0 within {EXIT_SECONDS} s")
        if platform == "wayland":
            check_wayland_windows(scenario, log, app_id)

    return run_scenario({scenario: whole}, scenario, APPLICATION)


def main():
    arguments = sys.argv[1:]
    if not ((len(arguments) == 3 and arguments[0] == "x11") or
            (len(arguments) == 5 and arguments[0] == "wayland")):
        print(__doc__, file=sys.stderr)
        return 2
    status = run(*arguments)
    if status == 0:
        print(f"accessible scenario {arguments[1]} on {arguments[0]}: passed")
    return status


if __name__ == "__main__":
    sys.exit(main())
