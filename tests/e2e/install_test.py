#!/usr/bin/python3
"""Installs the build into a fresh prefix and checks what a desktop finds there: the program,
its desktop entry and AppStream metainfo (both validated), the theme icons at every size and as
SVG, the manual page (formatted without a warning), and the version record inside the installed
executable.

    install_test.py BUILD_DIR APPLICATION_ID VERSION VERSION_TEXT PRODUCT_NAME"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from driver.checks import SKIPPED, report  # noqa: E402

ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def run(*command, **settings):
    """(status, standard output and error together) of the command."""
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                          errors="replace", check=False, **settings)
    return done.returncode, done.stdout


def png_size(path):
    """"WIDTHxHEIGHT" of a PNG file: its 8-byte signature, then the IHDR chunk, whose data
    begins with the width and the height as 4-byte big-endian numbers at offsets 16 and 20."""
    head = path.read_bytes()[:24]
    if len(head) < 24 or head[1:4] != b"PNG":
        return "not a PNG file"
    return "{}x{}".format(*struct.unpack(">II", head[16:24]))


def version_note(program):
    """The key=value texts of the executable's .note.tarvelo.version (readelf shows the note's
    owner, then its description as hex bytes of NUL-terminated texts), with the owner; None
    when there is no such note."""
    _, notes = run("readelf", "-n", str(program))
    section = re.search(r"^Displaying notes found in: \.note\.tarvelo\.version\n(.*?)(?=^Displaying"
                        r" notes|\Z)", notes, re.MULTILINE | re.DOTALL)
    if section is None:
        return None
    owner = re.search(r"^\s+(\S+)\s+0x", section.group(1), re.MULTILINE)
    data = "".join(re.findall(r"description data: (.*)", section.group(1))).split()
    fields = bytes(int(byte, 16) for byte in data).decode("utf-8", "replace").split("\0")
    return (owner.group(1) if owner else None), [field for field in fields if field]


# What a user types into the desktop's search to find a converter: every unit of the eight
# pairs, and the short forms typed most.
SEARCHED_UNITS = ("inches", "centimeters", "yards", "meters", "miles", "kilometers", "celsius",
                  "fahrenheit", "gallons", "liters", "ounces", "grams", "pounds", "kilograms",
                  "tons", "metric tons", "cm", "km", "kg")


def check(prefix, application_id, version, version_text, product_name):
    """The faults found in the installed prefix, as sentences."""
    faults = []
    program = prefix / "bin" / "tarvelo"
    if not os.access(program, os.X_OK):
        faults.append("bin/tarvelo is missing or not executable")

    entry = prefix / "share" / "applications" / f"{application_id}.desktop"
    if entry.is_file():
        status, output = run("desktop-file-validate", str(entry))
        if status != 0:
            faults.append(f"desktop-file-validate rejects {entry}: {output}")
        lines = entry.read_text().splitlines()
        for line in (f"Name={product_name}", "Exec=tarvelo", f"Icon={application_id}",
                     "Type=Application"):
            if line not in lines:
                faults.append(f"the desktop entry lacks the line {line}")
        keywords = next((line.removeprefix("Keywords=").split(";") for line in lines
                         if line.startswith("Keywords=")), [])
        for unit in SEARCHED_UNITS:
            if unit not in keywords:
                faults.append(f"the desktop entry's Keywords do not name {unit}")
    else:
        faults.append(f"no desktop entry at share/applications/{application_id}.desktop")

    metainfo = prefix / "share" / "metainfo" / f"{application_id}.metainfo.xml"
    if metainfo.is_file():
        if shutil.which("appstreamcli"):
            # Judged by its status and its error and warning lines: the tick it prints on
            # success is a "?" outside a UTF-8 locale, and informational remarks (such as
            # AppStream 0.16's on the newer <developer> tag) are no fault.
            status, output = run("appstreamcli", "validate", "--pedantic", "--no-net",
                                 str(metainfo))
            if status != 0:
                faults.append(f"appstreamcli rejects {metainfo}: {output}")
            elif re.search(r"^[EW]:", output, re.MULTILINE):
                faults.append(f"appstreamcli has errors or warnings on {metainfo}: {output}")
        else:
            print("NOTE: appstreamcli is not installed (Debian package appstream): metainfo not "
                  "validated")
        text = metainfo.read_text()
        if f'<release version="{version}"' not in text:
            faults.append(f"the metainfo has no release {version}")
        if f'<launchable type="desktop-id">{application_id}.desktop</launchable>' not in text:
            faults.append(f"the metainfo does not launch {application_id}.desktop")
    else:
        faults.append(f"no metainfo at share/metainfo/{application_id}.metainfo.xml")

    icons = prefix / "share" / "icons" / "hicolor"
    for size in (f"{side}x{side}" for side in ICON_SIZES):
        icon = icons / size / "apps" / f"{application_id}.png"
        if not icon.is_file():
            faults.append(f"no icon at share/icons/hicolor/{size}/apps/{application_id}.png")
        elif png_size(icon) != size:
            faults.append(f"{size}/apps/{application_id}.png is {png_size(icon)}")
    scalable = icons / "scalable" / "apps" / f"{application_id}.svg"
    if not scalable.is_file() or "<svg" not in scalable.read_text(errors="replace"):
        faults.append(f"no SVG icon at share/icons/hicolor/scalable/apps/{application_id}.svg")

    manual = prefix / "share" / "man" / "man1" / "tarvelo.1"
    if not manual.is_file():
        faults.append("no manual page at share/man/man1/tarvelo.1")
    elif shutil.which("man"):
        if not re.search(rf'^\.TH TARVELO 1 .*"Tarvelo {re.escape(version)}"', manual.read_text(),
                         re.MULTILINE):
            faults.append(f"the manual page is not of version {version}")
        done = subprocess.run(["man", "--warnings", "-l", str(manual)], capture_output=True,
                              text=True, env={**os.environ, "LC_ALL": "C.UTF-8", "MANWIDTH": "80"},
                              check=False)
        if done.stderr.strip():
            faults.append(f"man --warnings on tarvelo.1: {done.stderr.strip()}")
    else:
        print("NOTE: man is not installed (Debian package man-db): the manual page is not "
              "formatted")

    if os.access(program, os.X_OK):
        note = version_note(program)
        if note is None:
            faults.append("readelf -n shows no section .note.tarvelo.version")
        else:
            owner, fields = note
            if owner != product_name:
                faults.append(f"the version note's owner is not {product_name}")
            for field in (f"FileVersion={version}", f"ProductVersion={version}",
                          f"VersionText={version_text}", f"ProductName={product_name}",
                          f"InternalName={product_name}"):
                if field not in fields:
                    faults.append(f"the version note lacks {field} (it holds: {' '.join(fields)})")
    return faults


def main():
    if len(sys.argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    build_dir, application_id, version, version_text, product_name = sys.argv[1:]
    # A missing checker skips the test (ctest's SKIP_RETURN_CODE) instead of failing it.
    for tool, package in (("readelf", "binutils"), ("desktop-file-validate", "desktop-file-utils")):
        if shutil.which(tool) is None:
            print(f"SKIP: {tool} is not installed (Debian package {package}; "
                  "tools/dependencies.sh lists it)", file=sys.stderr)
            return SKIPPED
    with tempfile.TemporaryDirectory() as prefix:
        subprocess.run(["cmake", "--install", build_dir, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        faults = check(Path(prefix), application_id, version, version_text, product_name)
    return report(faults, "install layout, desktop files, icons, manual page and version record: "
                  "all correct")


if __name__ == "__main__":
    sys.exit(main())
