"""How scenarios wait, report and fail."""
import sys
import time


# The exit status that ctest reads as a skipped test (SKIP_RETURN_CODE).
SKIPPED = 77


class Failure(Exception):
    """What a scenario found wrong; the scenario's main prints it and exits with status 1."""


class Skip(Exception):
    """Why a scenario cannot run here; the scenario's main prints it and exits with SKIPPED."""


def step(text):
    print(f"  {text}", flush=True)


# How long a scenario waits for something that must come. An upper bound, not an expectation:
# a wait ends as soon as its condition holds, and a loaded machine with two cores, with other
# stages beside, may take many times longer than an idle one.
PATIENCE = 30.0


def wait_for(what, find, seconds=PATIENCE, interval=0.05, transient=(Exception,)):
    """The first true value of find(), polled until `seconds` have passed. Errors of the kinds
    in `transient` count as no value yet (a window going while it is read, say)."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            found = find()
        except transient:
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            raise Failure(f"{what} did not happen within {seconds:g} s")
        time.sleep(interval)


def run_scenario(scenarios, name, *arguments):
    """Runs scenarios[name](*arguments): the exit status of a scenario's main (0 passed,
    1 failed, 2 no such scenario)."""
    if name not in scenarios:
        print(f"no scenario named {name}; known: {' '.join(sorted(scenarios))}", file=sys.stderr)
        return 2
    try:
        scenarios[name](*arguments)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


def scenarios_of(namespace, prefix="scenario_"):
    """The functions named PREFIX + NAME in `namespace` (a module's globals()), by NAME."""
    return {name[len(prefix):]: value for name, value in namespace.items()
            if name.startswith(prefix) and callable(value)}


def run_in_session(open_session, scenarios, name):
    """Runs scenarios[name](session) in the session that open_session() opens, and closes it: the
    exit status of a scenario's main (0 passed, 1 failed, 2 no such scenario, SKIPPED)."""
    try:
        session = open_session()
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    try:
        status = run_scenario(scenarios, name, session)
    except Skip as skip:
        print(f"SKIPPED: {skip}")
        return SKIPPED
    finally:
        session.close()
    if status == 0:
        print(f"scenario {name}: passed")
    return status


def report(faults, passed, shown=None):
    """Prints the faults (the first `shown` of them, or all), or `passed` when there are none:
    the exit status of a check's main (0 passed, 1 failed)."""
    for fault in faults[:shown]:
        print(f"FAIL: {fault}", file=sys.stderr)
    if faults:
        return 1
    print(passed)
    return 0


def x11_screen():
    """driver.x11's Screen; where python3-xlib is missing, as for a missing X tool, the scenario
    cannot run here and exits with SKIPPED."""
    try:
        from .x11 import Screen
    except ImportError as missing:
        print(f"SKIP: the Python module {missing.name} is not installed (python3-xlib; "
              "tools/dependencies.sh lists it)", file=sys.stderr)
        sys.exit(SKIPPED)
    return Screen
