#!/usr/bin/python3
"""The Wayland stage of test.sh: every scenario of wayland_test.sh (headless weston, mutter and
KWin), of desktop_test.sh (the windows under a user's input on mutter, KWin, weston and sway), of
wayland_selection_test.sh (sway, which has the primary selection, and weston, each with a seat
driven from outside) and of wayland_state_test.sh (weston's window-state shortcuts) against a
build's program, a few side by side (each in a compositor and on a bus of its own), with a
closing count in ctest's words so that test.sh adds it to its own.

    wayland_stage.py BUILD_FOLDER"""
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

SCENARIOS = ("start", "both_offered", "conversion", "bad_input", "about", "return", "modal",
             "roles", "all_windows", "exit", "exit_converter")
# The paste gestures against the clipboard and the primary selection, by compositor
# (wayland_selection_scenarios.py).
SELECTION_SCENARIOS = {
    "sway": ("ctrl_shift_insert_takes_primary", "ctrl_shift_insert_refuses_long_primary",
             "ctrl_v_takes_clipboard", "ctrl_v_refuses_long_clipboard",
             "shift_insert_takes_clipboard", "shift_insert_refuses_long_clipboard",
             "middle_click_takes_primary", "middle_click_refuses_long_primary"),
    "weston": ("ctrl_shift_insert_without_primary", "ctrl_v_takes_clipboard",
               "shift_insert_takes_clipboard", "ctrl_v_refuses_long_clipboard"),
}
# The same scenarios on GNOME's and KDE's compositors (headless mutter and KWin).
DESKTOP_COMPOSITORS = {"mutter": SCENARIOS, "kwin": SCENARIOS}
# What the desktop does with the program's windows under a user's pointer and keyboard
# (desktop_scenarios.py), by compositor.
WINDOW_BEHAVIOURS = ("maximize.selection", "maximize.converter", "maximize.warning",
                     "click_blocked.client_area", "click_blocked.title_bar",
                     "keyboard_follows_modality", "minimize_modal")
DESKTOP_SCENARIOS = {
    "mutter": WINDOW_BEHAVIOURS,
    "kwin": WINDOW_BEHAVIOURS,
    "weston": WINDOW_BEHAVIOURS,
    # sway has neither maximize nor minimize.
    "sway": ("click_blocked.client_area", "click_blocked.title_bar", "keyboard_follows_modality"),
}
# weston's maximize and full-screen shortcuts on each kind of window (wayland_state_scenarios.py).
STATE_SCENARIOS = tuple(f"{shortcut}_{window}" for shortcut in ("maximize", "full_screen")
                        for window in ("selection", "converter", "warning"))
SIDE_BY_SIDE = 3
SECONDS = 120


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    build = Path(sys.argv[1])
    here = Path(__file__).resolve().parent
    print("== Wayland end to end (weston, and sway for the primary selection; driven "
          "through the accessibility bus and a seat)", flush=True)
    program = build / "app" / "tarvelo"
    # The app id is the installed desktop entry's name, which CMake works out.
    cache = build / "CMakeCache.txt"
    found = re.search(r"^TARVELO_DESKTOP_ID:INTERNAL=(.*)$",
                      cache.read_text() if cache.exists() else "", re.MULTILINE)
    if not program.is_file() or not found:
        print(f"FAIL: no program or desktop id in {build}: build it first", file=sys.stderr)
        return 1

    runs = [(scenario, ["wayland_test.sh", scenario, str(program), found.group(1)])
            for scenario in SCENARIOS]
    runs += [(f"selection.{compositor}.{scenario}",
              ["wayland_selection_test.sh", compositor, scenario, str(program)])
             for compositor, scenarios in SELECTION_SCENARIOS.items() for scenario in scenarios]
    runs += [(f"{compositor}.{scenario}",
              ["wayland_test.sh", scenario, str(program), found.group(1), compositor])
             for compositor, scenarios in DESKTOP_COMPOSITORS.items() for scenario in scenarios]
    runs += [(f"desktop.{compositor}.{scenario}",
              ["desktop_test.sh", compositor, scenario, str(program)])
             for compositor, scenarios in DESKTOP_SCENARIOS.items() for scenario in scenarios]
    runs += [(f"state.weston.{scenario}", ["wayland_state_test.sh", scenario, str(program)])
             for scenario in STATE_SCENARIOS]

    def run(named):
        name, (script, *arguments) = named
        command = ["timeout", "--kill-after=5", str(SECONDS), "bash", str(here / script),
                   *arguments]
        done = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True, errors="replace", check=False)
        return name, done.returncode, done.stdout

    with ThreadPoolExecutor(SIDE_BY_SIDE) as pool:
        results = list(pool.map(run, runs))
    failed = 0
    for scenario, status, output in results:
        if status == 0:
            print(f"wayland.{scenario}: passed")
        else:
            failed += 1
            print(f"wayland.{scenario}: FAILED")
            print("".join(f"    {line}\n" for line in output.splitlines()), end="")
    total = len(runs)
    print(f"{(total - failed) * 100 // total}% tests passed, {failed} tests failed out of {total}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
