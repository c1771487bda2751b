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
#     and peak resident memory.
# TARVELO_BENCH_RUNS (default 40) and TARVELO_BENCH_CYCLES (default 500) change the counts;
# TARVELO_BENCH_PASTE_RUNS (default 3) the runs of each paste.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${TARVELO_BENCH_RUNS:-40}
cycles=${TARVELO_BENCH_CYCLES:-500}
paste_runs=${TARVELO_BENCH_PASTE_RUNS:-3}
build=${TARVELO_BENCH_BUILD:-build-bench}

cmake --preset benchmarks -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target tarvelo tarvelo_bare_window tarvelo_window_probe

probe=$build/bench/startup/tarvelo_window_probe
declare -A program_file=([tarvelo]=$build/app/tarvelo [bare]=$build/bench/startup/tarvelo_bare_window)
source tools/session/x_session.sh
source tools/session/accessible_session.sh
start_x_session
results=$session_folder/results

# field KEY: the value of KEY=... on each line of standard input.
field() {
    sed -n "s/.* $1=\(-\{0,1\}[0-9.]*\).*/\1/p"
}
median() {
    sort -n | awk '{ value[NR] = $1 } END {
        if (NR == 0) { print "nan"; exit }
        print (NR % 2) ? value[(NR + 1) / 2] : (value[NR / 2] + value[NR / 2 + 1]) / 2 }'
}
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'
}
verdict() {
    awk -v value="$1" -v limit="$2" 'BEGIN { print (value <= limit) ? "within target" : "OVER TARGET" }'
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
declare -A mapped painted memory
printf '%-22s %12s %12s %16s\n' "" "mapped (ms)" "drawn (ms)" "peak RSS (MiB)"
for program in tarvelo bare; do
    lines=$(grep "^$program " "$results")
    mapped[$program]=$(field mapped_ms <<<"$lines" | median)
    painted[$program]=$(field painted_ms <<<"$lines" | median)
    memory[$program]=$(field peak_rss_kib <<<"$lines" | median)
    printf '%-22s %12.1f %12.1f %16.1f\n' "$program" "${mapped[$program]}" "${painted[$program]}" \
        "$(awk -v kib="${memory[$program]}" 'BEGIN { print kib / 1024 }')"
done
startup_ratio=$(ratio "${painted[tarvelo]}" "${painted[bare]}")
memory_ratio=$(ratio "${memory[tarvelo]}" "${memory[bare]}")
echo "start-up ratio (drawn): $startup_ratio  (target at most 1.15: $(verdict "$startup_ratio" 1.15))"
echo "memory ratio (peak RSS): $memory_ratio  (target at most 1.10: $(verdict "$memory_ratio" 1.10))"

echo "== $cycles open/close cycles of converter windows (clicks on two options in turn)"
cycle_lines=$("$probe" cycles "$cycles" "${program_file[tarvelo]}")
open_mapped=$(grep '^open ' <<<"$cycle_lines" | field mapped_ms | median)
open_painted=$(grep '^open ' <<<"$cycle_lines" | field painted_ms | median)
echo "click to converter window: mapped $open_mapped ms, drawn $open_painted ms (medians)"
grep '^cycles ' <<<"$cycle_lines" | while read -r _ count _ rss; do
    echo "  after ${count#count=} cycles: RSS ${rss#rss_kib=} KiB"
done
rss_at() {
    grep "^cycles count=$1 " <<<"$cycle_lines" | field rss_kib
}
rss_10=$(rss_at 10)
rss_last=$(grep '^cycles ' <<<"$cycle_lines" | tail -n 1 | field rss_kib)
growth_ratio=$(ratio "$rss_last" "$rss_10")
echo "RSS after $cycles cycles / after 10: $growth_ratio ($((rss_last - rss_10)) KiB)"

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
printf '%-26s %10s %14s %12s %12s %16s\n' "" "idle (ms)" "CPU 1-3 s (%)" "click (ms)" \
    "close (ms)" "peak RSS (MiB)"
paste_table() {
    local bus=$1 length lines run
    for length in 100000 1000000 10000000; do
        lines=
        for ((run = 0; run < paste_runs; run++)); do
            lines+=$("$probe" paste "$length" "${program_file[tarvelo]}" 2>/dev/null)$'\n' ||
                echo "a paste of $length characters failed" >&2
        done
        printf '%-26s %10s %14s %12s %12s %16.1f\n' "$length characters, $bus" \
            "$(field idle_after_ms <<<"$lines" | median)" \
            "$(field cpu_after_1s_percent <<<"$lines" | median)" \
            "$(field click_ms <<<"$lines" | median)" "$(field close_ms <<<"$lines" | median)" \
            "$(awk -v kib="$(field peak_rss_kib <<<"$lines" | median)" 'BEGIN { print kib / 1024 }')"
    done
}
paste_table "no bus"
start_accessibility_bus
paste_table "AT-SPI"
echo "idle: the first moment after the paste from which a whole second uses below 2 % of a core"
echo "(-1: never within 30 s); targets: idle within 1000 ms, click within 500 ms, close within 500 ms"
echo "A field takes at most 100,000 characters: the longer pastes are refused whole, and the click"
echo "on \"Convert Inches\" brings the entry warning instead of the out-of-range message."
