#!/usr/bin/python3
"""Writes the uninstaller's list for the installer script: a Delete line for each file of the
installed folder and an RMDir line for each of its folders, deepest first, so that the
uninstaller removes exactly what was installed and whatever a user added stays.

    uninstall_list.py FOLDER LIST.nsh
"""
import sys
from pathlib import Path


def windows_path(path):
    return "\\".join(path.parts)


def main():
    folder, output = Path(sys.argv[1]), Path(sys.argv[2])
    files = sorted(p.relative_to(folder) for p in folder.rglob("*") if p.is_file())
    folders = sorted((p.relative_to(folder) for p in folder.rglob("*") if p.is_dir()),
                     key=lambda p: (-len(p.parts), str(p)))
    lines = [f'    Delete "$INSTDIR\\{windows_path(p)}"' for p in files]
    lines += [f'    RMDir "$INSTDIR\\{windows_path(p)}"' for p in folders]
    output.write_text("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
