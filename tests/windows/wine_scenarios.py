#!/usr/bin/python3
"""tarvelo.exe under Wine as a Windows user sees it, driven by real X input (started by
windows_stage.sh in its X server and Wine prefix). Every figure of the windows comes from the
catalogue that the cross build's harness prints under the same prefix settings, so at the same
dpi and dialog font as the program.

    wine_scenarios.py SCENARIO PROGRAM HARNESS SCREENSHOT_FOLDER

  keyboard DPI   Wine reporting Windows 10, at DPI (the prefix's LogPixels, which Wine reads
                 when its server starts: windows_stage.sh sets it): Qt's device pixel ratio is
                 DPI / 96; each of the eight converters opened from the selection window
                 by Tab and Space converts one value; a bad input brings the warning, Enter
                 dismisses it and the focus returns; About through the Help menu; Exit with
                 status 0; every window's size as the design after the caption-fit scale (±2 px);
                 the caption "Inches and Centimeters" drawn in Tahoma with every letter
                 (font_check.py)
  keyboard DPI FACE   the same with the dialog font mapped to FACE instead: by hand, to see the
                 font check refuse another face
  theme LIGHT DPI  Wine reporting Windows 11 with AppsUseLightTheme LIGHT (0 or 1), at DPI: the
                 style in use is windows11 (as the harness beside the zip's files reports it), and
                 the window's background is dark for 0 and light for 1, measured from a screenshot

Screenshots of each scenario are written to SCREENSHOT_FOLDER. The prefix settings (Windows
version, theme, dialog font) are made here with Wine's own reg and winecfg.
"""
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))

from driver import catalogue  # noqa: E402
from driver.checks import PATIENCE, Failure, step, wait_for  # noqa: E402
from driver.designed import DesignedWindow  # noqa: E402
from driver.program import Program  # noqa: E402
from driver.x11 import Screen  # noqa: E402

import font_check  # noqa: E402
import screenshot  # noqa: E402

WINE_START_SECONDS = 30
WINE_EXIT_SECONDS = 5
SIZE_TOLERANCE = 2

# One value per converter and what the first field's Convert button makes of it.
CONVERSIONS = {
    "Inch": ("12", "30.48"),
    "Yard": ("1", "0.9"),
    "Mile": ("1", "1.6"),
    "Gallon": ("1", "3.78541"),
    "Ounce": ("1", "28.3495231"),
    "Pound": ("1", "0.453592"),
    "Ton": ("1", "0.9"),
    "Cels": ("100", "212"),
}

PERSONALIZE = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize"
FONT_SUBSTITUTES = r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes"


def wine(*arguments):
    done = subprocess.run(["wine", *arguments], stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=120, check=False)
    if done.returncode != 0:
        raise Failure(f"wine {' '.join(arguments)}: status {done.returncode}")


def set_dword(key, name, value):
    wine("reg", "add", key, "/v", name, "/t", "REG_DWORD", "/d", str(value), "/f")


def pin_dialog_font(face="Tahoma"):
    """Qt takes the dialog font from "MS Shell Dlg 2": Wine's own Tahoma (fonts-wine) answers
    it, whatever Linux fonts the machine has."""
    for name in ("MS Shell Dlg", "MS Shell Dlg 2"):
        wine("reg", "add", FONT_SUBSTITUTES, "/v", name, "/t", "REG_SZ", "/d", face, "/f")


class Session:
    def __init__(self, program, harness, screenshots, name):
        self.program_file = program
        self.harness = harness
        self.screenshots = Path(screenshots)
        self.name = name
        self.screen = Screen()
        self.program = None
        self.designs = None

    def start(self, dpi):
        # Each Windows process reads the version and theme settings when it starts.
        self.designs = catalogue.load(self.harness)
        expected = dpi / 96
        if abs(self.designs.device_pixel_ratio - expected) > 0.01:
            raise Failure(f"at {dpi} dpi Qt reports a device pixel ratio of "
                          f"{self.designs.device_pixel_ratio}, not {expected}")
        step(f"{dpi} dpi: Qt's device pixel ratio {self.designs.device_pixel_ratio}, style "
             f"{self.designs.style}")
        self.program = Program(["wine", self.program_file])

    def window(self, design_name, seconds=PATIENCE):
        return DesignedWindow.find(self.screen, self.designs[design_name], self.program.pid,
                                   seconds)

    def shoot(self, window, label):
        """A screenshot of the window once it is painted (Wine shows a window black until the
        program has drawn it): text on its background."""
        path = self.screenshots / f"{self.name}-{label}.png"
        geometry = window.geometry()
        wait_for(f"{label} painted", lambda: screenshot.contrast(
            screenshot.grab(self.screen, geometry)) > 0.5)
        screenshot.save(self.screen, geometry, path)
        step(f"screenshot {path.name}")
        return path

    def close(self):
        if self.program:
            self.program.end()
        self.screen.close()


