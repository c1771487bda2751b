#!/usr/bin/env bash
# Installs what is missing, builds the program in Release mode and starts it.
set -euo pipefail
cd "$(dirname "$0")"

source tools/dependencies.sh
install_missing "${TARVELO_BUILD_PACKAGES[@]}"

# TARVELO_JOBS caps the parallel build on a shared machine, as for test.sh.
jobs=${TARVELO_JOBS:-$(nproc)}
cmake --preset release
cmake --build --preset release -j "$jobs" --target tarvelo
exec build-release/app/tarvelo
