#!/usr/bin/env bash
# Compiles the generated Windows resource script with the MinGW resource compiler and reads the
# result back: the VERSIONINFO must carry the version and names, and the icon both sizes at 16
# colours.
#
#   windows_resource_test.sh RC_FILE C_COMPILER VERSION VERSION_TEXT PRODUCT_NAME
set -euo pipefail
rc_file=$1 c_compiler=$2 version=$3 version_text=$4 product_name=$5
skipped=77

windres=x86_64-w64-mingw32-windres
if ! command -v "$windres" >/dev/null 2>&1; then
    echo "SKIPPED: $windres is not installed (Debian package binutils-mingw-w64-x86-64)"
    exit "$skipped"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# windres runs the MinGW C compiler as its preprocessor; any C preprocessor will do, and the
# script needs no Windows header.
preprocessor=("--preprocessor=$c_compiler" --preprocessor-arg=-E --preprocessor-arg=-xc
    --preprocessor-arg=-DRC_INVOKED)
"$windres" "${preprocessor[@]}" -i "$rc_file" -o "$work/tarvelo_resources.o"
"$windres" "${preprocessor[@]}" -i "$rc_file" -O res -o "$work/tarvelo.res"
"$windres" -i "$work/tarvelo.res" -O rc -o "$work/decompiled.rc"

failures=0
expect() {
    grep -qF -- "$1" "$work/decompiled.rc" || {
        echo "FAIL: the compiled resource lacks: $1" >&2
        failures=$((failures + 1))
    }
}
binary_version=${version//./, }
expect "FILEVERSION $binary_version"
expect "PRODUCTVERSION $binary_version"
expect "VALUE \"FileVersion\", \"$version_text\""
expect "VALUE \"ProductVersion\", \"$version_text\""
expect "VALUE \"ProductName\", \"$product_name\""
expect "VALUE \"InternalName\", \"$product_name\""
# The group icon lists its images by width, height and colour count in octal, then planes and
# bits per pixel: 16 x 16 and 32 x 32, each at 16 colours and 4 bits per pixel.
expect '"\020\020\020\000", 1, 4'
expect '"\040\040\020\000", 1, 4'

[ "$failures" -eq 0 ] || exit 1
echo "the Windows resource compiles and carries version $version_text and both icon sizes"
