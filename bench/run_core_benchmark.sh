#!/usr/bin/env bash
# Builds the core benchmark with the benchmarks preset (Release, into build-bench/) and runs it.
# It prints, for each of the two C library paths, each row's ratio (that path's time /
# runConversion's time) and the median over the rows. Arguments go on to the benchmark binary,
# e.g. --benchmark_filter=convcels or --benchmark_repetitions=5 (the ratios then use the median of
# the repetitions).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset benchmarks >/dev/null
cmake --build --preset benchmarks --target tarvelo_core_benchmark
build-bench/bench/core/tarvelo_core_benchmark "$@"
