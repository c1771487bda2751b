#!/usr/bin/env python3
"""Which processes a session ends, read thread by thread: a process whose first thread has
ended while others still run (Wine leaves such processes when their server goes) shows neither
its root directory nor its environment in its own /proc entry, only in its other threads'.

    process_table.py inside ROOT        ids of the processes whose root directory is ROOT or
                                        below it
    process_table.py holding NAME=VALUE ids of the processes whose environment holds NAME=VALUE,
                                        this one and its caller aside

    inside /srv/root  → 4711 (a shell chrooted to /srv/root), 4712 (its child in /srv/root/tmp)
    holding WINEPREFIX=/tmp/x/prefix → the ids of that prefix's Windows programs
"""
import os
import sys
from pathlib import Path


def views(pid):
    """The process's own /proc entry, then each of its threads'."""
    entry = Path(f"/proc/{pid}")
    yield entry
    try:
        yield from sorted((entry / "task").iterdir())
    except OSError:
        return


def root_of(view):
    try:
        return os.readlink(view / "root")
    except OSError:
        return None


def environment_of(view):
    try:
        return (view / "environ").read_bytes().split(b"\0")
    except OSError:
        return []


def processes(matches):
    """Ids of the processes of which any thread matches."""
    for entry in Path("/proc").iterdir():
        if entry.name.isdigit() and any(matches(view) for view in views(entry.name)):
            yield int(entry.name)


def inside(root):
    root = os.path.realpath(root)
    return processes(lambda view: (own := root_of(view)) is not None
                     and (own == root or own.startswith(root + "/")))


def holding(variable):
    wanted = os.fsencode(variable)
    ours = {os.getpid(), os.getppid()}
    return (pid for pid in processes(lambda view: wanted in environment_of(view))
            if pid not in ours)


def main():
    if len(sys.argv) == 3 and sys.argv[1] in ("inside", "holding"):
        for pid in {"inside": inside, "holding": holding}[sys.argv[1]](sys.argv[2]):
            print(pid)
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
