#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the plain build (unit, window and
# end-to-end tests), the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, and a
# short run of the fuzzer when clang is there.
set -euo pipefail
cd "$(dirname "$0")"
source tools/dependencies.sh
install_missing "${TARVELO_BUILD_PACKAGES[@]}" "${TARVELO_TEST_PACKAGES[@]}"
# A decimal-comma locale, for the tests that numbers keep their full stop in every locale.
ensure_locale de_DE

jobs=$(nproc)
fuzz_seconds=${TARVELO_FUZZ_SECONDS:-30}
summary=$(mktemp)
trap 'rm -f "$summary"' EXIT

# run_ctest ARGUMENT...: ctest, keeping its closing count for the summary at the end.
run_ctest() {
    ctest "$@" | tee -a "$summary"
}

echo "== plain build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVELO_WARNINGS_AS_ERRORS=ON
cmake --build build -j "$jobs"
run_ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVELO_WARNINGS_AS_ERRORS=ON \
    -DTARVELO_SANITIZE=ON -DTARVELO_BUILD_BENCHMARKS=OFF
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
    run_ctest --test-dir build-sanitize --output-on-failure -j "$jobs" --timeout 600 -LE no-sanitizer

if command -v clang++ >/dev/null 2>&1; then
    echo "== fuzzing for ${fuzz_seconds} s"
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DTARVELO_BUILD_UI=OFF -DTARVELO_BUILD_TESTS=OFF -DTARVELO_BUILD_BENCHMARKS=OFF \
        -DTARVELO_BUILD_FUZZERS=ON -DTARVELO_WARNINGS_AS_ERRORS=ON
    cmake --build build-fuzz -j "$jobs"
    mkdir -p build-fuzz/corpus
    build-fuzz/tests/fuzz/fuzz_conversions -max_total_time="$fuzz_seconds" -print_final_stats=1 \
        build-fuzz/corpus tests/fuzz/seeds
else
    echo "== clang++ not found: fuzzing skipped"
fi
echo "== Windows build, tested under Wine"
tests/windows/windows_stage.sh | tee -a "$summary"
passed=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2 \1/p' "$summary" |
    awk '{ total += $1; failed += $2 } END { print total - failed }')
echo "test.sh: all stages passed"
echo "tests: ${passed} passed, 0 failed"
