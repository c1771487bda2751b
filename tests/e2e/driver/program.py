"""The program under test: started with a changed environment, awaited within a time limit,
and ended by its own id when the scenario is over."""
import os
import subprocess
import sys
from pathlib import Path

from .checks import Failure

# Processes end the one way the session pieces end theirs (tools/session/end_process.py).
SESSION_TOOLS = str(Path(__file__).resolve().parents[3] / "tools" / "session")
if SESSION_TOOLS not in sys.path:
    sys.path.append(SESSION_TOOLS)

import end_process as ending  # noqa: E402


def end_process(process, patience):
    """Ends the subprocess `process` if it still runs: asked first, killed if it still runs
    `patience` seconds later; then reaped."""
    if process.poll() is None:
        ending.end([process.pid], patience)
    process.wait()


class Program:
    def __init__(self, command, settings=None, unset=(), stderr=None):
        """Starts `command` (a list) with the variables of `settings` set and those named in
        `unset` removed; its standard error goes to the file `stderr` if given."""
        environment = {name: value for name, value in os.environ.items() if name not in unset}
        environment.update(settings or {})
        self.command = command
        self._stderr = open(stderr, "wb") if stderr else None
        self.process = subprocess.Popen(command, env=environment, stdin=subprocess.DEVNULL,
                                        stderr=self._stderr)

    @property
    def pid(self):
        return self.process.pid

    def expect_exit(self, seconds):
        """The program ends with status 0 within `seconds` from now."""
        try:
            status = self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program still runs {seconds:g} s later") from None
        if status != 0:
            raise Failure(f"the program ended with status {status}")

    def running(self):
        return self.process.poll() is None

    def end(self):
        """Ends it if it still runs: asked first, killed half a second later."""
        end_process(self.process, 0.5)
        if self._stderr:
            self._stderr.close()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.end()
