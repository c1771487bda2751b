#!/usr/bin/env bash
# Start-up and memory benchmarks of tarvelo under Xvfb with openbox, against a bare Qt Widgets
# window with the same controls built with the same flags in the same run. Builds in Release
# into build-bench/, then prints medians and ratios:
#   - start-up: spawn to the first "Tarvelo" window mapped and drawn, and peak resident memory
#     after start, for both programs, runs interleaved;
#   - a click on an option to its converter window mapped;
#   - resident memory after 500 open/close cycles of converter windows against after 10.
# TARVELO_BENCH_RUNS (default 40) and TARVELO_BENCH_CYCLES (default 500) change the counts.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${TARVELO_BENCH_RUNS:-40}
cycles=${TARVELO_BENCH_CYCLES:-500}
build=${TARVELO_BENCH_BUILD:-build-bench}

cmake --preset benchmarks -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target tarvelo tarvelo_bare_window tarvelo_window_probe

probe=$build/bench/startup/tarvelo_window_probe
declare -A program_file=([tarvelo]=$build/app/tarvelo [bare]=$build/bench/startup/tarvelo_bare_window)
source tests/e2e/x_session.sh
start_x_session
results=$(mktemp)
trap 'end_x_session; rm -f "$results"' EXIT

# field KEY: the value of KEY=... on each line of standard input.
field() {
    sed -n "s/.* $1=\([0-9.]*\).*/\1/p"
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
