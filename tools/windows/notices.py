#!/usr/bin/python3
"""Writes the licences of everything the Windows folder holds into its licenses/ folder.

    notices.py LICENSES_FOLDER QT_PREFIX SOURCE_FILE_NAME

LICENSES_FOLDER sits in the folder that holds tarvelo.exe and its DLLs. QT_PREFIX is the Qt that
tools/windows/build-qt.sh built: its notices/ holds Qt's licence texts, Debian's copyright file
of qt6-base and the attribution records of the third-party code in Qt's source. The compiler's
run-time DLLs are traced to the Debian package that ships them, whose copyright file goes along.
SOURCE_FILE_NAME is the name of the Corresponding Source file that build.sh writes beside the zip.
"""
import json
import shutil
import subprocess
import sys
from pathlib import Path

COMPILER = "x86_64-w64-mingw32-g++-posix"

# Attribution records of code that the shipped Qt Core, Gui and Widgets do not compile in: other
# platforms, the modules left out (network, D-Bus) and Qt Test, which only the tests use.
NOT_SHIPPED = {
    "3rdparty-android",
    "3rdparty-gradle",
    "3rdparty-wasm",
    "3rdparty-xcb",
    "3rdparty-forkfd",
    "3rdparty-libpsl",
    "3rdparty-dbus-ifaces",
    "dbus",
    "plugins-platforms-cocoa",
    "testlib-3rdparty-catch2",
    "testlib-3rdparty-cycle",
    "testlib-3rdparty-linux",
    "testlib-3rdparty-valgrind",
}

# Qt's own licence as the Qt DLLs carry it: LGPL-3.0 and the GPL-3.0 whose terms it adds to.
QT_LICENCES = ["LGPL-3.0-only.txt", "GPL-3.0-only.txt"]

README = """\
The licences of Tarvelo and of what ships with it

LICENSE                     Tarvelo itself (MIT licence)
qt/                         Qt 6 (Qt6Core, Qt6Gui, Qt6Widgets and the plugins): LGPL-3.0
                            (LGPL-3.0-only.txt, with the GPL-3.0 it builds on), Debian's copyright
                            file of the qt6-base source (debian-copyright) and THIRD-PARTY.txt for
                            the code compiled into the Qt DLLs (FreeType, HarfBuzz, PCRE2, zlib,
                            libpng, libjpeg, md4c, double-conversion and others), whose licence
                            texts are in qt/LICENSES/
{runtime_lines}
The Qt DLLs are built from Debian's qt6-base source package {qt_version}, unchanged. Its
Corresponding Source, Debian's source package files with the exact configure options and the
toolchain file, is the file {source_file} published beside this program; the same source package
is also kept at https://snapshot.debian.org/package/qt6-base/{qt_version_url}/ . Under the LGPL you
may replace the Qt DLLs in this folder with your own build of them.
"""


def attribution_entries(folder):
    """Every record of the shipped attribution files, each a dictionary."""
    for path in sorted(folder.glob("*.json")):
        if path.stem in NOT_SHIPPED:
            continue
        # Some records break strings across lines, which only a lenient reader takes.
        records = json.loads(path.read_text(), strict=False)
        yield from records if isinstance(records, list) else [records]


def third_party_text(entries):
    lines = ["Third-party code compiled into the Qt DLLs, from the attribution records of Qt's",
             "source. Each licence text is in LICENSES/ under its identifier.", ""]
    for entry in entries:
        lines.append(f"{entry.get('Name', entry.get('Id'))} {entry.get('Version', '')}".rstrip())
        lines.append(f"  Licence: {entry.get('License', '')} ({entry.get('LicenseId', '')})")
        copyright_text = entry.get("Copyright", "")
        if isinstance(copyright_text, list):
            copyright_text = "\n".join(copyright_text)
        for line in copyright_text.splitlines():
            lines.append(f"  {line}")
        lines.append("")
    return "\n".join(lines)


def owning_package(path):
    found = subprocess.run(["dpkg", "-S", str(path)], capture_output=True, text=True, check=True)
    return found.stdout.split(":", 1)[0]


def runtime_packages(program_folder):
    """Debian package of each compiler run-time DLL in the folder: name -> [DLL names]."""
    packages = {}
    for dll in sorted(program_folder.glob("*.dll")):
        if dll.name.lower().startswith("qt6"):
            continue
        found = subprocess.run([COMPILER, f"-print-file-name={dll.name}"], capture_output=True,
                               text=True, check=True).stdout.strip()
        if not Path(found).is_absolute():
            raise SystemExit(f"{COMPILER} does not know {dll.name}")
        packages.setdefault(owning_package(Path(found).resolve()), []).append(dll.name)
    return packages


def main():
    licenses, qt_prefix, source_file = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3]
    program_folder = licenses.parent
    notices = qt_prefix / "notices"
    repository = Path(__file__).resolve().parents[2]
    if licenses.exists():
        shutil.rmtree(licenses)
    (licenses / "qt").mkdir(parents=True)
    shutil.copy(repository / "LICENSE", licenses / "LICENSE")

    for name in QT_LICENCES:
        shutil.copy(notices / "LICENSES" / name, licenses / "qt" / name)
    shutil.copy(notices / "debian-copyright", licenses / "qt" / "debian-copyright")
    entries = list(attribution_entries(notices / "attributions"))
    (licenses / "qt" / "THIRD-PARTY.txt").write_text(third_party_text(entries))
    wanted = {entry.get("LicenseId", "") for entry in entries}
    (licenses / "qt" / "LICENSES").mkdir()
    for text in sorted((notices / "LICENSES").glob("*.txt")):
        if any(text.stem in identifier for identifier in wanted):
            shutil.copy(text, licenses / "qt" / "LICENSES" / text.name)

    runtime_lines = []
    for package, dlls in runtime_packages(program_folder).items():
        shutil.copy(Path("/usr/share/doc") / package / "copyright",
                    licenses / f"{package}-copyright")
        runtime_lines.append(f"{package + '-copyright':27} {', '.join(dlls)}: Debian's copyright "
                             f"file of {package}")
    runtime_lines.append(" " * 28 + "(libstdc++ and libgcc: GPL-3.0 with the GCC Runtime Library")
    runtime_lines.append(" " * 28 + "Exception; winpthreads: the mingw-w64 project's terms)")

    qt_version = (notices / "version").read_text().strip()
    (licenses / "README.txt").write_text(README.format(
        runtime_lines="\n".join(runtime_lines), qt_version=qt_version,
        qt_version_url=qt_version.replace("+", "%2B"), source_file=source_file))
    return 0


if __name__ == "__main__":
    sys.exit(main())
