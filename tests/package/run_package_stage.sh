#!/usr/bin/env bash
# The Debian package, built and tried as a user gets it:
#   1. builds it with dpkg-buildpackage from a copy of the tracked files, so that the build sees
#      what a fresh clone holds and leaves nothing in this tree, and checks that
#      `debian/rules clean` takes that copy back to what it was;
#   2. checks its name, contents and dependencies, and runs lintian on it (errors and warnings
#      fail; informational and pedantic remarks are shown);
#   3. as root: installs it with apt-get, runs the autopkgtest of its installed files and the
#      start and conversion scenarios of the suite against /usr/bin/tarvelo (the entry points
#      that debian/tests/control runs), and purges it together with whatever apt-get brought in
#      for it. A tarvelo that was installed before is left alone, and these are skipped.
# The package's own test run is left out (nocheck): test.sh runs every test itself.
# TARVELO_PACKAGE_TESTS=1 runs it (dh_auto_test), as the stages for other releases do.
# TARVELO_PACKAGE_AUTOPKGTEST=all|superficial runs, instead of 3., the package's autopkgtests
# (all, or only the superficial one) with autopkgtest's null runner, which installs the package
# and the tests' Depends on this machine and leaves them: for the fresh roots of other releases,
# which have these Depends installed already, as they have no network while they test.
# TARVELO_PACKAGE_LINTIAN=0 leaves lintian out.
# TARVELO_PACKAGE_FOLDER=DIR keeps the built package there, TARVELO_PACKAGE_BUILD_LOG=FILE the
# build's output (its ctest count included).
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/dependencies.sh
source tools/source_tree.sh
# TARVELO_PACKAGE_LINTIAN=0 leaves lintian out (the plain stage of another release, kept short).
lintian=${TARVELO_PACKAGE_LINTIAN:-1}
packages=()
for package in "${TARVELO_PACKAGE_PACKAGES[@]}"; do
    [ "$lintian" = 0 ] && [ "$package" = lintian ] || packages+=("$package")
done
install_missing "${packages[@]}"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

version=$(sed -n 's/^project(Tarvelo VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
release_date=$(sed -n 's/^set(TARVELO_RELEASE_DATE \([0-9-]*\))$/\1/p' CMakeLists.txt)
[ -n "$version" ] && [ -n "$release_date" ] || fail "no version or release date in CMakeLists.txt"
package_version=$(dpkg-parsechangelog -l debian/changelog -S Version)
[ "$package_version" = "$version" ] ||
    fail "debian/changelog is at $package_version, the program at $version: add an entry"
package_date=$(date -u -d "$(dpkg-parsechangelog -l debian/changelog -S Date)" +%F)
[ "$package_date" = "$release_date" ] ||
    fail "debian/changelog's newest entry is of $package_date, the release of $release_date"

work=$(mktemp -d)
cleanup() {
    rm -rf "$work"
}
trap cleanup EXIT
source_copy=$work/tarvelo-$version
mkdir "$source_copy"
copy_source_tree "$source_copy"
(cd "$source_copy" && find . -type f | sort) >"$work/files-before"

echo "== building the Debian package"
jobs=${TARVELO_JOBS:-$(nproc)}
build_options="nocheck parallel=$jobs"
[ "${TARVELO_PACKAGE_TESTS:-0}" = 1 ] && build_options="parallel=$jobs"
if ! (cd "$source_copy" &&
    DEB_BUILD_OPTIONS="$build_options" dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1; then
    tail -n 60 "$work/build.log" >&2
    fail "dpkg-buildpackage failed (the end of its output is above)"
fi
[ -z "${TARVELO_PACKAGE_BUILD_LOG:-}" ] || cp "$work/build.log" "$TARVELO_PACKAGE_BUILD_LOG"
architecture=$(dpkg --print-architecture)
deb=$work/tarvelo_${version}_${architecture}.deb
changes=$work/tarvelo_${version}_${architecture}.changes
[ -f "$deb" ] || fail "no $(basename "$deb") was built; $(ls "$work")"
if [ -n "${TARVELO_PACKAGE_FOLDER:-}" ]; then
    mkdir -p "$TARVELO_PACKAGE_FOLDER"
    cp "$work"/tarvelo*_"$version"_* "$TARVELO_PACKAGE_FOLDER"/
fi

(cd "$source_copy" && debian/rules clean) >>"$work/build.log" 2>&1 || fail "debian/rules clean failed"
(cd "$source_copy" && find . -type f | sort) >"$work/files-after"
if ! diff "$work/files-before" "$work/files-after" >"$work/files-diff"; then
    cat "$work/files-diff" >&2
    fail "after the build and debian/rules clean the tree differs from a fresh copy (above)"
fi

echo "== the package's contents"
/usr/bin/python3 tests/package/package_contents.py "$deb" ||
    fail "the package's contents are wrong (above)"

if [ "$lintian" = 0 ]; then
    echo "== lintian: left out"
else
    echo "== lintian"
    # The .changes names the package and its debug symbols package; lintian checks both.
    # Its scratch files (an index of the ELF files) go with the stage's own folder.
    TMPDIR=$work lintian --fail-on error,warning --display-info --pedantic "$changes" 2>&1 |
        tee "$work/lintian.log" ||
        fail "lintian found errors or warnings (above)"
    ! grep -q '^Skipping' "$work/lintian.log" || fail "lintian skipped the package (above)"
fi

case ${TARVELO_PACKAGE_AUTOPKGTEST:-} in
    all) autopkgtest_options=() ;;
    superficial) autopkgtest_options=(--test-name=installed-files) ;;
    "") autopkgtest_options=(none) ;;
    *) fail "TARVELO_PACKAGE_AUTOPKGTEST is all or superficial, not $TARVELO_PACKAGE_AUTOPKGTEST" ;;
