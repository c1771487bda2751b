#!/usr/bin/python3
"""Two monitors side by side on one wide X screen (set up by monitors_x11_test.sh with
xrandr --setmonitor): the real program under openbox, moved to the right-hand monitor with the
user's own tools. Every figure comes from the window catalogue that the test harness prints.

    monitor_scenarios.py SCENARIO PROGRAM HARNESS

Exits 0 when the scenario passed, 1 when it failed, 77 when it cannot run here."""
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from driver import catalogue  # noqa: E402
from driver.checks import (  # noqa: E402
    PATIENCE, Failure, run_in_session, scenarios_of, step, wait_for, x11_screen)
from driver.designed import DesignedWindow  # noqa: E402
from driver.program import Program  # noqa: E402

Screen = x11_screen()


class Monitor:
    def __init__(self, name, left, top, width, height):
        self.name, self.left, self.top, self.width, self.height = name, left, top, width, height

    def holds(self, x, y):
        return self.left <= x < self.left + self.width and self.top <= y < self.top + self.height

    def __repr__(self):
        return f"{self.name} {self.width}x{self.height}+{self.left}+{self.top}"


def monitors():
    """The monitors xrandr lists, as Qt sees them: "name width/mm x height/mm +left +top"."""
    listing = subprocess.run(["xrandr", "--listmonitors"], check=True, capture_output=True,
                             text=True).stdout
    found = []
    for line in listing.splitlines()[1:]:
        fields = line.split()
        shape = fields[2]
        size, left, top = shape.split("+")[0], int(shape.split("+")[1]), int(shape.split("+")[2])
        width, height = (int(part.split("/")[0]) for part in size.split("x"))
        found.append(Monitor(fields[1].lstrip("+*"), left, top, width, height))
    return found


# The right-hand monitor at one and a half times the scale of the left, as Qt reads per-monitor
# scales on X11.
RIGHT_SCALE = 1.5
SCALES = {"another_scale": f"left=1;right={RIGHT_SCALE}"}


class Session:
    def __init__(self, scenario, program, harness):
        self.screen = Screen()
        self.designs = catalogue.load(harness)
        scales = SCALES.get(scenario)
        self.program = Program([program], {"QT_SCREEN_SCALE_FACTORS": scales} if scales else {})
        self.monitors = monitors()
        if len(self.monitors) != 2:
            raise Failure(f"two monitors expected, xrandr lists {self.monitors}")
        self.left, self.right = sorted(self.monitors, key=lambda monitor: monitor.left)

    def window(self, design_name, seconds=PATIENCE):
        return DesignedWindow.find(self.screen, self.designs[design_name], self.program.pid,
                                   seconds)

    def close(self):
        self.program.end()
        self.screen.close()


def centre(box):
    return box.left + box.width // 2, box.top + box.height // 2


def move_to(session, window, monitor):
    """Moves the window by the same offset onto `monitor`, as a user's drag would, and makes it
    the active window."""
    frame = session.screen.frame_geometry(window.id)
    current = next(each for each in session.monitors if each.holds(*centre(frame)))
    left = frame.left - current.left + monitor.left
    top = frame.top - current.top + monitor.top
    subprocess.run(["xdotool", "windowmove", "--sync", str(window.id), str(left), str(top)],
                   check=True)
    wait_for(f"{window.design.name} on {monitor.name}",
             lambda: monitor.holds(*centre(session.screen.frame_geometry(window.id))))
    session.screen.activate(window.id)
    step(f"{window.design.name} moved to {monitor.name}: {session.screen.frame_geometry(window.id)}")


def expect_at_design_on(session, window, monitor):
    left, top = window.designed_client_place()
    client = window.client_area()
    expected = (monitor.left + left, monitor.top + top)
    if (abs(client.left - expected[0]) > 1 or abs(client.top - expected[1]) > 1):
        raise Failure(f"{window.design.name}'s client area is at {client.left}, {client.top}; "
                      f"its design puts it at {expected} on {monitor.name}")
    step(f"{window.design.name} at its designed place on {monitor.name}: {client}")


