#!/usr/bin/python3
"""What the built Debian package holds and asks for: the program, its desktop entry, AppStream
metainfo, theme icons at every size and as SVG, the manual page and the copyright file; a
dependency on Qt's widgets and qt6-wayland recommended.

    package_contents.py DEB"""
import subprocess
import sys

APPLICATION_ID = "org.tarvelo.tarvelo"
EXPECTED = [
    "./usr/bin/tarvelo",
    f"./usr/share/applications/{APPLICATION_ID}.desktop",
    f"./usr/share/metainfo/{APPLICATION_ID}.metainfo.xml",
    f"./usr/share/icons/hicolor/scalable/apps/{APPLICATION_ID}.svg",
    "./usr/share/man/man1/tarvelo.1.gz",
    "./usr/share/doc/tarvelo/copyright",
] + [f"./usr/share/icons/hicolor/{size}x{size}/apps/{APPLICATION_ID}.png"
     for size in (16, 24, 32, 48, 64, 128, 256)]


def dpkg_deb(*arguments):
    return subprocess.run(["dpkg-deb", *arguments], capture_output=True, text=True,
                          check=True).stdout


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    deb = sys.argv[1]
    listing = dpkg_deb("-c", deb)
    print(listing, end="")
    paths = {line.split()[5] for line in listing.splitlines() if len(line.split()) > 5}
    problems = [f"the package lacks {path}" for path in EXPECTED if path not in paths]
    depends = dpkg_deb("-f", deb, "Depends").strip()
    if "libqt6widgets6" not in depends:
        problems.append(f"the package does not depend on Qt's widgets: {depends}")
    recommends = dpkg_deb("-f", deb, "Recommends").strip()
    if recommends != "qt6-wayland":
        problems.append(f"the package recommends \"{recommends}\", not qt6-wayland")
    for problem in problems:
        print(f"FAIL: {problem}", file=sys.stderr)
    print(f"Depends: {depends}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
