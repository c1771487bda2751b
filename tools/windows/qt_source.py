#!/usr/bin/python3
"""Writes the Corresponding Source of the Qt DLLs that the Windows package ships:

    qt_source.py QT_PREFIX TAR_FILE SOURCE_DATE_EPOCH

a tar of one folder with Debian's qt6-base source package files (.dsc, .orig.tar.xz,
.debian.tar.xz), the toolchain file and README.txt, the recipe that built the DLLs from them,
taken from what tools/windows/build-qt.sh recorded in QT_PREFIX/recipe. SOURCE_DATE_EPOCH is the
release's, which stripping writes into the DLLs. The tar is the same on
every run: its entries are sorted and carry the time of the source package's changelog entry,
owner 0 and fixed modes.
"""
import io
import sys
import tarfile
from pathlib import Path

# The DLLs taken from the Qt build, as the package lays them out.
SHIPPED = [
    ("bin/Qt6Core.dll", "Qt6Core.dll"),
    ("bin/Qt6Gui.dll", "Qt6Gui.dll"),
    ("bin/Qt6Widgets.dll", "Qt6Widgets.dll"),
    ("plugins/platforms/qwindows.dll", "platforms/qwindows.dll"),
    ("plugins/styles/qmodernwindowsstyle.dll", "styles/qmodernwindowsstyle.dll"),
]

RECIPE = """\
The Qt DLLs of Tarvelo for Windows, and how to build them again

This folder holds Debian's qt6-base source package {qt_version} and the toolchain file
mingw-w64-x86_64.cmake. The DLLs are built from it, unchanged, as follows.

1. On Debian 13 ("trixie"), 64-bit PC, install:
       qt6-base-dev={qt_version} qt6-base-dev-tools={qt_version}
           (the host Qt: its moc, rcc and uic run during the build, and must be this version)
       g++-mingw-w64-x86-64-posix={compiler_package}
       binutils-mingw-w64-x86-64={binutils_package}
       cmake ninja-build dpkg-dev
2. Copy this folder's files into an empty folder, DIR below, and unpack the source there, which
   also applies Debian's patches:
       cd DIR && dpkg-source -x {dsc}
3. In DIR, configure, build and install into a folder of your choice, PREFIX below.
   SOURCE_DATE_EPOCH is the time of the package's changelog entry; the linker writes it as the
   DLLs' time stamps. -ffile-prefix-map keeps DIR's path out of the DLLs.
       export SOURCE_DATE_EPOCH={source_date_epoch}
       cmake -S {source_folder} -B build -G Ninja -Wno-dev \\
           -DCMAKE_TOOLCHAIN_FILE=DIR/mingw-w64-x86_64.cmake -DCMAKE_INSTALL_PREFIX=PREFIX \\
{settings}
       cmake --build build
       cmake --install build
   (@DIR@ in the settings stands for DIR, the folder's absolute path, without a trailing slash.)
4. Strip each of the shipped files, which the package carries stripped; strip writes
   SOURCE_DATE_EPOCH, here the release's, into each PE header as its time stamp:
       SOURCE_DATE_EPOCH={release_epoch} x86_64-w64-mingw32-strip --strip-unneeded FILE
{shipped}
"""


def recipe(prefix, release_epoch):
    recorded = prefix / "recipe"
    read = lambda name: (recorded / name).read_text().strip()
    qt_version = read("host-qt")
    dsc = next(path.name for path in (prefix / "source-package").glob("*.dsc"))
    settings = [line for line in read("settings").splitlines() if line]
    return RECIPE.format(
        qt_version=qt_version,
        compiler_package=read("compiler-package"),
        binutils_package=read("binutils-package"),
        dsc=dsc,
        source_date_epoch=read("source-date-epoch"),
        release_epoch=release_epoch,
        source_folder="qt6-base-" + qt_version.split("-")[0],
        settings=" \\\n".join(f"           '{setting}'" for setting in settings),
        shipped="\n".join(f"       PREFIX/{built:40} shipped as {name}" for built, name in SHIPPED),
    ), int(read("source-date-epoch"))


def main():
    prefix, tar_file, release_epoch = Path(sys.argv[1]), Path(sys.argv[2]), int(sys.argv[3])
    text, time_stamp = recipe(prefix, release_epoch)
    folder = tar_file.name.removesuffix(".tar")
    files = sorted((prefix / "source-package").iterdir()) + [
        prefix / "recipe" / "mingw-w64-x86_64.cmake"]

    def entry(name, size, mode):
        info = tarfile.TarInfo(f"{folder}/{name}" if name else folder)
        info.size, info.mode, info.mtime = size, mode, time_stamp
        info.uid = info.gid = 0
        info.uname = info.gname = ""
        return info

    with tarfile.open(tar_file, "w", format=tarfile.GNU_FORMAT) as tar:
        directory = entry("", 0, 0o755)
        directory.type = tarfile.DIRTYPE
        tar.addfile(directory)
        members = [(path.name, path.read_bytes()) for path in files]
        members.append(("README.txt", text.encode()))
        for name, data in sorted(members):
            tar.addfile(entry(name, len(data), 0o644), io.BytesIO(data))
    return 0


if __name__ == "__main__":
    sys.exit(main())