def scenario_windows_follow_the_active_monitor(session):
    """tarvelo moved to the right monitor: Yard, its About and the warning raised in Yard come
    up there, Yard and About at their designed places from that monitor's corner, the warning
    centred on Yard."""
    selection = session.window("tarvelo")
    if not session.left.holds(*centre(session.screen.frame_geometry(selection.id))):
        raise Failure(f"tarvelo did not start on the primary monitor {session.left}")
    move_to(session, selection, session.right)
    selection.click("yrd")
    yard = session.window("Yard")
    expect_at_design_on(session, yard, session.right)

    yard.type_into("txtyrd", "abc")
    yard.click("convyrd")
    warning = session.screen.find_window("Tarvelo Error")
    box = session.screen.frame_geometry(warning)
    converter = session.screen.frame_geometry(yard.id)
    off = [a - b for a, b in zip(centre(box), centre(converter))]
    # Qt centres a dialog on its parent before the window manager frames it, so the frames'
    # centres may differ by up to a title bar's height.
    _, _, title_bar, _ = session.screen.frame_extents(yard.id)
    if abs(off[0]) > 4 or abs(off[1]) > title_bar + 2:
        raise Failure(f"the warning {box} is not centred on Yard {converter}: off by {off}")
    step(f"the warning centred on Yard: {box}")
    session.screen.keys("Return")
    session.screen.wait_until_gone(warning)

    # Help is the second menu: the first opened by a click, then the arrow over to it, where
    # About is the one item.
    yard.open_menu(0)
    session.screen.keys("Right")
    session.screen.keys("Return")
    about = session.window("convabout")
    expect_at_design_on(session, about, session.right)


def open_about_from_yard(session):
    session.window("tarvelo").click("yrd")
    yard = session.window("Yard")
    # Help is the second menu: the first opened by a click, then the arrow over to it, where
    # About is the one item.
    yard.open_menu(0)
    session.screen.keys("Right")
    session.screen.keys("Return")
    return session.window("convabout")


def scenario_another_scale(session):
    """About dragged to the right monitor, at 1.5 times the scale, by its corner near that
    monitor's bottom right: it takes its designed size there, rule and OK button whole, and its
    frame stays inside the monitor; back on the left it has its size at 1 again."""
    about = open_about_from_yard(session)
    designed = about.design.pixels
    if about.geometry().width != designed.width:
        raise Failure(f"About is {about.geometry()} on the left; its design is {designed.width} "
                      "pixels wide")
    right = session.right
    subprocess.run(["xdotool", "windowmove", "--sync", str(about.id),
                    str(right.left + right.width - designed.width - 20),
                    str(right.top + right.height - designed.height - 40)], check=True)
    expected = (round(designed.width * RIGHT_SCALE), round(designed.height * RIGHT_SCALE))

    def resized():
        geometry = about.geometry()
        return abs(geometry.width - expected[0]) <= 1 and abs(geometry.height - expected[1]) <= 1
    wait_for(f"About taking {expected[0]} x {expected[1]} on the right monitor", resized)
    frame = session.screen.frame_geometry(about.id)
    # The runtime keeps the frame inside in Qt's logical pixels; at 1.5 a frame of openbox's
    # (whole device pixels) may round one device pixel over.
    slack = 1
    inside = (right.left <= frame.left
              and frame.left + frame.width <= right.left + right.width + slack
              and right.top <= frame.top
              and frame.top + frame.height <= right.top + right.height + slack)
    if not inside:
        raise Failure(f"About's frame {frame} reaches past the right monitor {right}")
    step(f"About on the right monitor at 1.5: {about.geometry()}, its frame {frame} inside")

    subprocess.run(["xdotool", "windowmove", "--sync", str(about.id), "100", "100"], check=True)
    wait_for(f"About taking {designed.width} x {designed.height} back on the left",
             lambda: about.geometry().width == designed.width)
    step(f"About back on the left: {about.geometry()}")


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    scenario, program, harness = sys.argv[1:4]
    return run_in_session(lambda: Session(scenario, program, harness), scenarios_of(globals()),
                          scenario)


if __name__ == "__main__":
    sys.exit(main())
