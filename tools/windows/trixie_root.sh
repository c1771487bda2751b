# shellcheck shell=bash
# Sourced by the Windows build and its test stage: both run on Debian 13 ("trixie"), whose
# qt6-base source, Qt host tools, mingw-w64 compilers and Wine 10 make the Windows package. On
# trixie they run directly; elsewhere the script calling run_on_trixie runs again inside a fresh
# copy of the cached trixie root (tools/session/release_root.sh), with the clone, the cache folder
# and the folders it names bound in at the same paths, so that every path means the same inside.

windows_release=trixie

# run_on_trixie SCRIPT [ARGUMENT...]: returns at once on trixie. Elsewhere runs SCRIPT (a path
# inside the clone) with its arguments in a trixie root and exits with its status; arguments that
# name existing folders are bound into the root.
run_on_trixie() {
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    [ "$codename" = "$windows_release" ] && return 0

    local clone script cache root status=0 folder argument
    clone=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    script=$(realpath "$1")
    shift
    cache=${TARVELO_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvelo}
    mkdir -p "$cache"
    cache=$(realpath "$cache")
    # shellcheck source=../session/release_root.sh
    source "$clone/tools/session/release_root.sh"
    root=$(mktemp -d "${TMPDIR:-/tmp}/tarvelo-$windows_release.XXXXXX")
    echo "== $(basename "$script") in a $windows_release root (this machine runs $codename)"
    trap 'release_root_close "$root"' EXIT
    release_root_open "$windows_release" "$root" || exit 1
    for folder in "$clone" "$cache"; do
        bind_into_root "$root" "$folder" || exit 1
    done
    for argument in "$@"; do
        if [ -d "$argument" ]; then
            bind_into_root "$root" "$(realpath "$argument")" || exit 1
        fi
    done
    # Waited for in the background, so that a TERM from outside reaches the traps at once:
    # closing the root then ends what runs inside.
    trap 'exit 143' TERM
    release_root_run "$root" env TARVELO_CACHE_DIR="$cache" PYTHONDONTWRITEBYTECODE=1 \
        ${TARVELO_QT_JOBS:+TARVELO_QT_JOBS="$TARVELO_QT_JOBS"} \
        ${SOURCE_DATE_EPOCH:+SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH"} \
        bash -c 'cd "$1" && shift && exec "$@"' run "$clone" "$script" "$@" </dev/null &
    wait $! || status=$?
    release_root_close "$root" || status=1
    trap - EXIT
    exit "$status"
}

# bind_into_root ROOT FOLDER: FOLDER seen at the same path inside ROOT.
bind_into_root() {
    mkdir -p "$1$2"
    mount --bind "$2" "$1$2"
}
