#!/usr/bin/env bash
# The stage of test.sh for another Debian release: a fresh minimal root of SUITE (a copy of the
# cached debootstrap base, tools/session/release_root.sh) gets a copy of the tracked files and
# builds, tests and packages them there as a Debian user and builder would (inside_release.sh).
# Its ctest counts are printed in ctest's words, for test.sh's summary.
#
#   release_stage.sh SUITE [plain]     plain: the build and its ctest tests only
# Needs root (debootstrap, chroot, mounts), or sudo.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=TARVELO_JOBS,TARVELO_CACHE_DIR,XDG_CACHE_HOME "$0" "$@"
fi
suite=$1
scope=${2:-full}
source tools/dependencies.sh
source tools/session/release_root.sh
source tools/source_tree.sh
install_missing "${TARVELO_RELEASE_PACKAGES[@]}"

runs=$(dirname "$(release_root_cache "$suite")")/runs
mkdir -p "$runs"
root=$(mktemp -d "$runs/$suite.XXXXXX")
# The mounts go with the stage however it ends: failure, Ctrl+C or a TERM from outside.
trap 'release_root_close "$root"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

release_root_open "$suite" "$root"
mkdir "$root/src"
copy_source_tree "$root/src"
# Waited for in the background, so that a TERM or Ctrl+C reaches the traps at once; closing
# the root then ends what runs inside.
release_root_run "$root" bash /src/tests/releases/inside_release.sh "$suite" "$scope" &
wait $!
