#!/usr/bin/python3
"""Writes the licences of everything the Windows folder holds into its licenses/ folder.

    notices.py LICENSES_FOLDER QT_PREFIX SOURCE_FILE_NAME VERSION

LICENSES_FOLDER sits in the folder that holds tarvelo.exe and its DLLs. QT_PREFIX is the Qt that
tools/windows/build-qt.sh built: its notices/ holds Qt's licence texts, Debian's copyright file
of qt6-base and the attribution records of the third-party code in Qt's source, each with the
licence files it names. The compiler's run-time DLLs are traced to the Debian package that ships
them, whose copyright file goes along. SOURCE_FILE_NAME is the name of the Corresponding Source
file that build.sh writes beside the zip; VERSION is Tarvelo's.

Besides the licences it writes VERSIONS.txt, every library the folder holds with its version, so
that a security advisory can be matched against a release.
"""
import json
import re
import shutil
import subprocess
import sys
import textwrap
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

# The right column of README.txt: where it starts and how wide it is.
COLUMN = 28
WIDTH = 96

README = """\
The licences of Tarvelo and of what ships with it

{entries}

VERSIONS.txt lists every library in this folder with its version.

The Qt DLLs are built from Debian's qt6-base source package {qt_version}, unchanged. Its
Corresponding Source, Debian's source package files with the complete recipe that built the
DLLs (README.txt in it: unpacking, host Qt, configure options, stripping) and the toolchain file,
is the file {source_file}, published beside this program. The same source package is also kept
at https://snapshot.debian.org/package/qt6-base/{qt_version_url}/ .

Written offer. For three years from the release of Tarvelo {version}, and for as long as it is
offered for download, the Tarvelo developers give anyone who has received this program the
Corresponding Source of the Qt DLLs above, as {source_file}, on request to
developers@tarvelo.org, for no more than the cost of carrying it out. This offer travels with
the program: whoever passes it on may pass this file on with it.

Under the LGPL you may replace the Qt DLLs in this folder with your own build of them.
"""

VERSIONS = """\
What this folder holds, with versions

{rows}

Compiled into the Qt DLLs and plugins, from {source_of_list}:

{bundled}
"""


def wrap_paragraphs(text):
    """Each paragraph of plain text filled to WIDTH; the column entries stay as they are."""
    paragraphs = []
    for paragraph in text.split("\n\n"):
        if paragraph.startswith(" ") or "  " in paragraph.splitlines()[0]:
            paragraphs.append(paragraph)
        else:
            paragraphs.append(textwrap.fill(" ".join(paragraph.split()), WIDTH,
                                            break_long_words=False, break_on_hyphens=False))
    return "\n\n".join(paragraphs).rstrip("\n") + "\n"


def column_entry(name, text):
    """One entry of README.txt: the name, then its description in the right column."""
    lines = textwrap.wrap(text, WIDTH - COLUMN, break_long_words=False, break_on_hyphens=False)
    first = f"{name:{COLUMN - 1}} {lines[0]}" if len(name) < COLUMN else f"{name}\n{' ' * COLUMN}{lines[0]}"
    return "\n".join([first] + [" " * COLUMN + line for line in lines[1:]])


def attribution_records(folder):
    """Every shipped record, with the name of its file (without .json): (name, entry)."""
    for path in sorted(folder.glob("*.json")):
        if path.stem in NOT_SHIPPED:
            continue
        # Some records break strings across lines, which only a lenient reader takes.
        records = json.loads(path.read_text(), strict=False)
        for entry in records if isinstance(records, list) else [records]:
            yield path.stem, entry


def licence_files(entry):
    return [Path(name).name for name in
            entry.get("LicenseFiles", [entry["LicenseFile"]] if "LicenseFile" in entry else [])]


