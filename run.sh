#!/usr/bin/env bash
# Installs what is missing, builds the program in Release mode and starts it.
set -euo pipefail
cd "$(dirname "$0")"

source tools/dependencies.sh
install_missing "${TARVELO_BUILD_PACKAGES[@]}"

cmake --preset release
cmake --build --preset release -j "$(nproc)" --target tarvelo
exec build-release/app/tarvelo
