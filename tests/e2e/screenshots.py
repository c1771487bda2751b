#!/usr/bin/python3
"""Makes the screenshots in README.md in the X session that make_screenshots.sh started: the
selection window, the inch converter after converting 12 inches, and the warning after "abc",
each cropped to its window with openbox's frame. The windows are opened by the test harness and
driven with real input at the points of the window catalogue.

    screenshots.py FOLDER HARNESS"""
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from driver import catalogue  # noqa: E402
from driver.checks import Failure  # noqa: E402
from driver.designed import DesignedWindow  # noqa: E402
from driver.program import Program  # noqa: E402
from driver.x11 import Screen  # noqa: E402


def shoot(screen, window_id, file):
    """The window with its frame as a PNG file. The pointer is moved out of the way first, so
    that no button shows as hovered."""
    subprocess.run(["xdotool", "mousemove", "--sync", "1270", "1010"], check=True)
    time.sleep(0.5)
    frame = screen.frame_geometry(window_id)
    subprocess.run(["import", "-window", "root", "-crop",
                    f"{frame.width}x{frame.height}+{frame.left}+{frame.top}", "+repage", "-strip",
                    str(file)], check=True)
    print(f"wrote {file}")


def main():
    folder, harness = Path(sys.argv[1]), sys.argv[2]
    designs = catalogue.load(harness)
    with Screen() as screen:
        with Program([harness, "tarvelo"], stderr="/dev/null"):
            selection = DesignedWindow.find(screen, designs["tarvelo"])
            shoot(screen, selection.id, folder / "selection.png")
        with Program([harness, "Inch"], stderr="/dev/null"):
            inch = DesignedWindow.find(screen, designs["Inch"])
            inch.type_into("txtinch", "12")
            inch.click("convinch")
            time.sleep(0.3)
            shoot(screen, inch.id, folder / "converter.png")
            inch.click("txtinch")
            screen.keys("ctrl+a")
            screen.type_text("abc")
            inch.click("convinch")
            shoot(screen, screen.find_window("Tarvelo Error"), folder / "warning.png")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        sys.exit(f"screenshots.py: {failure}")