esac
if [ "${autopkgtest_options[*]}" != none ]; then
    echo "== the package's autopkgtests"
    # Its output folder in the stage's own folder; the source tree as debian/rules clean left it.
    status=0
    autopkgtest --output-dir "$work/autopkgtest" "${autopkgtest_options[@]}" \
        "$deb" "$source_copy" -- null || status=$?
    # 8: every test was skipped or none ran, also a failure here; but autopkgtest also ends so
    # when the only tests were superficial ones and passed.
    if [ "$status" -eq 8 ] && [ "$TARVELO_PACKAGE_AUTOPKGTEST" = superficial ] &&
        grep -q ' PASS (superficial)$' "$work/autopkgtest/summary" &&
        ! grep -qv ' PASS (superficial)$' "$work/autopkgtest/summary"; then
        status=0
    fi
    [ "$status" -eq 0 ] || fail "autopkgtest ended with status $status (its output is above)"
    echo "package stage: built, checked, its autopkgtests passed"
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "== not root: the package is not installed and tried"
    exit 0
fi
if dpkg-query -W -f='${Status}' tarvelo 2>/dev/null | grep -q 'ok installed'; then
    echo "== tarvelo is installed on this machine already: left as it is, the package is not tried"
    exit 0
fi

echo "== installing the package and trying it"
apt_get() {
    env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@" </dev/null
}
# What apt-get adds along with tarvelo (Recommends included, as for a user), so that exactly that
# is purged again.
brought_in=$(apt_get -s install "$deb" | sed -n 's/^Inst \([^ ]*\) .*/\1/p' | grep -vx tarvelo || true)
remove_package() {
    # shellcheck disable=SC2086  # one package name per word
    apt_get purge -y -qq tarvelo $brought_in >/dev/null || echo "could not purge tarvelo $brought_in" >&2
    cleanup
}
trap remove_package EXIT
apt_get install -y -qq "$deb" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    fail "apt-get install of the package failed"
}
[ "$(command -v tarvelo)" = /usr/bin/tarvelo ] || fail "tarvelo is not /usr/bin/tarvelo once installed"
desktop-file-validate /usr/share/applications/org.tarvelo.tarvelo.desktop ||
    fail "desktop-file-validate rejects the installed desktop entry"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings tarvelo 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man --warnings tarvelo: $warnings"
(cd "$source_copy" && debian/tests/installed-files) || fail "the installed files are wrong (above)"
# The plain build's harness where test.sh made it; else the suite builds its own.
harness=()
[ -x build/tests/ui/tarvelo_window_harness ] && harness=(--harness build/tests/ui/tarvelo_window_harness)
/usr/bin/python3 tests/e2e/suite.py run x11 /usr/bin/tarvelo "${harness[@]}" \
    --only e2e.start,e2e.conversion || fail "the installed package's scenarios failed (above)"

remove_package
trap - EXIT
dpkg-query -W -f='${Status}' tarvelo 2>/dev/null | grep -q 'ok installed' && fail "tarvelo is still installed"
[ ! -e /usr/bin/tarvelo ] || fail "/usr/bin/tarvelo is still there after the purge"
echo "package stage: built, lintian-clean, installed, tried and purged"
