#!/usr/bin/env bash
# windows_harness.sh ARGUMENT...: the cross build's tarvelo_window_harness.exe under Wine, on Qt's
# Windows platform, with the DLLs of the build. Its --catalogue gives the designs in the pixels
# that the Windows program lays them out at under this prefix's font and dpi.
#
# With TARVELO_HARNESS_FOLDER set (a copy of the zip's folder that holds the harness too), it runs
# from there with the zip's DLLs and plugins alone, as the zip's tarvelo.exe does.
set -euo pipefail
if [ -n "${TARVELO_HARNESS_FOLDER:-}" ]; then
    unset WINEPATH
    exec wine "$TARVELO_HARNESS_FOLDER/tarvelo_window_harness.exe" "$@"
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build-windows
dll_folders=$(sed -n 's/^TARVELO_WINE_DLL_PATH:INTERNAL=//p' "$build/CMakeCache.txt")
exec "$root/tools/windows/wine-run.sh" "$dll_folders" "$build/tests/ui/tarvelo_window_harness.exe" "$@"
