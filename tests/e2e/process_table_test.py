#!/usr/bin/env python3
"""tools/session/process_table.py against a process whose first thread has ended while another
still runs, as a Windows program may be left when its Wine server goes: the sessions must still
find it, by its environment and by its root directory, to end it."""
import os
import signal
import subprocess
import sys
import time
import unittest
from pathlib import Path

TABLE = Path(__file__).resolve().parents[2] / "tools/session/process_table.py"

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


if __name__ == "__main__":
    unittest.main()
