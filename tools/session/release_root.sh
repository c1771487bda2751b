# Sourced: minimal roots of other Debian releases, made with debootstrap from the archive the
# host's apt names, cached as a base and copied fresh for every use.
#   release_root_open SUITE DIR   fresh copy of SUITE's base root in DIR, mounts bound
#   release_root_run DIR CMD...   runs CMD inside as root, with a clean environment
#   release_root_close DIR        ends what runs inside, unmounts, removes DIR; a root that
#                                 still has anything mounted is left in place (status 1)
# Base roots live in ${TARVELO_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvelo}/roots/SUITE
# and are made anew once a week old. Needs root (debootstrap, chroot, mount).

release_root_tool() {
    python3 "$(dirname "${BASH_SOURCE[0]}")/release_root.py" "$@"
}

release_root_cache() {
    echo "${TARVELO_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvelo}/roots/$1"
}

# release_root_base SUITE BASE: makes the cached base root when it is missing or a week old.
release_root_base() {
    local suite=$1 base=$2
    release_root_tool stale "$base" || return 0
    echo "== making a $suite base root in $base"
    [ -z "$(release_root_tool mounts-under "$base.new")" ] || return 1
    rm -rf "$base.new"
    debootstrap --variant=minbase "$suite" "$base.new" "$(release_root_tool mirror)" \
        "$(release_root_tool script "$suite")" >"$base.new.log" 2>&1 || {
        tail -n 20 "$base.new.log" >&2
        return 1
    }
    touch "$base.new/.tarvelo-base-made"
    [ -z "$(release_root_tool mounts-under "$base")" ] || return 1
    rm -rf "$base" && mv "$base.new" "$base" && rm -f "$base.new.log"
}

release_root_open() {
    local suite=$1 dir=$2 setting point base lock status=0
    base=$(release_root_cache "$suite")
    mkdir -p "$(dirname "$base")" "$dir"
    # One caller at a time makes or copies the base: the Windows stage's Qt build opens its
    # trixie root while the trixie stage may be opening its own.
    exec {lock}>"$base.lock"
    flock "$lock"
    { release_root_base "$suite" "$base" && cp -a "$base/." "$dir/"; } || status=1
    exec {lock}>&-
    [ "$status" -eq 0 ] || return 1
    # apt's _apt user and man must reach into it.
    chmod 755 "$dir"
    cp /etc/resolv.conf "$dir/etc/resolv.conf"
    for setting in $(release_root_tool unowned-apt-settings); do
        cp "$setting" "$dir/etc/apt/apt.conf.d/"
    done
    # The root is thrown away after one use: dpkg need not sync every file it unpacks, which
    # takes 40 % off installing a stage's packages.
    echo force-unsafe-io >"$dir/etc/dpkg/dpkg.cfg.d/tarvelo-unsafe-io"
    for point in proc sys dev dev/pts dev/shm; do
        mkdir -p "$dir/$point"
        mount --bind "/$point" "$dir/$point" || {
            release_root_unmount "$dir"
            return 1
        }
    done
}

release_root_run() {
    local dir=$1
    shift
    chroot "$dir" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive \
        TARVELO_JOBS="${TARVELO_JOBS:-$(nproc)}" "$@"
}

# release_root_unmount DIR: ends every process inside by its id, then undoes the mounts,
# deepest first.
release_root_unmount() {
    local dir=$1 point
    python3 "$(dirname "${BASH_SOURCE[0]}")/end_process.py" --grace 1 inside "$dir" || true
    for point in $(release_root_tool mounts-under "$dir" | tac); do
        umount "$point" || umount --recursive "$point" || true
    done
    [ -z "$(release_root_tool mounts-under "$dir")" ]
}

release_root_close() {
    local dir=$1
    [ -d "$dir" ] || return 0
    if ! release_root_unmount "$dir"; then
        echo "still mounted under $dir; left in place:" >&2
        release_root_tool mounts-under "$dir" >&2
        return 1
    fi
    rm -rf "$dir"
}
