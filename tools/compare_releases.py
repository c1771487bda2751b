#!/usr/bin/python3
"""Compares two releases' SHA256SUMS (tools/release.sh --check): the same files with the same
digests, or a list of what differs and exit status 1.

    compare_releases.py FIRST/SHA256SUMS SECOND/SHA256SUMS
"""
import sys
from pathlib import Path


def digests(path):
    entries = {}
    for line in Path(path).read_text().splitlines():
        digest, name = line.split(maxsplit=1)
        entries[name.lstrip("*")] = digest
    return entries


def main():
    first, second = digests(sys.argv[1]), digests(sys.argv[2])
    differing = sorted(name for name in first.keys() | second.keys()
                       if first.get(name) != second.get(name))
    for name in differing:
        print(f"differs: {name}: {first.get(name, 'missing')} and {second.get(name, 'missing')}",
              file=sys.stderr)
    if differing:
        return 1
    print(f"the two releases are the same, byte for byte: {len(first)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
