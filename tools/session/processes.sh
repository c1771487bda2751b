# shellcheck shell=bash
# Sourced first by every piece of tools/session: one folder and one list of the processes that
# the sourcing script started, kept by id, so that each (with whatever it started in turn) is
# ended by its own id and never another's, however the script ends. A piece that starts servers
# calls open_session; end_session runs on exit.

session_pids=()
session_folder=
session_tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# open_session: makes the session's private folder and arms end_session on exit (once).
open_session() {
    [ -n "$session_folder" ] && return 0
    session_folder=$(mktemp -d)
    trap end_session EXIT
    trap 'exit 130' INT TERM
}

# use_session_runtime_folder: XDG_RUNTIME_DIR inside the session's folder, for Qt, the buses and
# the compositor's socket (one for all the servers of a session).
use_session_runtime_folder() {
    export XDG_RUNTIME_DIR=$session_folder/runtime
    [ -d "$XDG_RUNTIME_DIR" ] || mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# remember_process PID: ended, with its descendants, by end_session.
remember_process() {
    session_pids+=("$1")
}

# forget_process PID: for a process already waited for, whose id may soon be another's.
forget_process() {
    local index
    for index in "${!session_pids[@]}"; do
        [ "${session_pids[index]}" = "$1" ] && unset 'session_pids[index]'
    done
    session_pids=("${session_pids[@]}")
}

# end_processes ARGUMENTS...: tools/session/end_process.py, which ends processes by their ids.
end_processes() {
    python3 "$session_tools/end_process.py" "$@"
}

# end_session: the remembered processes, newest first, each with its descendants; then the folder.
end_session() {
    local index pid
    for ((index = ${#session_pids[@]} - 1; index >= 0; index--)); do
        pid=${session_pids[index]}
        # Only while it is still this script's child: a process that ended on its own may have
        # left its id to an unrelated one.
        end_processes --children-of $$ family "$pid" || true
        wait "$pid" 2>/dev/null || true
    done
    session_pids=()
    [ -n "$session_folder" ] && rm -rf "$session_folder"
    session_folder=
}

# require_tools COMMAND...: when one is missing, says which and stops the script with status 77,
# which ctest reports as skipped (SKIP_RETURN_CODE): a machine without a server or tool that a
# scenario needs cannot run it, which is no fault of the program.
require_tools() {
    stop_unless_installed 77 SKIP "$@"
}

# need_tools COMMAND...: as require_tools, but a missing one fails the script (status 1): for
# the stages whose tools the package's build dependencies must name.
need_tools() {
    stop_unless_installed 1 FAIL "$@"
}

# stop_unless_installed STATUS WORD COMMAND...
stop_unless_installed() {
    local status=$1 word=$2 tool
    shift 2
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1 && [ ! -x "$tool" ]; then
            echo "$word: $tool is not installed (tools/dependencies.sh names its package)" >&2
            exit "$status"
        fi
    done
}

# wait_for_file FILE WHAT [LOG]: up to 10 s for FILE to hold something; else fails naming WHAT,
# with LOG shown.
wait_for_file() {
    local tries
    for ((tries = 0; tries < 200; tries++)); do
        grep -q . "$1" 2>/dev/null && return 0
        sleep 0.05
    done
    echo "FAIL: $2 did not start" >&2
    [ -n "${3:-}" ] && cat "$3" >&2
    exit 1
}

# wait_until WHAT LOG COMMAND...: up to 10 s for COMMAND to succeed; else fails naming WHAT.
wait_until() {
    local what=$1 log=$2 tries
    shift 2
    for ((tries = 0; tries < 200; tries++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    echo "FAIL: $what did not start" >&2
    [ -n "$log" ] && cat "$log" >&2
    exit 1
}
