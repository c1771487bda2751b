# shellcheck shell=bash
# Sourced by the scenarios that listen to the program through a real screen reader: Orca, on the
# session's accessibility bus (accessible_session.sh, started first), its speech going to a log.

source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"

screen_reader_pid=

# start_screen_reader: Orca started by orca_launcher.py, under its interpreter's name, speaking
# to no speech server; every utterance goes to $screen_reader_log. Skips the script (status 77)
# where Orca is not installed.
start_screen_reader() {
    if [ ! -f /usr/bin/orca ]; then
        echo "SKIP: Orca is not installed (tools/dependencies.sh lists its Debian package, orca)" >&2
        exit 77
    fi
    open_session
    screen_reader_log=$session_folder/orca.log
    # Its settings in memory rather than in dconf, which would start a service of its own, and
    # its preferences in the session's folder.
    GSETTINGS_BACKEND=memory XDG_DATA_HOME=$session_folder/orca-data \
        /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/orca_launcher.py" "$screen_reader_log" \
        >"$session_folder/orca.out" 2>&1 &
    screen_reader_pid=$!
    remember_process "$screen_reader_pid"
}

# end_screen_reader: Orca by its id; it may let a SIGTERM pass, so a SIGKILL follows after three
# seconds.
end_screen_reader() {
    [ -n "$screen_reader_pid" ] || return 0
    end_processes --grace 3 family "$screen_reader_pid" || true
    wait "$screen_reader_pid" 2>/dev/null || true
    forget_process "$screen_reader_pid"
    screen_reader_pid=
}