def third_party_text(records):
    lines = ["Third-party code compiled into the Qt DLLs, from the attribution records of Qt's",
             "source. Each licence text is in LICENSES/ under its identifier, and the record's own",
             "licence files are in records/.", ""]
    for record, entry in records:
        lines.append(f"{entry.get('Name', entry.get('Id'))} {entry.get('Version', '')}".rstrip())
        lines.append(f"  Licence: {entry.get('License', '')} ({entry.get('LicenseId', '')})")
        for name in licence_files(entry):
            lines.append(f"  Licence file: records/{record}/{name}")
        copyright_text = entry.get("Copyright", "")
        if isinstance(copyright_text, list):
            copyright_text = "\n".join(copyright_text)
        for line in copyright_text.splitlines():
            lines.append(f"  {line}")
        lines.append("")
    return "\n".join(lines)


# The shipped files as Qt's bill of materials names what they are built from.
SHIPPED_TARGETS = {
    "qt-module-Core": "Qt6Core.dll",
    "qt-module-Gui": "Qt6Gui.dll",
    "qt-module-Widgets": "Qt6Widgets.dll",
    "qt-plugin-QWindowsIntegrationPlugin": "platforms/qwindows.dll",
    "qt-plugin-QModernWindowsStylePlugin": "styles/qmodernwindowsstyle.dll",
}
SPDX_PREFIX = "SPDXRef-Package-qtbase-"


def sbom_packages(text):
    """The packages of an SPDX tag-value document (SPDXID -> fields) and its DEPENDS_ON edges."""
    packages, depends, current = {}, {}, None
    comment = False
    for line in text.splitlines():
        if line.startswith("PackageName: "):
            current = {"name": line.split(": ", 1)[1]}
        elif line.startswith("SPDXID: ") and current is not None and "id" not in current:
            current["id"] = line.split(": ", 1)[1]
            packages[current["id"]] = current
        elif line.startswith("PackageVersion: ") and current is not None:
            current["version"] = line.split(": ", 1)[1]
        elif line.startswith("PackageComment: <text>"):
            comment = True
        elif comment and line.strip().startswith("Name: ") and current is not None:
            current["title"] = line.strip()[len("Name: "):]
        elif comment and "</text>" in line:
            comment = False
        elif line.startswith("Relationship: ") and " DEPENDS_ON " in line:
            source, target = line[len("Relationship: "):].split(" DEPENDS_ON ")
            depends.setdefault(source.strip(), []).append(target.strip())
    return packages, depends


def bundled_from_sbom(text):
    """Every third-party package compiled into a shipped file: (title, version, shipped files).
    DEPENDS_ON is followed from each shipped module or plugin through the bundled libraries it
    links in, but not into other Qt modules, which are DLLs of their own (or, like Platform,
    carry no code)."""
    packages, depends = sbom_packages(text)
    found = {}
    for target, shipped in SHIPPED_TARGETS.items():
        start = SPDX_PREFIX + target
        seen, pending = set(), [start]
        while pending:
            node = pending.pop()
            if node in seen:
                continue
            seen.add(node)
            if node == start or "-qt-module-" not in node and "-qt-plugin-" not in node:
                pending += depends.get(node, [])
        for node in seen:
            package = packages.get(node)
            # Bundled code only: system-3rdparty are the compiler's and Windows' own libraries.
            if package and "3rdparty" in node and "system-3rdparty" not in node:
                key = (package.get("title", package["name"]), package.get("version", ""))
                found.setdefault(key, set()).add(shipped)
    rows = [(title, version, ", ".join(sorted(shipped)))
            for (title, version), shipped in found.items()]
    return sorted(rows, key=lambda row: (row[0].lower(), row[1]))


def write_sbom(source, target, cache_folder):
    """Qt's bill of materials, without the path of the folder Qt was built in, which its
    comments name and which would tell nothing but where the cache was."""
    build_folder = re.compile(re.escape(str(cache_folder)) + r"/\.qt-work\.[^/]+/package/")
    target.mkdir(parents=True)
    for path in sorted(source.iterdir()):
        (target / path.name).write_text(build_folder.sub("", path.read_text()))


