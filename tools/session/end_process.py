#!/usr/bin/env python3
"""The one way every session piece, the scenario driver and the Wine session end processes: by
id, asked first (SIGTERM), killed (SIGKILL) when still running after a grace, then waited for
until none of their threads runs. A process counts as ended once every thread is gone or a
zombie, so a child its caller has yet to reap is not waited for, while a process whose first
thread ended and whose others still run is. The caller and the processes above it are never
ended, whatever the table lists.

    end_process.py [OPTIONS] ids PID...         these processes
    end_process.py [OPTIONS] family PID...      these, each with every process below it, found
                                                before any is asked to end
    end_process.py [OPTIONS] inside ROOT        those whose root directory is ROOT or below it,
                                                looked up again before killing
    end_process.py [OPTIONS] holding NAME=VALUE those whose environment holds NAME=VALUE, likewise

    --grace SECONDS     time between asking and killing (0.5); 0 kills at once
    --asked             they were already asked some other way: no SIGTERM, only the grace
    --children-of PID   only the named PIDs whose parent is PID: one that ended on its own may
                        have left its id to an unrelated process

Status 1 when a process still runs after being killed (one in uninterruptible sleep)."""
import os
import signal
import sys
import time
from pathlib import Path

import process_table

# How long killed processes are waited for: the kernel ends them at once unless they sleep in
# the kernel (a stuck file system), where no wait helps.
KILLED_PATIENCE = 5
POLL = 0.02


def states(pid):
    """The state letter of each of the process's threads; none once it is gone. Its own /proc
    entry shows its first thread only, a zombie while the others may still run."""
    try:
        threads = list(Path(f"/proc/{pid}/task").iterdir())
    except OSError:
        return []
    letters = []
    for thread in threads:
        try:
            letters.append((thread / "stat").read_text().rsplit(")", 1)[1].split()[0])
        except (OSError, IndexError):
            continue
    return letters


def running(pid):
    """True while any thread of the process is neither gone nor a zombie."""
    return any(letter not in "ZX" for letter in states(pid))


def parent_of(pid):
    try:
        return int(Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[1])
    except (OSError, IndexError, ValueError):
        return None


def ancestors():
    """This process and every process above it."""
    found, pid = set(), os.getpid()
    while pid and pid not in found:
        found.add(pid)
        pid = parent_of(pid)
    return found


def family(pids):
    """Each of the pids followed by every process below it, parents before their children."""
    children = {}
    for entry in Path("/proc").iterdir():
        if entry.name.isdigit():
            children.setdefault(parent_of(entry.name), []).append(int(entry.name))
    ordered = []
    for pid in pids:
        below = [pid]
        while below:
            member = below.pop(0)
            if member not in ordered:
                ordered.append(member)
                below.extend(sorted(children.get(member, ())))
    return ordered


def send(pids, number):
    for pid in pids:
        try:
            os.kill(pid, number)
        except (ProcessLookupError, PermissionError):
            pass


def wait_until_ended(pids, seconds):
    """The pids still running after up to `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        left = [pid for pid in pids if running(pid)]
        if not left or time.monotonic() >= deadline:
            return left
        time.sleep(POLL)


def end(pids, grace=0.5, asked=False, again=lambda: ()):
    """Ends the processes `pids`: asked (unless `asked` says they were), killed when still running
    `grace` seconds later together with those `again()` then names, and waited for. Returns the
    ids still running after that."""
    spared = ancestors()
    pids = [pid for pid in pids if pid not in spared]
    if grace > 0:
        if not asked:
            send(pids, signal.SIGTERM)
        pids = wait_until_ended(pids, grace)
    pids += [pid for pid in again() if pid not in spared and pid not in pids]
    send(pids, signal.SIGKILL)
    return wait_until_ended(pids, KILLED_PATIENCE)


def main(arguments):
    grace, asked, parent = 0.5, False, None
    while arguments and arguments[0].startswith("--"):
        option = arguments.pop(0)
        if option == "--grace" and arguments:
            grace = float(arguments.pop(0))
        elif option == "--asked":
            asked = True
        elif option == "--children-of" and arguments:
            parent = int(arguments.pop(0))
        else:
            arguments = []
    if len(arguments) >= 2 and arguments[0] in ("ids", "family"):
        pids = [int(pid) for pid in arguments[1:]]
        if parent is not None:
            pids = [pid for pid in pids if parent_of(pid) == parent]
        left = end(family(pids) if arguments[0] == "family" else pids, grace, asked)
    elif len(arguments) == 2 and arguments[0] in ("inside", "holding"):
        listing = {"inside": process_table.inside, "holding": process_table.holding}[arguments[0]]
        left = end(list(listing(arguments[1])), grace, asked,
                   again=lambda: list(listing(arguments[1])))
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 1 if left else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
