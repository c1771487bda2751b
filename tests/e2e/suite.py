#!/usr/bin/python3
"""The end-to-end scenarios, one table for every place that runs them against a program: the
build tree's ctest (tests/e2e/CMakeLists.txt includes what `cmake` prints), the host's Wayland
stage (wayland_stage.py) and the installed package's autopkgtests (debian/tests/).

    suite.py version
        the version and the version text, for the check of the installed files
    suite.py cmake
        one tarvelo_add_scenario(NAME LANE TIMEOUT SCRIPT ARGUMENT...) line per scenario of
        the X11 and screen-reader lanes, for ctest
    suite.py run LANE PROGRAM [--harness FILE] [--desktop-entry FILE] [--desktop-id ID]
                 [--compositors LIST] [--only NAME,...] [--open]
        runs LANE's scenarios (x11, wayland or screen-reader) against PROGRAM, a few side by
        side, and prints their count in ctest's words; a skipped scenario counts as failed,
        for every tool the suite needs must be there; the open rows (OPEN below) are named
        and left out unless --open is given

The arguments name what the scenario scripts are given: PROGRAM, HARNESS (the test harness,
which prints the window catalogue), DESKTOP_ENTRY (the desktop entry the program's windows
must match), DESKTOP_ID (its name without ".desktop", every Wayland window's app id) and
VERSION_TEXT (the version as About shows it).

Without --harness the harness is built from this source tree in a folder of its own (under
$AUTOPKGTEST_TMP where autopkgtest gives one): the catalogue's pixels are those the runtime lays
out on the scenario's own display, its dpi, fonts and style, so it is asked there and then
rather than written down at build time. Without --desktop-entry the entry is the one installed
beside PROGRAM (PREFIX/share/applications, for PREFIX/bin/tarvelo), and without --desktop-id
the app id is the entry's name."""
import argparse
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import Path

HERE = Path(__file__).resolve().parent
SOURCE = HERE.parent.parent
APPLICATION_ID = "org.tarvelo.tarvelo"
SKIPPED = 77


@dataclass(frozen=True)
class Scenario:
    name: str
    lane: str
    script: str
    arguments: tuple
    seconds: int = 90


def family(prefix, lane, script, names, arguments, seconds=90, before=()):
    """A scenario for each name: `bash SCRIPT [BEFORE...] NAME ARGUMENTS...`."""
    return [Scenario(f"{prefix}{name}", lane, script, (*before, name, *arguments), seconds)
            for name in names]


# The X11 lane: each script starts a private X server of its own, so they run side by side.
X11 = (
    # The program under Xvfb and openbox, every figure from the catalogue.
    family("e2e.", "x11", "e2e_test.sh",
           ("start", "conversion", "bad_input", "exit_button", "exit_enter", "exit_menu",
            "exit_close_box", "exit_converter", "german_locale", "small_screen_200_percent",
            "small_screen_150_percent", "modal_stays_on_top"),
           ("PROGRAM", "HARNESS", "DESKTOP_ENTRY"))
    # Accessible actions through AT-SPI on a private session bus: each answers at once while
    # the window it opens is showing (the same scenarios run on Wayland below).
    + family("e2e.accessible.", "x11", "accessible_x11_test.sh",
             ("conversion", "bad_input", "about", "return", "modal", "roles", "exit",
              "exit_converter"),
             ("PROGRAM",))
    # The text fields against real X selections and keys, and drags from another program.
    + family("e2e.selection.", "x11", "selection_x11_test.sh",
             ("middle_click_once", "ctrl_shift_insert_once", "ctrl_v_once", "alt_letters",
              "drop_taken", "drop_refused"),
             ("PROGRAM",))
    # Two monitors on one wide X screen: the windows open on the monitor the user works on.
    + family("e2e.monitors.", "x11", "monitors_x11_test.sh",
             ("windows_follow_the_active_monitor", "another_scale"), ("PROGRAM", "HARNESS"))
)

# The program heard through Orca, driven by real keys: what it says as each window opens.
SCREEN_READER = (Scenario("e2e.screen_reader", "screen-reader", "screen_reader_test.sh",
                          ("PROGRAM", "VERSION_TEXT"), 120),)

# The Wayland lane, by compositor: the accessibility-bus scenarios in a headless compositor,
# and the paste gestures against the clipboard and the primary selection with a seat driven
# from outside (sway has the primary selection, weston none). Another compositor is one more
# entry here and one more start_*_with_seat in wayland_selection_test.sh.
WAYLAND_SCENARIOS = ("start", "both_offered", "conversion", "bad_input", "about", "return",
                     "modal", "roles", "all_windows", "exit", "exit_converter")
# What the desktop does with the windows under a user's pointer and keyboard
# (desktop_scenarios.py): maximize, a click on the blocked window, the keyboard while the warning
# is open, minimize. sway has neither maximize nor minimize.
WINDOW_BEHAVIOURS = ("maximize.selection", "maximize.converter", "maximize.warning",
                     "click_blocked.client_area", "click_blocked.title_bar",
                     "keyboard_follows_modality", "minimize_modal")