def expect_designed_size(window, dpi):
    """The client area is the design's after the caption-fit scale, at the dpi's ratio, within
    SIZE_TOLERANCE pixels; above it a menu bar of a plausible height, where the design has
    menus."""
    ratio = dpi / 96
    geometry = window.geometry()
    width = round(window.design.pixels.width * ratio)
    height = round(window.design.pixels.height * ratio)
    if abs(geometry.width - width) > SIZE_TOLERANCE:
        raise Failure(f"{window.design.name} is {geometry.width} pixels wide; the design after "
                      f"the caption-fit scale asks for {width} at {dpi} dpi")
    menu = geometry.height - height
    low, high = (round(12 * ratio), round(30 * ratio)) if window.design.menus else (0, 0)
    if not low - SIZE_TOLERANCE <= menu <= high + SIZE_TOLERANCE:
        raise Failure(f"{window.design.name} is {geometry.height} pixels high: {menu} above the "
                      f"design's {height} for a menu bar")
    step(f"{window.design.name}: {geometry.width} x {geometry.height} at {dpi} dpi "
         f"(design {width} x {height}, menu bar {menu})")


def tab_to(screen, window, control_name, start):
    """Tab presses from the control `start` to `control_name`, in the design's tab order."""
    order = window.design.tab_order
    presses = (order.index(control_name) - order.index(start)) % len(order)
    if presses:
        screen.keys(*["Tab"] * presses)


def focused_window(screen):
    done = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True,
                          timeout=10, check=False)
    return int(done.stdout.strip()) if done.returncode == 0 else None


def first_convert_button(design):
    for name in design.tab_order:
        control = design.controls[name]
        if control.kind == "push_button" and control.caption.startswith("Convert"):
            return name
    raise Failure(f"{design.name} has no Convert button")


def open_by_keyboard(session, selection, option, focused):
    """From the selection window with the focus on the control `focused`: Tab to the option,
    Space opens it."""
    session.screen.activate(selection.id)
    tab_to(session.screen, selection, option, focused)
    session.screen.keys("space")
    caption = selection.design.controls[option].caption
    name = next(name for name, design in session.designs.windows.items()
                if design.caption == caption)
    return session.window(name)


def expect_tahoma_caption(session, window, control_name):
    """The control's caption is drawn in Wine's Tahoma, every letter of it."""
    caption = window.design.control(control_name).caption
    box = window.screen_box(control_name)
    screenshot.save(session.screen, box, session.screenshots / f"{session.name}-caption.png")
    image = screenshot.grab(session.screen, box)
    ink = font_check.caption_ink([[image.luminance(x, y) for x in range(image.width)]
                                  for y in range(image.height)])
    verdict, summary = font_check.judge(ink, caption)
    if verdict:
        raise Failure(f"the caption \"{caption}\": {verdict}")
    step(f"\"{caption}\" in Tahoma: {summary}")


