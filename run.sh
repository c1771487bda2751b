#!/usr/bin/env bash
# Installs what is missing, builds the program in Release mode and starts it.
set -euo pipefail
cd "$(dirname "$0")"

# Qt would abort with a terse "could not connect to display"; say plainly what is missing.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no display is available (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "Start Tarvelo from a desktop session, or set QT_QPA_PLATFORM (for example to xcb)." >&2
    exit 1
fi

source tools/dependencies.sh
install_missing "${TARVELO_BUILD_PACKAGES[@]}"

cmake --preset release
cmake --build --preset release -j "$(nproc)" --target tarvelo
exec build-release/app/tarvelo