CLICK_AND_KEYBOARD = ("click_blocked.client_area", "click_blocked.title_bar",
                      "keyboard_follows_modality")


def desktop(compositor, behaviours=WINDOW_BEHAVIOURS):
    return family(f"wayland.desktop.{compositor}.", "wayland", "desktop_test.sh", behaviours,
                  ("PROGRAM",), 120, before=(compositor,))


def accessible_on(compositor):
    """The accessibility-bus scenarios on another compositor than weston."""
    return family(f"wayland.{compositor}.", "wayland", "wayland_test.sh", WAYLAND_SCENARIOS,
                  ("PROGRAM", "DESKTOP_ID", compositor), 120, before=())


WAYLAND = {
    "weston": (
        family("wayland.", "wayland", "wayland_test.sh", WAYLAND_SCENARIOS,
               ("PROGRAM", "DESKTOP_ID"), 120)
        + family("wayland.selection.weston.", "wayland", "wayland_selection_test.sh",
                 ("ctrl_shift_insert_without_primary", "ctrl_v_takes_clipboard",
                  "shift_insert_takes_clipboard", "ctrl_v_refuses_long_clipboard"),
                 ("PROGRAM",), 120, before=("weston",))
        # weston's maximize and full-screen shortcuts on each kind of window.
        + family("wayland.state.weston.", "wayland", "wayland_state_test.sh",
                 tuple(f"{shortcut}_{window}" for shortcut in ("maximize", "full_screen")
                       for window in ("selection", "converter", "warning")),
                 ("PROGRAM",), 120)
        + desktop("weston")
    ),
    "sway": (
        family("wayland.selection.sway.", "wayland", "wayland_selection_test.sh",
               ("ctrl_shift_insert_takes_primary", "ctrl_shift_insert_refuses_long_primary",
                "ctrl_v_takes_clipboard", "ctrl_v_refuses_long_clipboard",
                "shift_insert_takes_clipboard", "shift_insert_refuses_long_clipboard",
                "middle_click_takes_primary", "middle_click_refuses_long_primary"),
               ("PROGRAM",), 120, before=("sway",))
        + desktop("sway", CLICK_AND_KEYBOARD)
    ),
    # GNOME's and KDE's compositors, headless, with input through their own interfaces.
    "mutter": accessible_on("mutter") + desktop("mutter"),
    # KWin's scripting alone can minimize a window the moment it maps.
    "kwin": accessible_on("kwin") + desktop("kwin", WINDOW_BEHAVIOURS
                                            + ("minimize_modal_as_it_maps",)),
}

# Rows whose desktop behaviour the program does not get right yet: each fails today for a reason
# of the program's, not of the session's. A run leaves them out, names them, and runs them only
# with --open, so that a fix shows at once and the rest of the lane stays a true signal.
# None is open now.
OPEN = frozenset()

# Rows left out from a compositor's release on, by (compositor, release): what differs there.
# None is left out now.
LATER_RELEASES = {}


def release_of(compositor):
    """The compositor's release as (major, minor), (0, 0) where it is missing."""
    try:
        said = subprocess.run([compositor, "--version"], capture_output=True, text=True,
                              check=False).stdout
    except OSError:
        return (0, 0)
    found = re.search(r"(\d+)\.(\d+)", said)
    return (int(found.group(1)), int(found.group(2))) if found else (0, 0)


def left_out(names):
    """The open rows among `names`, each with why it is left out."""
    reasons = {name: "open" for name in OPEN & names}
    for (compositor, first), (reason, rows) in LATER_RELEASES.items():
        if rows & names and release_of(compositor) >= first:
            reasons.update((name, reason) for name in rows & names)
    return reasons


# A misspelt open row would hide nothing and run nothing: refuse it.
assert OPEN.union(*(rows for _, rows in LATER_RELEASES.values())) <= {
    scenario.name for rows in WAYLAND.values() for scenario in rows}

# How many run side by side: the Wayland scenarios each start a compositor and more processes.
SIDE_BY_SIDE = {"x11": 4, "screen-reader": 1, "wayland": 3}


def lane(name, compositors):
    if name == "x11":
        return list(X11)
    if name == "screen-reader":
        return list(SCREEN_READER)
    unknown = [compositor for compositor in compositors if compositor not in WAYLAND]
    if unknown:
        raise SystemExit(f"no Wayland scenarios for {', '.join(unknown)}: "
                         f"known are {', '.join(WAYLAND)}")
    return [scenario for compositor in compositors for scenario in WAYLAND[compositor]]


def print_cmake():
    print("# Written by tests/e2e/suite.py: edit the scenarios there.")
    for scenario in (*X11, *SCREEN_READER):
        print(f"tarvelo_add_scenario({scenario.name} {scenario.lane} {scenario.seconds} "
              f"{scenario.script} {' '.join(scenario.arguments)})")