def scenario_keyboard(session, dpi, face="Tahoma"):
    pin_dialog_font(face)
    wine("winecfg", "/v", "win10")
    session.start(dpi)
    selection = session.window("tarvelo", WINE_START_SECONDS)
    expect_designed_size(selection, dpi)
    session.shoot(selection, "selection")
    expect_tahoma_caption(session, selection, "inches")
    options = [name for name in selection.design.tab_order
               if selection.design.controls[name].kind == "option_button"
               and any(design.caption == selection.design.controls[name].caption
                       for design in session.designs.windows.values())]
    if len(options) != len(CONVERSIONS):
        raise Failure(f"the selection window opens {len(options)} converters: {options}")
    # The focus starts on Exit, and comes back to the option whose converter closed.
    focused = "butexit"
    for option in options:
        converter = open_by_keyboard(session, selection, option, focused)
        focused = option
        design = converter.design
        expect_designed_size(converter, dpi)
        value, result = CONVERSIONS[design.name]
        first_field = design.tab_order[0]
        fields = [name for name in design.tab_order if design.controls[name].kind == "text_field"]
        # The focus starts in the first field.
        session.screen.type_text(value)
        tab_to(session.screen, converter, first_convert_button(design), first_field)
        session.screen.keys("space")
        other = next(name for name in fields if name != first_field)
        converter.expect_field(other, result)
        step(f"{design.name}: {value} converted to {result}")
        if design.name == "Inch":
            session.shoot(converter, "inch")
            expect_warning_by_keyboard(session, converter, first_field)
        converter.click(next(name for name in design.tab_order
                             if design.controls[name].caption.lower() == "return to menu"))
        session.screen.wait_until_gone(converter.id)
    expect_about_through_help(session, selection, dpi)
    selection.click("butexit")
    session.program.expect_exit(WINE_EXIT_SECONDS)
    step("Exit: the program ended with status 0")


def expect_warning_by_keyboard(session, converter, field):
    design = converter.design
    converter.click(field)
    session.screen.keys("ctrl+a")
    session.screen.type_text("abc")
    converter.click(first_convert_button(design))
    message = session.screen.find_window("Tarvelo Error")
    session.shoot(DesignedWindow(session.screen, message, design), "warning")
    session.screen.keys("Return")
    session.screen.wait_until_gone(message)
    wait_for("the focus back on the converter",
             lambda: focused_window(session.screen) == converter.id)
    converter.expect_field(field, "abc")
    step("\"abc\" brought the warning; Enter dismissed it and the focus returned")


def expect_about_through_help(session, selection, dpi):
    """Alt opens the menu bar at File; Right moves to Help, Down opens it, Up reaches its last
    item, About."""
    session.screen.activate(selection.id)
    menu_index, item, count = selection.design.menu_item("help", "metabout")
    session.screen.keys("alt")
    session.screen.keys(*["Right"] * menu_index)
    session.screen.keys("Down")
    session.screen.keys(*["Down"] * item)
    session.screen.keys("Return")
    about = session.window("convabout")
    expect_designed_size(about, dpi)
    session.shoot(about, "about")
    session.screen.keys("Return")
    session.screen.wait_until_gone(about.id)
    step(f"About through Help (item {item + 1} of {count}), closed with Enter")


def scenario_theme(session, light, dpi):
    pin_dialog_font()
    wine("winecfg", "/v", "win11")
    set_dword(PERSONALIZE, "AppsUseLightTheme", light)
    session.start(dpi)
    if session.designs.style != "windows11":
        raise Failure(f"with Wine reporting Windows 11 Qt's style is {session.designs.style}")
    selection = session.window("tarvelo", WINE_START_SECONDS)
    client = selection.client_area()
    path = session.shoot(selection, f"theme-{'light' if light else 'dark'}")
    luminance = screenshot.median_luminance(screenshot.grab(session.screen, client))
    dark = luminance < 0.35
    if dark == bool(light) or 0.35 <= luminance <= 0.65:
        raise Failure(f"with AppsUseLightTheme {light} the background's luminance is "
                      f"{luminance:.2f} ({path.name})")
    selection.click("butexit")
    session.program.expect_exit(WINE_EXIT_SECONDS)
    step(f"AppsUseLightTheme {light}: background luminance {luminance:.2f}")


SCENARIOS = {
    "keyboard": lambda session, dpi, *face: scenario_keyboard(session, int(dpi), *face),
    "theme": lambda session, light, dpi: scenario_theme(session, int(light), int(dpi)),
}


def main():
    scenario, *parameters = sys.argv[1].split(":")
    program, harness, screenshots = sys.argv[2:5]
    session = Session(program, harness, screenshots, "-".join([scenario, *parameters]))
    try:
        SCENARIOS[scenario](session, *parameters)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        session.close()
    print(f"scenario {sys.argv[1]}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
