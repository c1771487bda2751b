# shellcheck shell=bash
# Sourced by the session scripts: lists of the processes that a script started, kept by id so
# that each is ended by its own id and never another's; ending one for sure; and the check that a
# program ends in time.

# remember_process_in LIST PID: adds PID to the array named LIST.
remember_process_in() {
    local -n remembered=$1
    remembered+=("$2")
}

# forget_process_in LIST PID: takes PID out of the array named LIST, for a process already waited
# for, whose id may soon be another's.
forget_process_in() {
    # shellcheck disable=SC2178 # a name reference to the array, not a string
    local -n remembered=$1
    local index
    for index in "${!remembered[@]}"; do
        [ "${remembered[index]}" = "$2" ] && unset 'remembered[index]'
    done
    remembered=("${remembered[@]}")
}

# make_sure_ended PID: for a process already asked to end: gives it a moment to go, then kills it.
make_sure_ended() {
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.05
    done
    kill -9 "$1" 2>/dev/null || true
}

# expect_exit_within_a_second PID FORGET: the process PID ends with status 0 no later than a
# second from now; once waited for, it is handed to the command FORGET (forget_process, say).
expect_exit_within_a_second() {
    local tries status=0
    for ((tries = 0; tries < 50; tries++)); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.02
    done
    if kill -0 "$1" 2>/dev/null; then
        echo "FAIL: the program still runs a second later" >&2
        exit 1
    fi
    wait "$1" || status=$?
    "$2" "$1"
    if [ "$status" -ne 0 ]; then
        echo "FAIL: the program ended with status $status" >&2
        exit 1
    fi
}
