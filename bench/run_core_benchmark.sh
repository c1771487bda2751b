#!/usr/bin/env bash
# Builds the core benchmark in Release into build-bench-core/ and runs it. It prints, for each of
# the two C library paths, each row's ratio (that path's time / runConversion's time) and the
# median over the rows. Arguments go on to the benchmark binary, e.g. --benchmark_filter=convcels
# or --benchmark_repetitions=5 (the ratios then use the median of the repetitions).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench-core -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVELO_BUILD_UI=OFF \
    -DTARVELO_BUILD_TESTS=OFF -DTARVELO_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build-bench-core --target tarvelo_core_benchmark
build-bench-core/bench/core/tarvelo_core_benchmark "$@"
