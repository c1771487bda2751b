# shellcheck shell=bash
# Sourced by the Windows build and test scripts: a private Wine prefix in a temporary folder with
# a wineserver of its own, started and ended by its process id. Nothing of the user's ~/.wine is
# read or changed, and Wine neither downloads Mono or Gecko nor waits for input.

wine_session_folder=
wine_server_pid=
# The socket the session's server listens on, found when it started.
wine_server_socket=
wine_session_tools=$(dirname "${BASH_SOURCE[0]}")

# start_wine_session: exports WINEPREFIX (a new, initialised prefix), WINEDLLOVERRIDES and
# WINEDEBUG. The caller ends it with end_wine_session, also when it fails.
#
# Debian 13's Wine aborts every process ("free(): invalid pointer") while TMPDIR is set: its
# choice of the server's folder frees the string getenv returned. So the session's Wine runs
# without TMPDIR, which the calling shell loses from here on; its server's folder goes below /tmp.
start_wine_session() {
    wine_session_folder=$(mktemp -d)
    unset TMPDIR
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
    # Wine starts a server of its own when it finds none, so wait until this one listens.
    local tries
    for ((tries = 0; tries < 200; tries++)); do
        wine_server_socket=$(python3 "$wine_session_tools/wine_session.py" socket \
            "$wine_server_pid" "$WINEPREFIX") && return 0
        kill -0 "$wine_server_pid" 2>/dev/null || break
        sleep 0.05
    done
    echo "FAIL: wineserver did not start:" >&2
    cat "$wine_session_folder/wineserver.log" >&2
    return 1
}

# stop_wine_server: ends every Windows process of the prefix and its wineserver, which writes
# the registry back into the prefix's files as it ends.
stop_wine_server() {
    [ -n "$wine_server_pid" ] || return 0
    # -k talks to this prefix's server only: it ends the server's own clients, then itself.
    wineserver -k </dev/null >/dev/null 2>&1 || true
    python3 "$wine_session_tools/end_process.py" --asked --grace 5 ids "$wine_server_pid" || true
    wait "$wine_server_pid" 2>/dev/null || true
    wine_server_pid=
    # Windows processes that outlived their server (a session cut short, or a process whose
    # first thread ended) are known by the prefix in their environment; no other prefix's
    # processes are touched.
    python3 "$wine_session_tools/end_process.py" --grace 0 holding "WINEPREFIX=$WINEPREFIX" ||
        true
}

# set_wine_dpi DPI: the prefix's screen at DPI dots per inch (LogPixels) for every Windows
# program started from now on. Wine reads it when its server starts, so the server ends, the
# registry files are written while none runs, and a fresh server starts. wineboot then starts the
# prefix's services, as at the start: else the next Windows program would, and they would hold
# on to its output, so that a caller reading that to its end would wait for ever.
set_wine_dpi() {
    stop_wine_server
    python3 "$wine_session_tools/wine_registry.py" dpi "$WINEPREFIX" "$1" || return 1
    start_wine_server || return 1
    wine wineboot </dev/null >>"$wine_session_folder/wineboot.log" 2>&1 || {
        echo "FAIL: Wine could not start the prefix's services:" >&2
        cat "$wine_session_folder/wineboot.log" >&2
        return 1
    }
}

# end_wine_session: ends the prefix's server and programs, then removes the prefix and what the
# server made for it.
end_wine_session() {
    stop_wine_server
    if [ -n "$wine_server_socket" ]; then
        local folder
        while IFS= read -r folder; do
            [ -n "$folder" ] && rm -rf "$folder"
        done < <(python3 "$wine_session_tools/wine_session.py" made "$WINEPREFIX" \
            "$wine_server_socket" || true)
        wine_server_socket=
    fi
    [ -z "$wine_session_folder" ] || rm -rf "$wine_session_folder"
    wine_session_folder=
}
