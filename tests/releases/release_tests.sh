#!/usr/bin/env bash
# The tests of another release's stage, inside its root (inside_release.sh): the package built
# with its tests (dh_auto_test), checked by lintian, then its autopkgtests against the installed
# package (debian/tests/control: the installed files, the X11, Wayland and screen-reader
# scenarios), run by autopkgtest's null runner in this root. Every test must run: a skipped one
# means that debian/control or debian/tests/control lacks its tool.
#
#   release_tests.sh SUITE full|plain      plain: without lintian, the superficial autopkgtest alone
set -euo pipefail
cd /src
suite=$1 scope=$2

echo "== Debian $suite: the package, built with its tests, checked, installed and tested"
# Warnings fail the build, as in the plain preset: a new compiler's warnings show here first.
export DEB_CXXFLAGS_APPEND=-Werror
autopkgtests=all lintian=1
[ "$scope" = plain ] && autopkgtests=superficial lintian=0
TARVELO_PACKAGE_TESTS=1 TARVELO_PACKAGE_AUTOPKGTEST=$autopkgtests TARVELO_PACKAGE_LINTIAN=$lintian \
    TARVELO_PACKAGE_BUILD_LOG=/tmp/package-build.log tests/package/run_package_stage.sh
python3 tests/releases/ctest_check.py /tmp/package-build.log
