#!/usr/bin/env bash
# Runs inside a fresh root of another Debian release (release_stage.sh), as a Debian user and
# builder would: installs the build dependencies that debian/control names, the package
# checker, autopkgtest and what the package's autopkgtests depend on, then runs
# release_tests.sh in a network namespace of its own. X servers and D-Bus also listen on
# abstract sockets, which a chroot shares with the host: without it the root's programs could
# reach X servers of the host, and the other way round.
#
#   inside_release.sh SUITE full|plain
set -euo pipefail
cd /src
suite=$1 scope=$2
echo "== Debian $suite: $(. /etc/os-release && echo "$PRETTY_NAME"): installing the build dependencies"
apt-get -o DPkg::Lock::Timeout=600 -y -qq update </dev/null
apt-get -o DPkg::Lock::Timeout=600 -y -qq build-dep ./ </dev/null >/dev/null
source tools/dependencies.sh
# The autopkgtests run without a network, so apt finds what they depend on installed already.
mapfile -t test_depends < <(python3 tests/releases/test_depends.py debian/tests/control \
    "$([ "$scope" = plain ] && echo superficial)")
# The plain stage leaves lintian out, to keep its time.
packages=(autopkgtest "${test_depends[@]}")
for package in "${TARVELO_PACKAGE_PACKAGES[@]}"; do
    [ "$scope" = plain ] && [ "$package" = lintian ] || packages+=("$package")
done
install_missing "${packages[@]}" >/dev/null
python3 tests/releases/versions.py
exec unshare --net -- bash tests/releases/release_tests.sh "$suite" "$scope"
