#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop finds there: the program, its
# desktop entry and AppStream metainfo (both validated), the theme icons at every size and as
# SVG, the manual page (formatted without a warning), and the version record inside the installed
# executable.
#
#   install_test.sh BUILD_DIR APPLICATION_ID VERSION VERSION_TEXT PRODUCT_NAME
set -euo pipefail
build_dir=$1 application_id=$2 version=$3 version_text=$4 product_name=$5

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# A missing checker skips the test (status 77, ctest's SKIP_RETURN_CODE) instead of failing it.
require_tool() {
    command -v "$1" >/dev/null 2>&1 || {
        echo "SKIP: $1 is not installed (Debian package $2; tools/dependencies.sh lists it)" >&2
        exit 77
    }
}
require_tool readelf binutils
require_tool desktop-file-validate desktop-file-utils

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

[ -x "$prefix/bin/tarvelo" ] || fail "bin/tarvelo is missing or not executable"

desktop_entry=$prefix/share/applications/$application_id.desktop
if [ -f "$desktop_entry" ]; then
    desktop-file-validate "$desktop_entry" || fail "desktop-file-validate rejects $desktop_entry"
    for line in "Name=$product_name" "Exec=tarvelo" "Icon=$application_id" "Type=Application"; do
        grep -qx "$line" "$desktop_entry" || fail "the desktop entry lacks the line $line"
    done
else
    fail "no desktop entry at share/applications/$application_id.desktop"
fi

metainfo=$prefix/share/metainfo/$application_id.metainfo.xml
if [ -f "$metainfo" ]; then
    if command -v appstreamcli >/dev/null 2>&1; then
        # Judged by its status and its error and warning lines: the tick it prints on success
        # is a "?" outside a UTF-8 locale, and informational remarks (such as AppStream 0.16's
        # on the newer <developer> tag) are no fault.
        validation=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) ||
            fail "appstreamcli rejects $metainfo: $validation"
        ! grep -q '^[EW]:' <<<"$validation" ||
            fail "appstreamcli has errors or warnings on $metainfo: $validation"
    else
        echo "NOTE: appstreamcli is not installed (Debian package appstream): metainfo not validated"
    fi
    grep -q "<release version=\"$version\"" "$metainfo" ||
        fail "the metainfo has no release $version"
    grep -q "<launchable type=\"desktop-id\">$application_id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $application_id.desktop"
else
    fail "no metainfo at share/metainfo/$application_id.metainfo.xml"
fi

# A PNG file starts with its 8-byte signature and the IHDR chunk, whose data begins with the
# width and the height as 4-byte big-endian numbers at offsets 16 and 20.
png_size() {
    local bytes
    read -r -a bytes <<<"$(od -An -v -tu1 -N24 "$1" | tr "\n" " ")"
    [ "${#bytes[@]}" -eq 24 ] && [ "${bytes[1]}${bytes[2]}${bytes[3]}" = "807871" ] || return 1
    echo "$(((bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19]))x$(((bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23]))"
}
for size in 16x16 24x24 32x32 48x48 64x64 128x128 256x256; do
    icon=$prefix/share/icons/hicolor/$size/apps/$application_id.png
    if [ -f "$icon" ]; then
        actual=$(png_size "$icon") || actual="not a PNG file"
        [ "$actual" = "$size" ] || fail "$size/apps/$application_id.png is $actual"
    else
        fail "no icon at share/icons/hicolor/$size/apps/$application_id.png"
    fi
done
scalable=$prefix/share/icons/hicolor/scalable/apps/$application_id.svg
grep -q '<svg' "$scalable" 2>/dev/null || fail "no SVG icon at share/icons/hicolor/scalable/apps/$application_id.svg"

manual=$prefix/share/man/man1/tarvelo.1
if [ ! -f "$manual" ]; then
    fail "no manual page at share/man/man1/tarvelo.1"
elif command -v man >/dev/null 2>&1; then
    grep -q "^\.TH TARVELO 1 .*\"Tarvelo $version\"" "$manual" || fail "the manual page is not of version $version"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man --warnings on tarvelo.1: $warnings"
else
    echo "NOTE: man is not installed (Debian package man-db): the manual page is not formatted"
fi

# readelf shows the note's owner and its description as hex bytes: NUL-terminated key=value texts.
if [ -x "$prefix/bin/tarvelo" ]; then
    notes=$(readelf -n "$prefix/bin/tarvelo")
    record=$(awk '/^Displaying notes found in: \.note\.tarvelo\.version/ { found = 1; next }
                  found && /^Displaying notes/ { exit }
                  found' <<<"$notes")
    if [ -z "$record" ]; then
        fail "readelf -n shows no section .note.tarvelo.version"
    else
        grep -qE "^ +$product_name +0x" <<<"$record" || fail "the version note's owner is not $product_name"
        fields=$(sed -n 's/^ *description data: //p' <<<"$record" |
            tr -s ' ' '\n' | sed '/^$/d;s/^/\\x/' | tr -d '\n')
        fields=$(printf '%b' "$fields" | tr '\0' '\n')
        for field in "FileVersion=$version" "ProductVersion=$version" "VersionText=$version_text" \
            "ProductName=$product_name" "InternalName=$product_name"; do
            grep -qx "$field" <<<"$fields" || fail "the version note lacks $field (it holds: $(tr '\n' ' ' <<<"$fields"))"
        done
    fi
fi

[ "$failures" -eq 0 ] || exit 1
echo "install layout, desktop files, icons, manual page and version record: all correct"
