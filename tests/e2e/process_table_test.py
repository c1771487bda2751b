#!/usr/bin/env python3
"""tools/session/process_table.py against a process whose first thread has ended while another
still runs, as a Windows program may be left when its Wine server goes: the sessions must still
find it, by its environment and by its root directory, to end it. And tools/session/end_process.py,
the one routine that ends the processes of every session piece, the driver and the Wine session,
row by row: whom it ends, how, and whom it spares."""
import os
import signal
import subprocess
import sys
import time
import unittest
from dataclasses import dataclass
from pathlib import Path

SESSION_TOOLS = Path(__file__).resolve().parents[2] / "tools/session"
TABLE = SESSION_TOOLS / "process_table.py"
ENDING = SESSION_TOOLS / "end_process.py"
sys.path.insert(0, str(SESSION_TOOLS))

import end_process  # noqa: E402

# The first thread ends through pthread_exit; the other waits on a pipe nobody writes to.
HALF_ENDED = """
import ctypes, os, threading
reading, writing = os.pipe()
threading.Thread(target=os.read, args=(reading, 1)).start()
print("ready", flush=True)
ctypes.CDLL(None).pthread_exit(None)
"""


def table(*arguments):
    result = subprocess.run([sys.executable, str(TABLE), *arguments], capture_output=True,
                            text=True, check=True)
    return {int(line) for line in result.stdout.split()}


