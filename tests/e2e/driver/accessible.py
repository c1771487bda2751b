"""The program on the accessibility bus (AT-SPI), reached as a screen reader reaches it: its
windows and controls found by role and accessible name, acted on through their accessible
actions and text interfaces, and read back the same way."""
import time

import pyatspi
from gi.repository import GLib

from .checks import Failure, step, wait_for

# An action that opens a window must answer within this while that window is showing: the
# program runs the control's handler after the call has returned.
ANSWER_SECONDS = 1.0


def application(name):
    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.name == name:
                return app
        return None

    return wait_for(f"the application {name} on the accessibility bus", find)


def is_showing(accessible):
    states = accessible.getState()
    return states.contains(pyatspi.STATE_SHOWING) or states.contains(pyatspi.STATE_VISIBLE)


def showing_windows(app):
    """The top-level windows of `app` that are showing."""
    found = []
    for index in range(app.childCount):
        child = app.getChildAtIndex(index)
        if child is not None and is_showing(child):
            found.append(child)
    return found


def window(app, title):
    """The top-level window titled `title`, once it is showing."""
    return wait_for(f"the window \"{title}\" showing", lambda: next(
        (child for child in showing_windows(app) if child.name == title), None))


def window_gone(app, title):
    wait_for(f"the window \"{title}\" going",
             lambda: all(child.name != title for child in showing_windows(app)))


def other_window(app, known):
    """A showing top-level window whose title is not in `known`."""
    return wait_for("a new window showing", lambda: next(
        (child for child in showing_windows(app) if child.name not in known), None))


def expect_no_new_window(app, known, seconds=0.5):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for child in showing_windows(app):
            if child.name not in known:
                raise Failure(f"\"{child.name}\" opened from a window below a modal one")
        time.sleep(0.05)


def find(root, role, name=None):
    """The descendant of `root` with that role (and accessible name), or None."""
    return pyatspi.findDescendant(root, lambda node: node is not None and node.getRole() == role
                                  and (name is None or node.name == name))


def control(root, role, name):
    """The descendant of `root` with that role and accessible name."""
    found = find(root, role, name)
    if found is None:
        raise Failure(f"no {pyatspi.Accessible.getRoleName(root)} child {role} named \"{name}\"")
    return found


def all_of(root, role):
    return pyatspi.findAllDescendants(
        root, lambda node: node is not None and node.getRole() == role)


def is_checked(accessible):
    return accessible.getState().contains(pyatspi.STATE_CHECKED)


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


def expect_text(field, expected):
    actual = text_of(field)
    if actual != expected:
        raise Failure(f"the field \"{field.name}\" holds \"{actual}\", expected \"{expected}\"")
    step(f"\"{field.name}\" holds \"{expected}\"")


def dump(node, depth=0):
    """Prints the tree below `node`, for writing scenarios."""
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
            dump(child, depth + 1)
