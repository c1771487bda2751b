# shellcheck shell=bash
# Sourced by the Windows build and test scripts: a private Wine prefix in a temporary folder with
# a wineserver of its own, started and ended by its process id. Nothing of the user's ~/.wine is
# read or changed, and Wine neither downloads Mono or Gecko nor waits for input.

wine_session_folder=
wine_server_pid=
# Where Debian's Wine makes its server's folder.
wine_server_parent_folder=

# start_wine_session: exports WINEPREFIX (a new, initialised prefix), WINEDLLOVERRIDES and
# WINEDEBUG. The caller ends it with end_wine_session, also when it fails.
start_wine_session() {
    wine_session_folder=$(mktemp -d)
    wine_server_parent_folder=${TMPDIR:-/tmp}
    export WINEPREFIX=$wine_session_folder/prefix
    # No Mono or Gecko to fetch, and no menu entries written into the user's own desktop for the
    # shortcuts the installer makes.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    export WINEDEBUG=-all
    mkdir -p "$WINEPREFIX"
    start_wine_server || return 1
    wine wineboot --init </dev/null >"$wine_session_folder/wineboot.log" 2>&1 || {
        echo "FAIL: Wine could not set up its prefix:" >&2
        cat "$wine_session_folder/wineboot.log" >&2
        return 1
    }
}

# start_wine_server: the prefix's own wineserver, started and awaited.
start_wine_server() {
    wineserver --foreground --persistent </dev/null >"$wine_session_folder/wineserver.log" 2>&1 &
    wine_server_pid=$!

    # Wine starts a server of its own when it finds none, so wait for this one's socket. It sits
    # in a folder named after the prefix's device and inode numbers, in hexadecimal, below
    # /tmp/.wine-UID; Debian's Wine uses a folder of a random name instead, written into the
    # prefix's file "wineserver", below $TMPDIR when that is set.
    local device inode server_folder tries
    read -r device inode <<<"$(stat -c '%d %i' "$WINEPREFIX")"
    for ((tries = 0; tries < 200; tries++)); do
        if [ -f "$WINEPREFIX/wineserver" ]; then
            server_folder=$wine_server_parent_folder/$(cat "$WINEPREFIX/wineserver")
        else
            server_folder=/tmp/.wine-$(id -u)
        fi
        [ -S "$(printf '%s/server-%x-%x/socket' "$server_folder" "$device" "$inode")" ] && break
        kill -0 "$wine_server_pid" 2>/dev/null || tries=200
        sleep 0.05
    done
    if ((tries >= 200)); then
        echo "FAIL: wineserver did not start:" >&2
        cat "$wine_session_folder/wineserver.log" >&2
        return 1
    fi
}

# end_wine_session: ends every Windows process of the prefix and its wineserver, then removes it.
end_wine_session() {
    if [ -n "$wine_server_pid" ]; then
        # -k talks to this prefix's server only: it ends the server's own clients, then itself.
        wineserver -k </dev/null >/dev/null 2>&1 || true
        local tries
        for ((tries = 0; tries < 100; tries++)); do
            kill -0 "$wine_server_pid" 2>/dev/null || break
            sleep 0.05
        done
        kill -9 "$wine_server_pid" 2>/dev/null || true
        wait "$wine_server_pid" 2>/dev/null || true
        wine_server_pid=
        # Windows processes that outlived their server (a session cut short) are known by the
        # prefix in their environment; no other prefix's processes are touched.
        local environment pid
        for environment in $(grep -l -z -x -F "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ 2>/dev/null); do
            pid=${environment#/proc/}
            pid=${pid%/environ}
            [ "$pid" != "$$" ] && kill -9 "$pid" 2>/dev/null || true
        done
    fi
    if [ -n "$wine_session_folder" ]; then
        # Debian's Wine keeps the server's socket folder below $TMPDIR or /tmp under the name
        # written into the prefix: it goes with the prefix.
        local server_name
        server_name=$(cat "$WINEPREFIX/wineserver" 2>/dev/null) || true
        case "$server_name" in
            wine-?*) [[ $server_name != */* ]] && rm -rf "${wine_server_parent_folder:?}/$server_name" ;;
        esac
        rm -rf "$wine_session_folder"
    fi
    wine_session_folder=
}
