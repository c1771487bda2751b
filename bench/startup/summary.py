#!/usr/bin/python3
"""Medians, ratios and verdicts of the start-up benchmark, from the probe's lines
(tarvelo_window_probe prints KEY=VALUE fields), for run_startup_benchmark.sh.

    summary.py startup FILE     lines "PROGRAM startup mapped_ms=... painted_ms=... ..."
    summary.py cycles FILE      the probe's "open ..." and "cycles count=N ..." lines
    summary.py pastes FILE      lines "BUS paste length=... idle_after_ms=... ..."; BUS names
                                the accessibility setting ("no bus", "AT-SPI") and has no "="
    summary.py repeats FILE     lines "repeat way=... length=... round=N rss_kib=..." (round 0:
                                before the first paste)
"""
import re
import statistics
import sys

STARTUP_TARGET = 1.05
MEMORY_TARGET = 1.10
# Resident memory after any number of refused huge pastes, against before the first, in KiB.
REPEAT_GROWTH_TARGET_KIB = 2 * 1024


def field(line, key):
    match = re.search(rf"(?:^| ){key}=(-?[0-9.]+)", line)
    return float(match.group(1)) if match else None


def median(lines, key):
    values = [value for value in (field(line, key) for line in lines) if value is not None]
    return statistics.median(values) if values else float("nan")


def verdict(value, limit):
    return "within target" if value <= limit else "OVER TARGET"


def startup(lines):
    print(f"{'':22} {'mapped (ms)':>12} {'drawn (ms)':>12} {'peak RSS (MiB)':>16}")
    drawn, memory = {}, {}
    for program in ("tarvelo", "bare"):
        own = [line for line in lines if line.startswith(f"{program} ")]
        drawn[program] = median(own, "painted_ms")
        memory[program] = median(own, "peak_rss_kib")
        print(f"{program:22} {median(own, 'mapped_ms'):12.1f} {drawn[program]:12.1f} "
              f"{memory[program] / 1024:16.1f}")
    startup_ratio = drawn["tarvelo"] / drawn["bare"]
    memory_ratio = memory["tarvelo"] / memory["bare"]
    print(f"start-up ratio (drawn): {startup_ratio:.3f}  (target at most {STARTUP_TARGET:.2f}: "
          f"{verdict(startup_ratio, STARTUP_TARGET)})")
    print(f"memory ratio (peak RSS): {memory_ratio:.3f}  (target at most {MEMORY_TARGET:.2f}: "
          f"{verdict(memory_ratio, MEMORY_TARGET)})")


def cycles(lines):
    opened = [line for line in lines if line.startswith("open ")]
    print(f"click to converter window: mapped {median(opened, 'mapped_ms'):g} ms, drawn "
          f"{median(opened, 'painted_ms'):g} ms (medians)")
    counts = [(int(field(line, "count")), int(field(line, "rss_kib")))
              for line in lines if line.startswith("cycles ")]
    for count, rss in counts:
        print(f"  after {count} cycles: RSS {rss} KiB")
    at_ten = dict(counts)[10]
    last_count, last = counts[-1]
    print(f"RSS after {last_count} cycles / after 10: {last / at_ten:.3f} ({last - at_ten} KiB)")


def pastes(lines):
    print(f"{'':26} {'idle (ms)':>10} {'CPU 1-3 s (%)':>14} {'click (ms)':>12} {'close (ms)':>12} "
          f"{'peak RSS (MiB)':>16}")
    rows = {}
    for line in lines:
        bus, _, rest = line.partition(" paste ")
        rows.setdefault((bus, int(field(rest, "length"))), []).append(rest)
    for (bus, length), own in rows.items():
        print(f"{f'{length} characters, {bus}':26} {median(own, 'idle_after_ms'):10g} "
              f"{median(own, 'cpu_after_1s_percent'):14g} {median(own, 'click_ms'):12g} "
              f"{median(own, 'close_ms'):12g} {median(own, 'peak_rss_kib') / 1024:16.1f}")


def repeats(lines):
    rows = {}
    for line in lines:
        way = re.search(r"(?:^| )way=(\S+)", line).group(1)
        rows.setdefault(way, []).append((int(field(line, "round")), int(field(line, "rss_kib"))))
    for way, rounds in rows.items():
        rounds.sort()
        before = dict(rounds).get(0)
        if before is None:
            print(f"{way}: no figure before the first paste")
            continue
        after = [rss for count, rss in rounds if count > 0]
        growth = max(after, default=before) - before
        print(f"{way}: RSS before {before} KiB, after each paste "
              f"{', '.join(str(rss) for rss in after)} KiB; most above before: {growth} KiB "
              f"(target at most {REPEAT_GROWTH_TARGET_KIB}: "
              f"{verdict(growth, REPEAT_GROWTH_TARGET_KIB)})")


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("startup", "cycles", "pastes", "repeats"):
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[2], encoding="utf-8") as file:
        lines = [line.rstrip("\n") for line in file if line.strip()]
    globals()[sys.argv[1]](lines)
    return 0


if __name__ == "__main__":
    sys.exit(main())
