#!/usr/bin/python3
"""The real program started where no display can be opened: one plain line on standard error
that says so and names the display tried, nothing on standard output, and exit status 1.

    no_display_test.py CASE PROGRAM"""
import os
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from driver.checks import Failure, run_scenario  # noqa: E402

PREFIX = "tarvelo: no display could be opened: tried"
# Every variable that picks a display is cleared, then each case sets its own.
CLEARED = ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")


def free_x_display(first=150):
    """An X display that no server holds: neither its socket nor its lock file exists."""
    for number in range(first, 400):
        held = (Path(f"/tmp/.X11-unix/X{number}"), Path(f"/tmp/.X{number}-lock"))
        if not any(path.exists() for path in held):
            return f":{number}"
    raise Failure("no free X display number")


def cases(runtime):
    """CASE: (settings, arguments, the expected line) for a runtime folder where no Wayland
    compositor listens."""
    display = free_x_display()
    argument_display = free_x_display(int(display[1:]) + 1)
    wayland_then_x11 = f"{PREFIX} the Wayland display \"wayland-0\" in {runtime}, then the X11 " \
                       f"display \"{display}\""
    return {
        "no_display": ({}, [], f"{PREFIX} the X11 display (DISPLAY is not set)"),
        "wrong_display": ({"DISPLAY": display}, [], f"{PREFIX} the X11 display \"{display}\""),
        "wayland_without_compositor": (
            {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "wayland-tarvelo-test"}, [],
            f"{PREFIX} the Wayland display \"wayland-tarvelo-test\" in {runtime}"),
        "wayland_session_then_x11": (
            {"XDG_SESSION_TYPE": "wayland", "DISPLAY": display}, [], wayland_then_x11),
        "wayland_socket_path": (
            {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": f"{runtime}/no-compositor"}, [],
            f"{PREFIX} the Wayland display \"{runtime}/no-compositor\""),
        # Qt takes its -platform argument over QT_QPA_PLATFORM.
        "platform_argument": ({"QT_QPA_PLATFORM": "xcb", "DISPLAY": display},
                              ["-platform", "wayland;xcb"], wayland_then_x11),
        # Qt's X11 platform takes its -display argument over DISPLAY.
        "display_argument": ({"DISPLAY": display}, ["-display", argument_display],
                             f"{PREFIX} the X11 display \"{argument_display}\""),
        "display_argument_alone": ({}, ["-display", argument_display],
                                   f"{PREFIX} the X11 display \"{argument_display}\""),
    }


def check(program, runtime, settings, arguments, expected):
    environment = {name: value for name, value in os.environ.items() if name not in CLEARED}
    environment.update(settings, XDG_RUNTIME_DIR=runtime)
    try:
        done = subprocess.run([program, *arguments], env=environment, capture_output=True,
                              text=True, timeout=20, stdin=subprocess.DEVNULL)
    except subprocess.TimeoutExpired:
        raise Failure("the program was still running after 20 s") from None
    if done.returncode != 1:
        raise Failure(f"exit status {done.returncode}, expected 1; standard error: {done.stderr}")
    if done.stdout:
        raise Failure(f"it wrote on standard output: {done.stdout}")
    lines = done.stderr.splitlines()
    if len(lines) != 1:
        raise Failure(f"{len(lines)} lines on standard error, expected one: {done.stderr}")
    if lines[0] != expected:
        raise Failure(f"standard error holds \"{lines[0]}\", expected \"{expected}\"")


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    name, program = sys.argv[1:]
    with tempfile.TemporaryDirectory() as folder:
        runtime = os.path.join(folder, "runtime")
        os.mkdir(runtime, 0o700)
        try:
            known = cases(runtime)
        except Failure as failure:
            print(f"FAIL: {failure}", file=sys.stderr)
            return 1
        status = run_scenario({case: (lambda setup=setup: check(program, runtime, *setup))
                               for case, setup in known.items()}, name)
    if status == 0:
        print(f"case {name}: passed")
    return status


if __name__ == "__main__":
    sys.exit(main())
