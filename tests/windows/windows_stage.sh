#!/usr/bin/env bash
# The Windows stage of ./test.sh: builds the Windows package (tools/windows/build.sh) and tries it
# under Wine, in a private X server (Xvfb with openbox) and a private Wine prefix:
#   - the core tests and the window tests of the cross build, through ctest;
#   - tarvelo.exe read back: GUI subsystem, version record, icon sizes;
#   - the zip unpacked and its tarvelo.exe driven with real X input: "Tarvelo" at its designed
#     size without minimize and maximize boxes, "Inches and Centimeters" opens Inch, 12 converts
#     to 30.48, Exit ends it with status 0; nothing but the zip's folder gives it its DLLs;
#   - at 96 and then 144 dpi: every converter by keyboard, the warning, About, Exit, the window
#     sizes, the dialog font read from a screenshot (Tahoma, every letter drawn), and the style
#     and light or dark background with Wine reporting Windows 11 (tests/windows/wine_scenarios.py);
#   - the Wine session itself with TMPDIR set, and the font check on renderings of known faces;
#   - no path of the build machine in any shipped exe or DLL, and the licence files there;
#   - the installer run silently per machine and per user, the installed program started, the
#     Start-menu entry and the uninstall record checked, and the uninstaller leaving nothing;
#     with both modes installed, each uninstaller removing its own; uninstalling while running.
# Every process started here is ended by its id; the X server, the prefix and all files go at
# the end. TARVELO_JOBS caps parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
# Debian 13's Wine 10 and the Qt 6.8 build: directly on trixie, elsewhere in a trixie root.
source tools/windows/trixie_root.sh
run_on_trixie tests/windows/windows_stage.sh
source tools/dependencies.sh
install_missing "${TARVELO_BUILD_PACKAGES[@]}" "${TARVELO_WINDOWS_BUILD_PACKAGES[@]}" \
    "${TARVELO_WINDOWS_TEST_PACKAGES[@]}"
source tools/session/x_session.sh
source tools/session/wine_session.sh
require_tools xdotool xclip xprop xwininfo makensis unzip

jobs=${TARVELO_JOBS:-$(nproc)}
build=build-windows

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

start_x_session
work=$(mktemp -d)
end_stage() {
    end_wine_session
    end_x_session
    rm -rf "$work"
}
trap end_stage EXIT
start_wine_session
echo "Wine: $(wine --version)"

echo "== the Wine session with TMPDIR set, and the font check on known faces"
/usr/bin/python3 tests/windows/wine_session_test.py || fail "the Wine session test failed"
/usr/bin/python3 tests/windows/font_check_test.py || fail "the font check test failed"

echo "== Windows build"
tools/windows/build.sh "$work/out"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
version_text=$(sed -n 's/.*versionText = "\(.*\)";/\1/p' "$build/generated/tarvelo/version.h")
zip_file=$work/out/tarvelo-$version-windows-x86_64.zip
setup_file=$work/out/tarvelo-$version-setup.exe
[ -f "$zip_file" ] || fail "build.sh wrote no $zip_file"
[ -f "$setup_file" ] || fail "build.sh wrote no $setup_file"

echo "== Windows core and window tests under Wine"
# The window tests run on Qt's offscreen platform, as on Linux. On Qt's Windows platform (the
# program's own, tried end to end below) each window is a Win32 window that Wine makes slowly:
# the 2,000 openings of the window cycles test alone would take some five minutes.
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300

echo "== tarvelo.exe read back"
# Debian's Python, which python3-pefile is installed for, whatever python3 is first on PATH.
/usr/bin/python3 tests/windows/check_executable.py "$build/app/tarvelo.exe" "$version" "$version_text" \
    Tarvelo "The Tarvelo developers"

echo "== the zip"
unzip -q "$zip_file" -d "$work/unzipped"
folder=$work/unzipped/tarvelo-$version-windows-x86_64
for file in tarvelo.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
    styles/qmodernwindowsstyle.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    [ -f "$folder/$file" ] || fail "the zip lacks $file"
done
(cd "$folder" && find . -type f | sort | sed 's|^\./|  |')
echo "== no path of this machine in the shipped files"
/usr/bin/python3 tests/windows/build_paths_check.py "$folder" "$root" \
    "${TARVELO_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvelo}" ||
    fail "a shipped file holds a path of the build"
echo "== the licences: every record's own licence file and the versioned list"
for file in licenses/VERSIONS.txt licenses/qt/records/gui-painting/QIMAGETRANSFORM_LICENSE.txt; do
    [ -f "$folder/$file" ] || fail "the zip lacks $file"
done

# The designs in the pixels of the Windows program under this prefix: the cross build's harness,
# run beside a copy of the zip's files, so that it takes the same DLLs and plugins (the style) as
# the zip's tarvelo.exe.
export TARVELO_WINDOW_HARNESS=$root/tests/windows/windows_harness.sh
export TARVELO_HARNESS_FOLDER=$work/harness
cp -a "$folder" "$TARVELO_HARNESS_FOLDER"
cp "$build/tests/ui/tarvelo_window_harness.exe" "$TARVELO_HARNESS_FOLDER/"
source tests/windows/wine_scenario.sh
echo "== the zip's tarvelo.exe, driven by X input"
# Plain wine, no WINEPATH: every DLL must come from the folder itself or from Windows.
(unset WINEPATH && scenario_conversion "$folder/tarvelo.exe")

echo "== the zip's tarvelo.exe by keyboard, and in Windows 11's dark and light modes, at each dpi"
# The screenshots stay in the build folder, to be looked at.
screenshots=$root/$build/screenshots
rm -rf "$screenshots" && mkdir -p "$screenshots"
wine_scenario() {
    (unset WINEPATH && /usr/bin/python3 tests/windows/wine_scenarios.py "$1" \
        "$folder/tarvelo.exe" "$TARVELO_WINDOW_HARNESS" "$screenshots") ||
        fail "the Wine scenario $1 failed"
}
for dpi in 96 144; do
    # Wine reads the dpi when its server starts: the server starts afresh at each.
    set_wine_dpi "$dpi" || fail "the prefix could not be set to $dpi dpi"
    for scenario in keyboard:$dpi theme:0:$dpi theme:1:$dpi; do
        wine_scenario "$scenario"
    done
done
set_wine_dpi 96 || fail "the prefix could not be set back to 96 dpi"

echo "== the installer, silently: each mode, /D, while running, upgrade, downgrade, side by side"
/usr/bin/python3 tests/windows/installer_test.py "$setup_file" "$folder" "$build/tarvelo.nsi" \
    "$work/installers" "$version" "$version_text" || fail "the installer scenarios failed"

echo "windows stage: passed"
