#!/usr/bin/env bash
# The program heard through a real screen reader: Orca on a private session bus in a private X
# server, its speech taken from its debug log, while real key presses work the program
# (screen_reader_scenario.py decides and checks; this script starts and ends the processes).
#
#   screen_reader_test.sh PROGRAM VERSION_TEXT
set -euo pipefail
program=$1
version_text=$2
here=$(dirname "$0")
source "$here/x_session.sh"
source "$here/accessible_session.sh"

if ! /usr/bin/python3 -c 'import importlib.util, sys; sys.exit(not importlib.util.find_spec("orca"))' \
    2>/dev/null; then
    echo "SKIP: Orca is not installed (tools/dependencies.sh lists its Debian package, orca)" >&2
    exit 77
fi
require_tools xdotool

orca_pid=
# end_orca: by its id; it may let a SIGTERM pass, so a SIGKILL follows after a few seconds.
end_orca() {
    [ -n "$orca_pid" ] || return 0
    kill "$orca_pid" 2>/dev/null || true
    for _ in $(seq 60); do
        kill -0 "$orca_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -9 "$orca_pid" 2>/dev/null || true
    wait "$orca_pid" 2>/dev/null || true
    forget_session_process "$orca_pid"
    orca_pid=
}

start_x_session
start_accessible_session "end_x_session"
trap 'end_orca; end_accessible_session; end_x_session' EXIT
log=$accessible_session_folder/orca.log
# Its settings in memory rather than in dconf, which would start a service of its own.
GSETTINGS_BACKEND=memory /usr/bin/python3 "$here/orca_launcher.py" "$log" \
    "$accessible_session_folder/orca" >"$accessible_session_folder/orca.out" 2>&1 &
orca_pid=$!
remember_session_process "$orca_pid"
/usr/bin/python3 "$here/screen_reader_scenario.py" ready "$log" || {
    cat "$accessible_session_folder/orca.out" >&2; tail -20 "$log" >&2
    exit 1
}

env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_SESSION_TYPE=x11 "$program" &
remember_session_process $!
/usr/bin/python3 "$here/screen_reader_scenario.py" speech "$log" "$version_text" || {
    echo "FAIL: what Orca said is not what it says of a Qt program's windows" >&2
    exit 1
}
echo "screen reader scenario: passed"
