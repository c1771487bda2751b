#!/usr/bin/python3
"""The Wayland stage of test.sh: the Wayland lane of the scenario suite (suite.py: weston's
scenarios, and sway's for the primary selection, each compositor driven through the
accessibility bus and a seat) against a build's program, with a closing count in ctest's words
so that test.sh adds it to its own.

    wayland_stage.py BUILD_FOLDER [--compositors LIST]"""
import argparse
import re
import subprocess
import sys
from pathlib import Path

import suite


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--compositors", default=",".join(suite.WAYLAND))
    options = parser.parse_args()
    build = Path(options.build)
    print(f"== Wayland end to end ({options.compositors.replace(',', ', ')}; driven through "
          "the accessibility bus and a seat)", flush=True)
    program = build / "app" / "tarvelo"
    # The desktop entry and the app id as CMake works them out.
    cache = build / "CMakeCache.txt"
    text = cache.read_text() if cache.exists() else ""
    found = {name: re.search(rf"^TARVELO_{name}:INTERNAL=(.*)$", text, re.MULTILINE)
             for name in ("DESKTOP_ENTRY", "DESKTOP_ID")}
    if not program.is_file() or not all(found.values()):
        print(f"FAIL: no program or desktop entry in {build}: build it first", file=sys.stderr)
        return 1
    return subprocess.run([sys.executable, str(Path(suite.__file__)), "run", "wayland",
                           str(program), "--desktop-entry", found["DESKTOP_ENTRY"].group(1),
                           "--desktop-id", found["DESKTOP_ID"].group(1),
                           "--compositors", options.compositors], check=False).returncode


if __name__ == "__main__":
    sys.exit(main())
