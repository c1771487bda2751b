#!/usr/bin/env bash
# Start-up and memory benchmarks of tarvelo under Xvfb with openbox, against a bare Qt Widgets
# window with the same controls built with the same flags in the same run. Builds in Release
# into build-bench/, then prints medians and ratios:
#   - start-up: spawn to the first "Tarvelo" window mapped and drawn, and peak resident memory
#     after start, for both programs, runs interleaved;
#   - a click on an option to its converter window mapped;
#   - resident memory after 500 open/close cycles of converter windows against after 10;
#   - huge pastes (10^5, 10^6 and 10^7 characters) into "Inches and Centimeters", without and
#     with the accessibility bus (AT-SPI with a listener, as a screen reader has): when the
#     program is idle again, a click on a convert button to its message, the window's closing,
#     and peak resident memory;
#   - refused pastes of 10^7 characters repeated, by Ctrl+V and by the context menu (which reads
#     the whole clipboard): resident memory after each against before the first.
# TARVELO_BENCH_RUNS (default 40) and TARVELO_BENCH_CYCLES (default 500) change the counts;
# TARVELO_BENCH_PASTE_RUNS (default 3) the runs of each paste, TARVELO_BENCH_PASTE_REPEATS
# (default 5) the repeated pastes.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${TARVELO_BENCH_RUNS:-40}
cycles=${TARVELO_BENCH_CYCLES:-500}
paste_runs=${TARVELO_BENCH_PASTE_RUNS:-3}
repeats=${TARVELO_BENCH_PASTE_REPEATS:-5}
build=${TARVELO_BENCH_BUILD:-build-bench}

cmake --preset benchmarks -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target tarvelo tarvelo_bare_window tarvelo_window_probe

probe=$build/bench/startup/tarvelo_window_probe
declare -A program_file=([tarvelo]=$build/app/tarvelo [bare]=$build/bench/startup/tarvelo_bare_window)
source tools/session/x_session.sh
source tools/session/accessible_session.sh
start_x_session
results=$session_folder/results

summary() {
    /usr/bin/python3 bench/startup/summary.py "$@"
}

echo "== start-up, $runs runs of each program, interleaved (the first of each not counted)"
for ((run = 0; run <= runs; run++)); do
    for program in tarvelo bare; do
        line=$("$probe" startup "${program_file[$program]}") || {
            echo "run $run of $program failed" >&2
            continue
        }
        [ "$run" -gt 0 ] && echo "$program $line" >>"$results"
    done
done
summary startup "$results"

echo "== $cycles open/close cycles of converter windows (clicks on two options in turn)"
"$probe" cycles "$cycles" "${program_file[tarvelo]}" >"$session_folder/cycles"
summary cycles "$session_folder/cycles"

echo "== huge pastes into \"Inches and Centimeters\", $paste_runs runs of each (medians)"
require_tools xclip
# start_accessibility_bus: the accessibility bus on a private session bus, and a listener that
# registers for text events, as a screen reader does (its first call starts the registry).
start_accessibility_bus() {
    start_accessible_session
    /usr/bin/python3 bench/startup/accessibility_listener.py >"$session_folder/listener.log" 2>&1 &
    remember_process $!
    wait_until "the accessibility listener" "$session_folder/listener.log" \
        grep -q listening "$session_folder/listener.log"
}
# paste_series BUS: each paste length, paste_runs times, its lines marked with BUS.
paste_series() {
    local length run line
    for length in 100000 1000000 10000000; do
        for ((run = 0; run < paste_runs; run++)); do
            line=$("$probe" paste "$length" "${program_file[tarvelo]}" 2>/dev/null) &&
                echo "$1 $line" >>"$session_folder/pastes" ||
                echo "a paste of $length characters failed" >&2
        done
    done
}
paste_series "no bus"

echo "== refused pastes of 10000000 characters repeated $repeats times (resident memory)"
for way in ctrl+v context-menu; do
    "$probe" repeat 10000000 "$repeats" "$way" "${program_file[tarvelo]}" 2>/dev/null \
        >>"$session_folder/repeats" || echo "the repeated pastes by $way failed" >&2
done
summary repeats "$session_folder/repeats"

start_accessibility_bus
paste_series AT-SPI
summary pastes "$session_folder/pastes"
echo "idle: the first moment after the paste from which a whole second uses below 2 % of a core"
echo "(-1: never within 30 s); targets: idle within 1000 ms, click within 500 ms, close within 500 ms"
echo "A field takes at most 100,000 characters: the longer pastes are refused whole, and the click"
echo "on \"Convert Inches\" brings the entry warning instead of the out-of-range message."
