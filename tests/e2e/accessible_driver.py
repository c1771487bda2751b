#!/usr/bin/python3
"""Drives the running program through the accessibility bus (AT-SPI), as a screen reader does.

    accessible_driver.py SCENARIO

Finds the application named Tarvelo on the bus, acts on its controls through their accessible
actions and text interfaces, and reads them back the same way. Every action that opens a window
must answer within a second while that window is showing: the program runs the control's
handler after the call has returned. Prints one line per step; exits 1 on the first failure.
"""
import sys
import time

import pyatspi
from gi.repository import GLib

APPLICATION = "Tarvelo"
ANSWER_SECONDS = 1.0
WAIT_SECONDS = 10.0


class Failure(Exception):
    pass


def step(text):
    print(f"  {text}", flush=True)


def wait_for(what, find, seconds=WAIT_SECONDS):
    """The first true value of find(), polled until the time runs out."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            found = find()
        except Exception:  # the tree changes under us while windows come and go
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            raise Failure(f"{what} did not happen within {seconds:.0f} s")
        time.sleep(0.05)


def application():
    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.name == APPLICATION:
                return app
        return None

    return wait_for(f"the application {APPLICATION} on the accessibility bus", find)


def is_showing(accessible):
    states = accessible.getState()
    return states.contains(pyatspi.STATE_SHOWING) or states.contains(pyatspi.STATE_VISIBLE)


def window(app, title):
    """The top-level window titled `title`, once it is showing."""

    def find():
        for index in range(app.childCount):
            child = app.getChildAtIndex(index)
            if child is not None and child.name == title and is_showing(child):
                return child
        return None

    return wait_for(f"the window \"{title}\" showing", find)


def window_gone(app, title):
    def gone():
        for index in range(app.childCount):
            child = app.getChildAtIndex(index)
            if child is not None and child.name == title and is_showing(child):
                return False
        return True

    wait_for(f"the window \"{title}\" going", gone)


def control(root, role, name):
    """The descendant of `root` with that role and accessible name."""
    found = pyatspi.findDescendant(
        root, lambda node: node is not None and node.getRole() == role and node.name == name)
    if found is None:
        raise Failure(f"no {pyatspi.Accessible.getRoleName(root)} child {role} named \"{name}\"")
    return found


def act(accessible, action_name):
    """Runs the accessible action and returns the seconds the call took to answer."""
    actions = accessible.queryAction()
    names = [actions.getName(index) for index in range(actions.nActions)]
    if action_name not in names:
        raise Failure(f"\"{accessible.name}\" offers {names}, not {action_name}")
    started = time.monotonic()
    actions.doAction(names.index(action_name))
    return time.monotonic() - started


def act_ending_program(accessible, action_name):
    """Runs an action that ends the program. The program may be gone before its answer has left
    (it ends at once, running nothing more), so the tool may be told that the application left
    the bus instead; either must come within a second."""
    started = time.monotonic()
    try:
        act(accessible, action_name)
        outcome = "answered"
    except GLib.GError as error:
        if "disconnected" not in error.message:
            raise
        outcome = "was told the application left"
    took = time.monotonic() - started
    if took > ANSWER_SECONDS:
        raise Failure(f"{action_name} on \"{accessible.name}\" took {took:.2f} s")
    return f"{outcome} in {took * 1000:.0f} ms"


def act_and_see_window(app, accessible, action_name, title):
    """Runs the action, which opens the window `title`: the call answers within a second, and
    the window is then showing (it stays open until the scenario closes it)."""
    answered = act(accessible, action_name)
    if answered > ANSWER_SECONDS:
        raise Failure(f"{action_name} on \"{accessible.name}\" answered after {answered:.2f} s")
    opened = window(app, title)
    step(f"{action_name} on \"{accessible.name}\" answered in {answered * 1000:.0f} ms; "
         f"\"{title}\" is showing")
    return opened


def text_of(field):
    text = field.queryText()
    return text.getText(0, text.characterCount)


def set_text(field, value):
    field.queryEditableText().setTextContents(value)
    wait_for(f"the field \"{field.name}\" holding \"{value}\"", lambda: text_of(field) == value)


def open_inch(app):
    selection = window(app, "Tarvelo")
    option = control(selection, pyatspi.ROLE_RADIO_BUTTON, "Inches and Centimeters")
    inch = act_and_see_window(app, option, "Toggle", "Inches and Centimeters")
    if not option.getState().contains(pyatspi.STATE_CHECKED):
        raise Failure("the option \"Inches and Centimeters\" is not marked")
    return inch


def expect_text(field, expected):
    actual = text_of(field)
    if actual != expected:
        raise Failure(f"the field \"{field.name}\" holds \"{actual}\", expected \"{expected}\"")
    step(f"\"{field.name}\" holds \"{expected}\"")


def inch_fields(inch):
    return (control(inch, pyatspi.ROLE_TEXT, "Inches:"),
            control(inch, pyatspi.ROLE_TEXT, "Centimeters:"))


def scenario_start(app):
    window(app, "Tarvelo")
    step("the window \"Tarvelo\" is showing")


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
    option = control(selection, pyatspi.ROLE_RADIO_BUTTON, "Inches and Centimeters")
    if not option.getState().contains(pyatspi.STATE_CHECKED):
        raise Failure("the option \"Inches and Centimeters\" lost its mark")
    step("\"Return to Menu\" went back to \"Tarvelo\", the option still marked")


def scenario_exit(app):
    selection = window(app, "Tarvelo")
    outcome = act_ending_program(control(selection, pyatspi.ROLE_PUSH_BUTTON, "Exit"), "Press")
    step(f"Press on \"Exit\" {outcome}")


def other_window(app, known):
    """A showing top-level window whose title is not in `known`."""

    def find():
        for index in range(app.childCount):
            child = app.getChildAtIndex(index)
            if child is not None and child.name not in known and is_showing(child):
                return child
        return None

    return wait_for("a new window showing", find)


def scenario_all_windows(app):
    """Opens and closes each window that tarvelo opens: the eight converters, Coming Soon and
    About. Each answers at once and shows its window."""
    selection = window(app, "Tarvelo")
    options = pyatspi.findAllDescendants(
        selection, lambda node: node is not None and node.getRole() == pyatspi.ROLE_RADIO_BUTTON)
    opened = []
    for option in options:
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
        item = control(selection, pyatspi.ROLE_MENU_ITEM, item_name)
        shown = act_and_see_window(app, item, "Press", title)
        opened.append(title)
        button = pyatspi.findDescendant(
            shown, lambda node: node is not None and node.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        if button is None:
            raise Failure(f"\"{title}\" has no button")
        act(button, "Press")
        window_gone(app, title)
    if len(set(opened)) != 10:
        raise Failure(f"expected ten different windows, saw {opened}")
    step(f"ten windows opened and closed: {', '.join(opened)}")


def expect_no_new_window(app, known, seconds=0.5):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for index in range(app.childCount):
            child = app.getChildAtIndex(index)
            if child is not None and child.name not in known and is_showing(child):
                raise Failure(f"\"{child.name}\" opened from a window below a modal one")
        time.sleep(0.05)


def scenario_modal(app):
    """Only the newest modal window takes input: actions on the windows below it do nothing."""
    inch = open_inch(app)
    selection = window(app, "Tarvelo")
    yards = control(selection, pyatspi.ROLE_RADIO_BUTTON, "Yards And Meters")
    act(yards, "Toggle")
    expect_no_new_window(app, {"Tarvelo", "Inches and Centimeters", ""})
    if yards.getState().contains(pyatspi.STATE_CHECKED):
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
    def walk(node, depth):
        actions = []
        try:
            action = node.queryAction()
            actions = [action.getName(index) for index in range(action.nActions)]
        except NotImplementedError:
            pass
        print("  " * depth, node.getRoleName(), repr(node.name), actions)
        for index in range(node.childCount):
            child = node.getChildAtIndex(index)
            if child is not None:
                walk(child, depth + 1)

    walk(app, 0)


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
    return 0


if __name__ == "__main__":
    sys.exit(main())
