#!/usr/bin/python3
"""Fails when a shipped Windows file holds a path of the machine that built it:

    build_paths_check.py FOLDER PATH...

reads every .exe and .dll below FOLDER (the unpacked zip) for each PATH (the clone and the Qt
cache) as bytes, in both slash directions, as `strings` would show them. Such paths
make two builds of one commit differ and tell nothing to whoever runs the program.
"""
import sys
from pathlib import Path


def main():
    folder, paths = Path(sys.argv[1]), [path.rstrip("/") for path in sys.argv[2:] if path != "/"]
    needles = {spelling.encode() for path in paths for spelling in (path, path.replace("/", "\\"))}
    found = []
    files = sorted(p for p in folder.rglob("*") if p.suffix.lower() in (".exe", ".dll"))
    for path in files:
        data = path.read_bytes()
        found += [f"{path.relative_to(folder)}: {needle.decode()}" for needle in sorted(needles)
                  if needle in data]
    if found:
        print("FAIL: build paths in shipped files:\n  " + "\n  ".join(found), file=sys.stderr)
        return 1
    print(f"no build path in {len(files)} shipped files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
