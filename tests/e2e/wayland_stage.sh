#!/usr/bin/env bash
# The Wayland stage of test.sh: every scenario of wayland_test.sh against a build's program, a
# few side by side (each in a compositor and on a bus of its own), with a closing count in
# ctest's words so that test.sh adds it to its own.
#
#   wayland_stage.sh BUILD_FOLDER
set -uo pipefail
build=$1
here=$(dirname "$0")
program=$build/app/tarvelo
scenarios=(start both_offered conversion bad_input about return modal roles all_windows exit
    exit_converter)
side_by_side=3

echo "== Wayland end to end (headless weston, driven through the accessibility bus)"
# The app id is the installed desktop entry's name, which CMake works out.
application_id=$(sed -n 's/^TARVELO_DESKTOP_ID:INTERNAL=//p' "$build/CMakeCache.txt")
if [ ! -x "$program" ] || [ -z "$application_id" ]; then
    echo "FAIL: no program or desktop id in $build: build it first" >&2
    exit 1
fi

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
pids=()
run() {
    timeout --kill-after=5 120 bash "$here/wayland_test.sh" "$1" "$program" "$application_id" \
        >"$logs/$1" 2>&1
    echo $? >"$logs/$1.status"
}
for scenario in "${scenarios[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$side_by_side" ]; do
        wait -n
    done
    run "$scenario" &
    pids+=($!)
done
for pid in "${pids[@]}"; do
    wait "$pid"
done

failed=0
for scenario in "${scenarios[@]}"; do
    if [ "$(cat "$logs/$scenario.status")" = 0 ]; then
        echo "wayland.$scenario: passed"
    else
        failed=$((failed + 1))
        echo "wayland.$scenario: FAILED"
        sed 's/^/    /' "$logs/$scenario"
    fi
done
total=${#scenarios[@]}
echo "$(((total - failed) * 100 / total))% tests passed, $failed tests failed out of $total"
[ "$failed" -eq 0 ]
