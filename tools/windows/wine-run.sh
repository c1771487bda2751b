#!/usr/bin/env bash
# wine-run.sh DLL_FOLDERS PROGRAM [ARGUMENT...]: runs a Windows program of the cross build under
# Wine, finding DLLs in DLL_FOLDERS (Unix folders separated by colons: Windows Qt's bin and the
# compiler's run-time libraries). The cross build names it as the emulator that runs its own
# programs (the icon writer, the tests), so `ctest` runs them under Wine.
#
# Wine's prefix is whatever WINEPREFIX names (the Windows test stage and build.sh make a private
# one). Wine neither asks to install Mono or Gecko nor prints its debugging chatter, and the
# program keeps this process id (exec), so that callers can end it by its id.
set -euo pipefail
dll_folders=$1
shift

wine_path=
IFS=: read -r -a folders <<<"$dll_folders"
for folder in "${folders[@]}"; do
    [ -n "$folder" ] || continue
    # Wine sees the Unix root as drive Z:.
    wine_path+="${wine_path:+;}Z:${folder//\//\\}"
done

# Wine keeps the Unix QT_ variables from Windows programs (they are meant for Linux's Qt) and
# hands WINEQT_NAME on as QT_NAME instead: so ctest's QT_QPA_PLATFORM=offscreen reaches the test.
while IFS= read -r name; do
    export "WINE$name=${!name}"
done < <(compgen -e | grep '^QT_' || true)

export WINEPATH="$wine_path${WINEPATH:+;$WINEPATH}"
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}
export WINEDEBUG=${WINEDEBUG:--all}
exec wine "$@"
