# shellcheck shell=bash
# Sourced by windows_stage.sh: tarvelo.exe under Wine in the stage's X server, driven by real X
# input and read back as a user would. tests/e2e/x11_scenarios.py drives it and decides, with
# the figures of the window catalogue that the plain build's test harness prints (the program's
# scale is read off its window).

wine_harness=${TARVELO_WINDOW_HARNESS:-build/tests/ui/tarvelo_window_harness}

# run_wine_scenario SCENARIO EXE
run_wine_scenario() {
    if [ ! -x "$wine_harness" ]; then
        cmake --preset plain >/dev/null && cmake --build --preset plain --target tarvelo_window_harness >/dev/null ||
            fail "could not build the test harness for the window catalogue"
    fi
    /usr/bin/python3 tests/e2e/x11_scenarios.py "$1" "$2" "$wine_harness" ||
        fail "the Wine scenario $1 failed"
}

# scenario_conversion EXE: the selection window as designed, Inch opened from its option, 12
# inches converted to 30.48 centimeters, back to the selection window, Exit with status 0.
scenario_conversion() {
    run_wine_scenario wine_conversion "$1"
}
