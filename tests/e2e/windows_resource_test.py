#!/usr/bin/python3
"""Compiles the generated Windows resource script with the MinGW resource compiler and reads the
result back: the VERSIONINFO must carry the version and names, and the icon both sizes at 16
colours.

    windows_resource_test.py RC_FILE C_COMPILER VERSION VERSION_TEXT PRODUCT_NAME"""
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SKIPPED = 77
WINDRES = "x86_64-w64-mingw32-windres"


def main():
    if len(sys.argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    rc_file, c_compiler, version, version_text, product_name = sys.argv[1:]
    if shutil.which(WINDRES) is None:
        print(f"SKIPPED: {WINDRES} is not installed (Debian package binutils-mingw-w64-x86-64)")
        return SKIPPED
    # windres runs the MinGW C compiler as its preprocessor; any C preprocessor will do, and the
    # script needs no Windows header.
    preprocessor = [f"--preprocessor={c_compiler}", "--preprocessor-arg=-E",
                    "--preprocessor-arg=-xc", "--preprocessor-arg=-DRC_INVOKED"]
    with tempfile.TemporaryDirectory() as work:
        work = Path(work)
        for command in ([WINDRES, *preprocessor, "-i", rc_file, "-o", work / "resources.o"],
                        [WINDRES, *preprocessor, "-i", rc_file, "-O", "res", "-o", work / "a.res"],
                        [WINDRES, "-i", work / "a.res", "-O", "rc", "-o", work / "back.rc"]):
            subprocess.run(command, check=True)
        decompiled = (work / "back.rc").read_text(errors="replace")
    binary_version = version.replace(".", ", ")
    expected = [
        f"FILEVERSION {binary_version}",
        f"PRODUCTVERSION {binary_version}",
        f"VALUE \"FileVersion\", \"{version_text}\"",
        f"VALUE \"ProductVersion\", \"{version_text}\"",
        f"VALUE \"ProductName\", \"{product_name}\"",
        f"VALUE \"InternalName\", \"{product_name}\"",
        # The group icon lists its images by width, height and colour count in octal, then planes
        # and bits per pixel: 16 x 16 and 32 x 32, each at 16 colours and 4 bits per pixel.
        '"\\020\\020\\020\\000", 1, 4',
        '"\\040\\040\\020\\000", 1, 4',
    ]
    missing = [text for text in expected if text not in decompiled]
    for text in missing:
        print(f"FAIL: the compiled resource lacks: {text}", file=sys.stderr)
    if missing:
        return 1
    print(f"the Windows resource compiles and carries version {version_text} and both icon sizes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
