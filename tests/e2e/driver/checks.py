"""How scenarios wait, report and fail."""
import sys
import time


class Failure(Exception):
    """What a scenario found wrong; the scenario's main prints it and exits with status 1."""


def step(text):
    print(f"  {text}", flush=True)


def wait_for(what, find, seconds=10.0, interval=0.05, transient=(Exception,)):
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