def package_version(package):
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], capture_output=True,
                          text=True, check=True).stdout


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
    licenses, qt_prefix, source_file, version = (Path(sys.argv[1]), Path(sys.argv[2]),
                                                 sys.argv[3], sys.argv[4])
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
    records = list(attribution_records(notices / "attributions"))
    (licenses / "qt" / "THIRD-PARTY.txt").write_text(third_party_text(records))
    for record, entry in records:
        for name in licence_files(entry):
            found = notices / "attributions" / record / name
            if not found.is_file():
                raise SystemExit(f"notices.py: the licence file {name} of {record} is missing")
            (licenses / "qt" / "records" / record).mkdir(parents=True, exist_ok=True)
            shutil.copy(found, licenses / "qt" / "records" / record / name)
    wanted = {entry.get("LicenseId", "") for _, entry in records}
    (licenses / "qt" / "LICENSES").mkdir()
    for text in sorted((notices / "LICENSES").glob("*.txt")):
        if any(text.stem in identifier for identifier in wanted):
            shutil.copy(text, licenses / "qt" / "LICENSES" / text.name)
    if (notices / "sbom").is_dir():
        write_sbom(notices / "sbom", licenses / "qt" / "sbom", qt_prefix.parent)

    qt_version = (notices / "version").read_text().strip()
    entries = [
        column_entry("LICENSE", "Tarvelo itself (MIT licence)"),
        column_entry("VERSIONS.txt", "every library in this folder, with its version"),
        column_entry("qt/", "Qt 6 (Qt6Core, Qt6Gui, Qt6Widgets and the plugins): LGPL-3.0 "
                     "(LGPL-3.0-only.txt, with the GPL-3.0 it builds on), Debian's copyright file "
                     "of the qt6-base source (debian-copyright) and THIRD-PARTY.txt for the code "
                     "compiled into the Qt DLLs (FreeType, HarfBuzz, PCRE2, zlib, libpng, md4c, "
                     "double-conversion and others), whose licence texts are in qt/LICENSES/ and "
                     "qt/records/" + (", and Qt's own bill of materials in qt/sbom/"
                                      if (notices / "sbom").is_dir() else "")),
    ]
    rows = [column_entry("tarvelo.exe", f"Tarvelo {version}"),
            column_entry("Qt6*.dll, platforms/, styles/",
                         f"Qt {qt_version.split('+')[0]}, from Debian's qt6-base {qt_version}")]
    for package, dlls in runtime_packages(program_folder).items():
        shutil.copy(Path("/usr/share/doc") / package / "copyright",
                    licenses / f"{package}-copyright")
        entries.append(column_entry(f"{package}-copyright",
                                    f"{', '.join(dlls)}: Debian's copyright file of {package}"))
        rows.append(column_entry(", ".join(dlls),
                                 f"Debian's {package} {package_version(package)}"))
    entries.append(column_entry("", "(libstdc++ and libgcc: GPL-3.0 with the GCC Runtime Library "
                                    "Exception; winpthreads: the mingw-w64 project's terms)"))
    sboms = sorted((notices / "sbom").glob("*.spdx")) if (notices / "sbom").is_dir() else []
    if sboms:
        bundled = bundled_from_sbom(sboms[0].read_text())
        source_of_list = "Qt's bill of materials of this build (qt/sbom/)"
    else:
        bundled = sorted({(str(entry.get("Name", entry.get("Id"))), str(entry.get("Version", "")),
                           "the Qt DLLs") for _, entry in records}, key=lambda row: row[0].lower())
        source_of_list = "the attribution records of Qt's source (qt/THIRD-PARTY.txt)"
    (licenses / "VERSIONS.txt").write_text(VERSIONS.format(
        rows="\n".join(rows), source_of_list=source_of_list,
        bundled="\n".join(column_entry(name, f"{version_text or '(no version recorded)'}, in "
                                              f"{shipped}")
                          for name, version_text, shipped in bundled)))

    text = README.format(
        entries="\n".join(entries), qt_version=qt_version,
        qt_version_url=qt_version.replace("+", "%2B"), source_file=source_file, version=version)
    (licenses / "README.txt").write_text(wrap_paragraphs(text))
    return 0


if __name__ == "__main__":
    sys.exit(main())
