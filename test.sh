#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the plain build (unit, window and
# end-to-end tests), the Wayland stage, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, a short run of the fuzzer when clang is there, the Debian package
# built, checked and tried, the same on the other current Debian releases (tests/releases/), and
# the Windows build tested under Wine.
set -euo pipefail
cd "$(dirname "$0")"
source tools/dependencies.sh
install_missing "${TARVELO_BUILD_PACKAGES[@]}" "${TARVELO_TEST_PACKAGES[@]}"

# TARVELO_JOBS caps the parallel builds and tests on a shared machine.
jobs=${TARVELO_JOBS:-$(nproc)}
fuzz_seconds=${TARVELO_FUZZ_SECONDS:-30}
summary=$(mktemp)

# With no Qt for Windows in the cache, building it takes twenty minutes on two cores. It starts
# now, at the lowest priority, to use what the stages before the Windows one leave idle while
# they wait on servers, roots and apt; the Windows stage then waits for it (build-qt.sh builds
# one Qt at a time) or, should it have failed, builds Qt itself.
cache=${TARVELO_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvelo}
qt_build=
qt_build_log=$PWD/build/qt-for-windows.log
if ! compgen -G "$cache/qt-*-windows-x86_64-*/.complete" >/dev/null; then
    mkdir -p build
    echo "== Qt for Windows: building in the background (log: $qt_build_log)"
    nice -n 19 bash -c 'source tools/windows/trixie_root.sh &&
        run_on_trixie tools/windows/build-qt.sh && exec tools/windows/build-qt.sh' \
        >"$qt_build_log" 2>&1 </dev/null &
    qt_build=$!
fi
end_test_run() {
    # Asked to end, it closes its root itself; the grace covers that.
    if [ -n "$qt_build" ]; then
        python3 tools/session/end_process.py --children-of $$ --grace 60 ids "$qt_build" || true
    fi
    rm -f "$summary"
}
trap end_test_run EXIT

# run_ctest ARGUMENT...: ctest, keeping its closing count for the summary at the end.
run_ctest() {
    ctest "$@" | tee -a "$summary"
}

echo "== plain build and tests"
cmake --preset plain
cmake --build --preset plain -j "$jobs"
run_ctest --preset plain -j "$jobs"
tests/e2e/wayland_stage.sh build | tee -a "$summary"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset sanitizers
cmake --build --preset sanitizers -j "$jobs"
run_ctest --preset sanitizers -j "$jobs"

if command -v clang++ >/dev/null 2>&1; then
    echo "== fuzzing for ${fuzz_seconds} s"
    cmake --preset fuzzing
    cmake --build --preset fuzzing -j "$jobs"
    mkdir -p build-fuzz/corpus
    build-fuzz/tests/fuzz/fuzz_conversions -max_total_time="$fuzz_seconds" -print_final_stats=1 \
        build-fuzz/corpus tests/fuzz/seeds
else
    echo "== clang++ not found: fuzzing skipped"
fi
tests/package/run_package_stage.sh
# The other current Debian releases, each in a fresh minimal root (tests/releases/): trixie in
# full, forky (testing) with its plain build and tests only, which keeps a cold run on two cores
# within CI's time. TARVELO_OTHER_RELEASES names them as SUITE or SUITE:plain; empty switches
# these stages off (inside such a root).
for release in ${TARVELO_OTHER_RELEASES-trixie forky:plain}; do
    IFS=: read -r suite scope <<<"$release"
    echo "== Debian $suite: built, tested and packaged in a fresh root"
    tests/releases/release_stage.sh "$suite" ${scope:+"$scope"} | tee -a "$summary"
done
echo "== Windows build, tested under Wine"
tests/windows/windows_stage.sh | tee -a "$summary"
if [ -n "$qt_build" ]; then
    wait "$qt_build" || echo "note: the background Qt build failed (see $qt_build_log)"
    qt_build=
fi
passed=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2 \1/p' "$summary" |
    awk '{ total += $1; failed += $2 } END { print total - failed }')
echo "test.sh: all stages passed"
echo "tests: ${passed} passed, 0 failed"