class HalfEndedProcess(unittest.TestCase):
    def setUp(self):
        self.marker = f"TARVELO_PROCESS_TABLE_TEST={os.getpid()}"
        name, value = self.marker.split("=")
        self.process = subprocess.Popen([sys.executable, "-c", HALF_ENDED],
                                        env={**os.environ, name: value},
                                        stdout=subprocess.PIPE, text=True)
        self.assertEqual(self.process.stdout.readline().strip(), "ready")
        # Until the first thread has ended, its own entry still shows everything.
        deadline = time.monotonic() + 10
        while self.state() != "Z" and time.monotonic() < deadline:
            time.sleep(0.02)
        self.assertEqual(self.state(), "Z", "the first thread did not end")

    def tearDown(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait()
        self.process.stdout.close()

    def state(self):
        return Path(f"/proc/{self.process.pid}/stat").read_text().rsplit(")", 1)[1].split()[0]

    def test_found_by_its_environment(self):
        self.assertIn(self.process.pid, table("holding", self.marker))

    def test_found_inside_its_root(self):
        self.assertIn(self.process.pid, table("inside", "/"))

    def test_others_are_not_found(self):
        self.assertNotIn(self.process.pid, table("holding", self.marker + "0"))
        self.assertNotIn(self.process.pid, table("inside", "/nonexistent"))


class ThreadStates(unittest.TestCase):
    """Ended means no thread runs: a zombie its parent has not reaped yet is not waited for, a
    process whose first thread ended (its own entry a zombie) is."""

    def test_a_half_ended_process_still_runs(self):
        process = subprocess.Popen([sys.executable, "-c", HALF_ENDED], stdout=subprocess.PIPE,
                                   text=True)
        self.addCleanup(reap, process)
        self.assertEqual(process.stdout.readline().strip(), "ready")
        deadline = time.monotonic() + 10
        while "Z" not in end_process.states(process.pid) and time.monotonic() < deadline:
            time.sleep(0.02)
        self.assertIn("Z", end_process.states(process.pid), "the first thread did not end")
        self.assertTrue(end_process.running(process.pid))

    def test_a_zombie_has_ended(self):
        process = subprocess.Popen(["true"])
        self.addCleanup(reap, process)
        # Not reaped: its id stays its own, as a zombie.
        os.waitid(os.P_PID, process.pid, os.WEXITED | os.WNOWAIT)
        self.assertEqual(end_process.states(process.pid), ["Z"])
        self.assertFalse(end_process.running(process.pid))

    def test_a_running_process_runs(self):
        process = subprocess.Popen(["sleep", "60"])
        self.addCleanup(reap, process)
        self.assertTrue(end_process.running(process.pid))

    def test_a_gone_process_has_ended(self):
        beyond = int(Path("/proc/sys/kernel/pid_max").read_text()) + 1
        self.assertFalse(end_process.running(beyond))


# Targets print "ready", then the ids of the processes they started, and, once asked to end,
# "asked".
ENDS_WHEN_ASKED = """
import signal, sys, time
def asked(*_):
    print("asked", flush=True)
    sys.exit(0)
signal.signal(signal.SIGTERM, asked)
print("ready", flush=True)
time.sleep(60)
"""
LETS_TERM_PASS = """
import signal, time
signal.signal(signal.SIGTERM, lambda *_: print("asked", flush=True))
print("ready", flush=True)
time.sleep(60)
"""
HALF_ENDED_LETTING_TERM_PASS = "import signal\nsignal.signal(signal.SIGTERM, signal.SIG_IGN)\n" \
    + HALF_ENDED
WITH_A_CHILD = """
import signal, subprocess, time
signal.signal(signal.SIGTERM, signal.SIG_IGN)
child = subprocess.Popen(["sleep", "60"])
print("ready", child.pid, flush=True)
time.sleep(60)
"""
# The routine run two shells below one that holds the same variable and must survive it.
BELOW_TWO_SHELLS = ["sh", "-c", "sh -c '\"$@\"; true' inner \"$@\"; echo spared", "outer"]


@dataclass
class Row:
    name: str
    target: str
    arguments: tuple  # "{pid}" stands for the target's id
    ended: bool = True
    asked: bool = False  # whether the target heard a SIGTERM
    caller: tuple = ()  # what the routine runs below
    status: int = 0


ROWS = [
    Row("ended when asked", ENDS_WHEN_ASKED, ("ids", "{pid}"), asked=True),
    Row("killed after the grace when it lets SIGTERM pass", LETS_TERM_PASS,
        ("--grace", "0.2", "ids", "{pid}"), asked=True),
    Row("killed at once with no grace", ENDS_WHEN_ASKED, ("--grace", "0", "ids", "{pid}")),
    Row("not asked again when already asked", LETS_TERM_PASS,
        ("--asked", "--grace", "0.2", "ids", "{pid}")),
    Row("half-ended, killed after the grace", HALF_ENDED_LETTING_TERM_PASS,
        ("--grace", "0.2", "ids", "{pid}")),
    Row("with the processes it started", WITH_A_CHILD, ("--grace", "0.2", "family", "{pid}")),
    Row("left alone when another's child", ENDS_WHEN_ASKED,
        ("--children-of", "1", "family", "{pid}"), ended=False),
    Row("by its environment, its caller's callers spared", ENDS_WHEN_ASKED,
        ("holding", "{marker}"), asked=True, caller=tuple(BELOW_TWO_SHELLS)),
    Row("by its environment, no other's", ENDS_WHEN_ASKED, ("holding", "{marker}0"),
        ended=False),
]


def single_thread_ended(pid):
    try:
        return Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[0] in "ZX"
    except FileNotFoundError:
        return True


def reap(process):
    if process.poll() is None:
        process.kill()
    process.wait()
    if process.stdout:
        process.stdout.close()


class Ending(unittest.TestCase):
    def test_rows(self):
        for row in ROWS:
            with self.subTest(row.name):
                self.check(row)

    def check(self, row):
        marker = f"TARVELO_END_PROCESS_TEST={os.getpid()}"
        name, value = marker.split("=")
        environment = {**os.environ, name: value}
        target = subprocess.Popen([sys.executable, "-c", row.target], env=environment,
                                  stdout=subprocess.PIPE, text=True)
        started = []
        try:
            first = target.stdout.readline().split()
            self.assertEqual(first[:1], ["ready"])
            started = [int(pid) for pid in first[1:]]
            self.end_and_check(row, target, started, marker, environment)
        finally:
            end_process.end(started, 0)
            reap(target)

    def end_and_check(self, row, target, started, marker, environment):
        arguments = [argument.format(pid=target.pid, marker=marker) for argument in row.arguments]
        result = subprocess.run([*row.caller, sys.executable, str(ENDING), *arguments],
                                env=environment, capture_output=True, text=True, timeout=30)
        self.assertEqual(result.returncode, row.status, result.stderr)
        if row.caller:
            self.assertEqual(result.stdout.strip(), "spared")
        for pid in started:
            self.assertEqual(single_thread_ended(pid), row.ended, "its child")
        if not row.ended:
            self.assertIsNone(target.poll())
            return
        # Waited for as its parent, which sees it end only once its last thread has.
        try:
            target.wait(timeout=1)
        except subprocess.TimeoutExpired:
            self.fail("it still runs")
        heard = target.stdout.read().split()
        self.assertEqual("asked" in heard, row.asked, heard)


if __name__ == "__main__":
    unittest.main()
