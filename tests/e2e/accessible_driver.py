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
    answered = act(control(selection, pyatspi.ROLE_PUSH_BUTTON, "Exit"), "Press")
    step(f"Press on \"Exit\" answered in {answered * 1000:.0f} ms")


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
