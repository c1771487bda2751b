#!/usr/bin/env bash
# build.sh OUTDIR: builds Tarvelo for 64-bit Windows on Debian and writes into OUTDIR
#   tarvelo-<version>-windows-x86_64.zip   a folder with tarvelo.exe, every DLL it needs and the
#                                          licences of all it holds (licenses/)
#   tarvelo-<version>-setup.exe            its installer, made with NSIS
#   tarvelo-<version>-qt-source.tar        the Corresponding Source of the Qt DLLs shipped:
#                                          Debian's qt6-base source package and how it was built
# The three are the same, byte for byte, on every build of the same commit: the time stamps are
# SOURCE_DATE_EPOCH (by default the commit's time, or the changelog's outside a clone), no file
# holds the path of the clone or the cache, and entries go into the zip and the installer in a
# fixed order.
# It runs on Debian 13, directly or in a trixie root (tools/windows/trixie_root.sh). It installs
# what is missing, builds Qt for Windows once into a cache folder outside the clone
# (tools/windows/build-qt.sh), then cross-builds the program and its tests into build-windows/
# with the CMake preset windows-x86_64. The build runs the icon writer under Wine: in the
# caller's WINEPREFIX when one is set (the Windows test stage), else in a private prefix that is
# removed at the end.
set -euo pipefail
if [ $# -ne 1 ]; then
    echo "usage: $0 OUTDIR" >&2
    exit 2
fi
mkdir -p "$1"
outdir=$(cd "$1" && pwd)
cd "$(dirname "$0")/../.."
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    if git rev-parse --git-dir >/dev/null 2>&1; then
        SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
    else
        SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -STimestamp)
    fi
fi
export SOURCE_DATE_EPOCH
source tools/windows/trixie_root.sh
run_on_trixie tools/windows/build.sh "$outdir"
source tools/dependencies.sh
source tools/session/wine_session.sh
install_missing "${TARVELO_BUILD_PACKAGES[@]}" "${TARVELO_WINDOWS_BUILD_PACKAGES[@]}"

qt_prefix=$(tools/windows/build-qt.sh)
build=build-windows

if [ -z "${WINEPREFIX:-}" ]; then
    # The icon writer opens no window: keep Wine away from the user's display.
    unset DISPLAY WAYLAND_DISPLAY
    trap end_wine_session EXIT
    start_wine_session
fi

# A build folder made against another Qt (an older cache entry) is configured afresh.
fresh=()
if [ -f "$build/CMakeCache.txt" ] && ! grep -qxF "CMAKE_PREFIX_PATH:UNINITIALIZED=$qt_prefix" \
    "$build/CMakeCache.txt"; then
    fresh=(--fresh)
fi
cmake --preset windows-x86_64 "${fresh[@]}" -DCMAKE_PREFIX_PATH="$qt_prefix"
cmake --build --preset windows-x86_64 -j "${TARVELO_JOBS:-$(nproc)}"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=tarvelo-$version-windows-x86_64
stage=$build/package
rm -rf "$stage"
cmake --install "$build" --component windows --prefix "$stage/$name"
qt_source=$outdir/tarvelo-$version-qt-source.tar
/usr/bin/python3 tools/windows/notices.py "$stage/$name/licenses" "$qt_prefix" \
    "$(basename "$qt_source")" "$version"

# The Corresponding Source of the Qt DLLs, as Debian publishes it, with the recipe that built
# them.
rm -f "$qt_source"
/usr/bin/python3 tools/windows/qt_source.py "$qt_prefix" "$qt_source" "$SOURCE_DATE_EPOCH"

# The zip: the folder itself, so that unpacking it anywhere gives one folder.
zip_file=$outdir/$name.zip
rm -f "$zip_file"
/usr/bin/python3 tools/windows/write_zip.py "$stage/$name" "$zip_file" "$SOURCE_DATE_EPOCH"

uninstall_list=$stage/uninstall_list.nsh
install_list=$stage/install_list.nsh
/usr/bin/python3 tools/windows/uninstall_list.py "$stage/$name" "$uninstall_list" "$install_list"
setup_file=$outdir/tarvelo-$version-setup.exe
makensis -V2 -NOCD -DFOLDER="$stage/$name" -DUNINSTALL_LIST="$uninstall_list" \
    -DINSTALL_LIST="$install_list" -DOUTFILE="$setup_file" "$build/tarvelo.nsi"

echo "build.sh: wrote $zip_file"
echo "build.sh: wrote $setup_file"
echo "build.sh: wrote $qt_source"
