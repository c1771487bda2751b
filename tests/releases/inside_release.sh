#!/usr/bin/env bash
# Runs inside a fresh root of another Debian release (release_stage.sh), as a Debian user and
# builder would: installs the build dependencies that debian/control names and the package
# checker, then runs release_tests.sh in a network namespace of its own. X servers and D-Bus
# also listen on abstract sockets, which a chroot shares with the host: without it the root's
# programs could reach X servers of the host, and the other way round.
#
#   inside_release.sh SUITE full|plain
set -euo pipefail
cd /src
suite=$1 scope=$2
echo "== Debian $suite: $(. /etc/os-release && echo "$PRETTY_NAME"): installing the build dependencies"
apt-get -o DPkg::Lock::Timeout=600 -y -qq update </dev/null
apt-get -o DPkg::Lock::Timeout=600 -y -qq build-dep ./ </dev/null >/dev/null
source tools/dependencies.sh
# Every ctest test and the Wayland stage run here, beyond the package's build-time tests.
install_missing "${TARVELO_DESKTOP_PACKAGES[@]}" >/dev/null
[ "$scope" = plain ] || install_missing "${TARVELO_PACKAGE_PACKAGES[@]}" >/dev/null
python3 tests/releases/versions.py
exec unshare --net -- bash tests/releases/release_tests.sh "$suite" "$scope"