def version():
    """project(VERSION) in CMakeLists.txt."""
    return re.search(r"^project\(Tarvelo VERSION ([\d.]+) ",
                     (SOURCE / "CMakeLists.txt").read_text(), re.MULTILINE).group(1)


def version_text():
    """The version as About shows it: major, the minor padded to two digits and the tweak to
    four, as cmake/Version.cmake writes it."""
    major, minor, _, tweak = version().split(".")
    return f"{major}.{int(minor):02}.{int(tweak):04}"


def build_harness(folder):
    """The test harness, built alone from this source tree in FOLDER."""
    print(f"== building the test harness from {SOURCE} in {folder}", flush=True)
    log = folder / "build.log"
    with log.open("w") as output:
        for command in (["cmake", "-S", str(SOURCE), "-B", str(folder), "-G", "Ninja",
                         "-DCMAKE_BUILD_TYPE=Release", "-DBUILD_TESTING=ON"],
                        ["cmake", "--build", str(folder), "--target", "tarvelo_window_harness",
                         "-j", os.environ.get("TARVELO_JOBS", str(os.cpu_count()))]):
            if subprocess.run(command, stdout=output, stderr=subprocess.STDOUT,
                              stdin=subprocess.DEVNULL, check=False).returncode != 0:
                print(log.read_text()[-6000:], file=sys.stderr)
                raise SystemExit(f"FAIL: could not build the test harness: {' '.join(command)}")
    return folder / "tests" / "ui" / "tarvelo_window_harness"


def run_lane(options):
    # Nothing written into the source tree, which may be read-only (autopkgtest's).
    os.environ["PYTHONDONTWRITEBYTECODE"] = "1"
    program = Path(options.program).absolute()
    if not os.access(program, os.X_OK):
        print(f"FAIL: {program} is no program", file=sys.stderr)
        return 1
    entry = Path(options.desktop_entry or
                 program.parent.parent / "share" / "applications" / f"{APPLICATION_ID}.desktop")
    scenarios = lane(options.lane, options.compositors.split(","))
    if options.only:
        chosen = options.only.split(",")
        unknown = set(chosen) - {scenario.name for scenario in scenarios}
        if unknown:
            print(f"FAIL: the {options.lane} lane has no {', '.join(sorted(unknown))}",
                  file=sys.stderr)
            return 1
        scenarios = [scenario for scenario in scenarios if scenario.name in chosen]
    elif not options.open:
        reasons = left_out({scenario.name for scenario in scenarios})
        for name, reason in sorted(reasons.items()):
            print(f"{name}: {reason}, not run (--open runs it)")
        scenarios = [scenario for scenario in scenarios if scenario.name not in reasons]
    facts = {"PROGRAM": str(program), "DESKTOP_ENTRY": str(entry), "DESKTOP_ID": options.desktop_id or entry.stem,
             "VERSION_TEXT": version_text()}
    with tempfile.TemporaryDirectory(dir=os.environ.get("AUTOPKGTEST_TMP")) as scratch:
        if any("HARNESS" in scenario.arguments for scenario in scenarios):
            facts["HARNESS"] = options.harness or str(build_harness(Path(scratch)))

        def run(scenario):
            command = ["timeout", "--kill-after=5", str(scenario.seconds), "bash",
                       str(HERE / scenario.script),
                       *(facts.get(argument, argument) for argument in scenario.arguments)]
            done = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT, text=True, errors="replace",
                                  check=False)
            return scenario.name, done.returncode, done.stdout

        print(f"== {options.lane} scenarios against {program}", flush=True)
        # The first runs alone: on a fresh system it fills the caches that every other would
        # otherwise fill at the same time (fonts, Qt's and the session's first start).
        results = [run(scenarios[0])]
        with ThreadPoolExecutor(SIDE_BY_SIDE[options.lane]) as pool:
            results += pool.map(run, scenarios[1:])
    failed = 0
    for name, status, output in results:
        if status == 0:
            print(f"{name}: passed")
            continue
        failed += 1
        print(f"{name}: {'SKIPPED, a tool it needs is missing' if status == SKIPPED else 'FAILED'}")
        print("".join(f"    {line}\n" for line in output.splitlines()), end="")
    total = len(results)
    print(f"{(total - failed) * 100 // total}% tests passed, {failed} tests failed out of {total}")
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    commands.add_parser("version")
    commands.add_parser("cmake")
    runner = commands.add_parser("run")
    runner.add_argument("lane", choices=SIDE_BY_SIDE)
    runner.add_argument("program")
    runner.add_argument("--harness")
    runner.add_argument("--desktop-entry")
    runner.add_argument("--desktop-id")
    runner.add_argument("--compositors", default=",".join(WAYLAND))
    runner.add_argument("--only", help="these scenarios of the lane alone")
    runner.add_argument("--open", action="store_true",
                        help="the open rows too, which fail until their behaviour is mended")
    options = parser.parse_args()
    if options.command == "version":
        print(version(), version_text())
        return 0
    if options.command == "cmake":
        print_cmake()
        return 0
    return run_lane(options)


if __name__ == "__main__":
    sys.exit(main())
