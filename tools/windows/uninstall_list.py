#!/usr/bin/python3
"""Writes the installer script's two lists of the installed folder:

    uninstall_list.py FOLDER UNINSTALL_LIST.nsh INSTALL_LIST.nsh

The uninstall list has a Delete line for each file and an RMDir line for each folder, deepest
first, so that the uninstaller removes exactly what was installed and whatever a user added
stays. The install list has a File line for each file, folder by folder in sorted order, so that
the installer's contents do not depend on the order in which the file system lists them.
"""
import sys
from pathlib import Path


def windows_path(path):
    return "\\".join(path.parts)


def main():
    folder, uninstall_output, install_output = (Path(argument) for argument in sys.argv[1:4])
    files = sorted((p.relative_to(folder) for p in folder.rglob("*") if p.is_file()),
                   key=lambda p: p.parts)
    folders = sorted((p.relative_to(folder) for p in folder.rglob("*") if p.is_dir()),
                     key=lambda p: (-len(p.parts), str(p)))
    lines = [f'    Delete "$INSTDIR\\{windows_path(p)}"' for p in files]
    lines += [f'    RMDir "$INSTDIR\\{windows_path(p)}"' for p in folders]
    uninstall_output.write_text("\n".join(lines) + "\n")

    lines = []
    out_path = None
    for path in sorted(files, key=lambda p: (p.parent.parts, p.name)):
        if path.parent != out_path:
            out_path = path.parent
            target = "$INSTDIR" + "".join(f"\\{part}" for part in out_path.parts)
            lines.append(f'    SetOutPath "{target}"')
        lines.append(f'    File "${{FOLDER}}/{path.as_posix()}"')
    # The Start-menu entry takes the output folder as its working folder.
    lines.append('    SetOutPath "$INSTDIR"')
    install_output.write_text("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
