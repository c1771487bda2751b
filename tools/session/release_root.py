#!/usr/bin/env python3
"""Decisions for tools/session/release_root.sh: which mirror and debootstrap script a Debian
suite takes, whether a cached base root is due for renewal, which host apt settings a root
carries, and what is still mounted under a root (process_table.py finds what runs inside)."""

import os
import subprocess
import sys
import time
from pathlib import Path

RENEW_AFTER_SECONDS = 7 * 24 * 3600
SOURCES = Path("/etc/apt/sources.list.d/debian.sources")
SCRIPTS = Path("/usr/share/debootstrap/scripts")
STAMP = ".tarvelo-base-made"


def mirror() -> str:
    """The first archive the host's deb822 sources name that is not the security archive."""
    for stanza in SOURCES.read_text().split("\n\n"):
        fields = dict(
            line.split(":", 1) for line in stanza.splitlines()
            if ":" in line and not line.startswith("#"))
        uris = fields.get("URIs", "").split()
        if uris and "security" not in uris[0]:
            return uris[0]
    raise SystemExit(f"no archive in {SOURCES}")


def script(suite: str) -> str:
    """Testing has no script of its own in older debootstrap releases; sid's fits it."""
    own = SCRIPTS / suite
    return str(own if own.exists() else SCRIPTS / "sid")


def stale(base: str) -> int:
    """Exit status 0 when the base root is missing or a week old."""
    stamp = Path(base) / STAMP
    if not stamp.exists():
        return 0
    return 0 if time.time() - stamp.stat().st_mtime >= RENEW_AFTER_SECONDS else 1


def unowned_apt_settings() -> None:
    """The host's apt.conf.d files no package owns: how this machine reaches the archive.
    Package-owned ones would stop apt-get at a conffile prompt inside."""
    for path in sorted(Path("/etc/apt/apt.conf.d").iterdir()):
        owned = subprocess.run(["dpkg", "-S", str(path)], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL).returncode == 0
        if path.is_file() and not owned:
            print(path)


def unescape(field: str) -> str:
    return field.encode().decode("unicode_escape")


def mounts_under(root: str) -> None:
    """Mount points at or below the root, deepest last as /proc/mounts lists them."""
    root = os.path.realpath(root)
    for line in Path("/proc/mounts").read_text().splitlines():
        point = unescape(line.split()[1])
        if point == root or point.startswith(root + "/"):
            print(point)


def main(argv: list[str]) -> int:
    command, *arguments = argv
    if command == "mirror":
        print(mirror())
    elif command == "script":
        print(script(*arguments))
    elif command == "stale":
        return stale(*arguments)
    elif command == "unowned-apt-settings":
        unowned_apt_settings()
    elif command == "mounts-under":
        mounts_under(*arguments)
    else:
        raise SystemExit(f"unknown command {command}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
