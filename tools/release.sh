#!/usr/bin/env bash
# release.sh OUTDIR: writes the whole release of the commit checked out into OUTDIR:
#   tarvelo-<version>.tar.xz                 the source: the commit's tracked files (git archive),
#                                            in one folder tarvelo-<version>/, no build files
#   tarvelo_<version>_<arch>.deb             the Debian package, built from that source
#   tarvelo-<version>-windows-x86_64.zip     the Windows zip, installer and the Corresponding
#   tarvelo-<version>-setup.exe              Source of its Qt DLLs (tools/windows/build.sh),
#   tarvelo-<version>-qt-source.tar          built from that source too
#   SHA256SUMS                               the digests of the five
# Everything is built from the unpacked tarball in a temporary folder, never from the working
# tree, so what ships is what the tarball holds. The same commit gives the same files, byte for
# byte, from any clone at any path, at any time, under any umask and time zone: the time stamps
# are the commit's (SOURCE_DATE_EPOCH; the Debian package takes its changelog's, as Debian's
# tools do), and no file carries a path of the build.
#
# release.sh --check OUTDIR: the same, then again from a fresh clone at another path, under
# another umask and time zone, into OUTDIR/second; the two SHA256SUMS must match.
set -euo pipefail
check=0
if [ "${1:-}" = --check ]; then
    check=1
    shift
fi
if [ $# -ne 1 ]; then
    echo "usage: $0 [--check] OUTDIR" >&2
    exit 2
fi
mkdir -p "$1"
outdir=$(cd "$1" && pwd)
cd "$(dirname "$0")/.."
source tools/dependencies.sh
install_missing git xz-utils "${TARVELO_PACKAGE_PACKAGES[@]}"

fail() {
    echo "release.sh: $*" >&2
    exit 1
}

git rev-parse --git-dir >/dev/null 2>&1 || fail "not in a clone: a release is made from a commit"
if ! git diff --quiet HEAD --; then
    fail "the working tree has changes that are not committed; the release is of $(git rev-parse \
--short HEAD) alone, so commit or stash them first"
fi
commit=$(git rev-parse HEAD)
version=$(sed -n 's/^project(Tarvelo VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no version in CMakeLists.txt"
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH
started=$(date +%s)

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvelo-release.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "== the source tarball of $commit"
tarball=$outdir/tarvelo-$version.tar.xz
# git archive sets every entry's time to the commit's and its modes by tar.umask, not the
# caller's umask; xz on one thread writes the same stream every time.
git -c tar.umask=0022 archive --format=tar --prefix="tarvelo-$version/" "$commit" |
    xz -T1 -9 >"$tarball"
tar -C "$work" -xJf "$tarball"
source=$work/tarvelo-$version

echo "== the Debian package"
architecture=$(dpkg --print-architecture)
deb=tarvelo_${version}_${architecture}.deb
# The package's own tests are the test suite's to run (tests/package/run_package_stage.sh).
if ! (cd "$source" && env -u SOURCE_DATE_EPOCH \
    DEB_BUILD_OPTIONS="nocheck parallel=${TARVELO_JOBS:-$(nproc)}" \
    dpkg-buildpackage -us -uc -b) >"$work/deb.log" 2>&1; then
    tail -n 60 "$work/deb.log" >&2
    fail "dpkg-buildpackage failed (the end of its output is above)"
fi
cp "$work/$deb" "$outdir/$deb"

echo "== the Windows zip, installer and Qt source"
"$source/tools/windows/build.sh" "$outdir"

windows=(tarvelo-"$version"-windows-x86_64.zip tarvelo-"$version"-setup.exe
    tarvelo-"$version"-qt-source.tar)
(cd "$outdir" && sha256sum "$(basename "$tarball")" "$deb" "${windows[@]}") >"$outdir/SHA256SUMS"
echo "release.sh: wrote into $outdir in $(($(date +%s) - started)) s:"
cat "$outdir/SHA256SUMS"

if [ "$check" = 1 ]; then
    echo "== again from a clone at another path, under another umask and time zone"
    second=$outdir/second
    rm -rf "$second"
    git clone -q --no-hardlinks "$PWD" "$work/another-clone/tarvelo"
    git -C "$work/another-clone/tarvelo" checkout -q "$commit"
    (umask 0077 && TZ=Pacific/Kiritimati "$work/another-clone/tarvelo/tools/release.sh" "$second")
    /usr/bin/python3 tools/compare_releases.py "$outdir/SHA256SUMS" "$second/SHA256SUMS"
fi
