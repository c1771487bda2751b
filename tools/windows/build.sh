#!/usr/bin/env bash
# build.sh OUTDIR: builds Tarvelo for 64-bit Windows on this Debian machine and writes into OUTDIR
#   tarvelo-<version>-windows-x86_64.zip   a folder with tarvelo.exe and every DLL it needs
#   tarvelo-<version>-setup.exe            its installer, made with NSIS
# It installs what is missing, builds Qt for Windows once into a cache folder outside the clone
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
source tools/dependencies.sh
source tools/windows/wine_session.sh
install_missing "${TARVELO_BUILD_PACKAGES[@]}" "${TARVELO_WINDOWS_BUILD_PACKAGES[@]}"

qt_prefix=$(tools/windows/build-qt.sh)
build=build-windows

if [ -z "${WINEPREFIX:-}" ]; then
    # The icon writer opens no window: keep Wine away from the user's display.
    unset DISPLAY WAYLAND_DISPLAY
    trap end_wine_session EXIT
    start_wine_session
fi

cmake --preset windows-x86_64 -DCMAKE_PREFIX_PATH="$qt_prefix"
cmake --build --preset windows-x86_64 -j "${TARVELO_JOBS:-$(nproc)}"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=tarvelo-$version-windows-x86_64
stage=$build/package
rm -rf "$stage"
cmake --install "$build" --component windows --prefix "$stage/$name"

# The zip: the folder itself, so that unpacking it anywhere gives one folder.
zip_file=$outdir/$name.zip
rm -f "$zip_file"
(cd "$stage" && zip -q -r -X "$zip_file" "$name")

# The installer removes, on uninstall, what it installed: a Delete line per file and an RMDir line
# per folder, deepest first.
uninstall_list=$stage/uninstall_list.nsh
{
    (cd "$stage/$name" && find . -type f | sort) |
        sed 's|^\./||; s|/|\\|g; s|.*|    Delete "$INSTDIR\\&"|'
    (cd "$stage/$name" && find . -mindepth 1 -type d | sort -r) |
        sed 's|^\./||; s|/|\\|g; s|.*|    RMDir "$INSTDIR\\&"|'
} >"$uninstall_list"
setup_file=$outdir/tarvelo-$version-setup.exe
makensis -V2 -NOCD -DFOLDER="$stage/$name" -DUNINSTALL_LIST="$uninstall_list" \
    -DOUTFILE="$setup_file" "$build/tarvelo.nsi"

echo "build.sh: wrote $zip_file"
echo "build.sh: wrote $setup_file"
