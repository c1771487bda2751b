#!/usr/bin/env bash
# The tests of another release's stage, inside its root (inside_release.sh): the plain build
# with every ctest test, the Wayland stage, then the package built with its tests (dh_auto_test),
# checked by lintian, installed with apt and tried. Every ctest test must run: a skipped one
# means that debian/control lacks its tool.
#
#   release_tests.sh SUITE full|plain
set -euo pipefail
cd /src
suite=$1 scope=$2
jobs=${TARVELO_JOBS:-$(nproc)}

echo "== Debian $suite: plain build and tests"
# The benchmarks are no test and no part of the package: left out, as their library is.
cmake --preset plain -DTARVELO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build --preset plain -j "$jobs" >/tmp/build.log 2>&1 || {
    tail -n 60 /tmp/build.log >&2
    exit 1
}
ctest --preset plain -j "$jobs" --output-on-failure >/tmp/ctest.log 2>&1 || true
python3 tests/releases/ctest_check.py /tmp/ctest.log
[ "$scope" = plain ] && exit 0

tests/e2e/wayland_stage.sh build

echo "== Debian $suite: the package, built with its tests, checked and tried"
TARVELO_PACKAGE_TESTS=1 tests/package/run_package_stage.sh
