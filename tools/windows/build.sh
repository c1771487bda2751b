#!/usr/bin/env bash
# build.sh OUTDIR: builds Tarvelo for 64-bit Windows on Debian and writes into OUTDIR
#   tarvelo-<version>-windows-x86_64.zip   a folder with tarvelo.exe, every DLL it needs and the
#                                          licences of all it holds (licenses/)
#   tarvelo-<version>-setup.exe            its installer, made with NSIS
#   tarvelo-<version>-qt-source.tar        the Corresponding Source of the Qt DLLs shipped:
#                                          Debian's qt6-base source package and how it was built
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
/usr/bin/python3 tools/windows/notices.py "$stage/$name/licenses" "$qt_prefix" "$(basename "$qt_source")"

# The Corresponding Source of the Qt DLLs, as Debian publishes it, with the settings that built
# them.
rm -f "$qt_source"
tar -C "$qt_prefix" -cf "$qt_source" source-package

# The zip: the folder itself, so that unpacking it anywhere gives one folder.
zip_file=$outdir/$name.zip
rm -f "$zip_file"
(cd "$stage" && zip -q -r -X "$zip_file" "$name")

uninstall_list=$stage/uninstall_list.nsh
/usr/bin/python3 tools/windows/uninstall_list.py "$stage/$name" "$uninstall_list"
setup_file=$outdir/tarvelo-$version-setup.exe
makensis -V2 -NOCD -DFOLDER="$stage/$name" -DUNINSTALL_LIST="$uninstall_list" \
    -DOUTFILE="$setup_file" "$build/tarvelo.nsi"

echo "build.sh: wrote $zip_file"
echo "build.sh: wrote $setup_file"
echo "build.sh: wrote $qt_source"
