#!/usr/bin/env python3
"""Settings a Wine prefix's programs read when its server starts, written straight into the
prefix's registry files (user.reg, system.reg) while no server runs: the server keeps the
registry in memory and writes it back when it ends, so an edit made while one runs is lost.

    wine_registry.py dpi PREFIX DPI   the screen's dots per inch (LogPixels), for the user and
                                      the machine, as winecfg's "Graphics" page sets it
"""
import re
import sys
from pathlib import Path

# Where Wine's display drivers and font code read the dpi: the user's desktop setting first,
# then the machine's font setting (CurrentControlSet is a link that the file stores under its
# target), and Wine's own font setting for the user.
DPI_KEYS = (
    ("user.reg", r"Control Panel\\Desktop"),
    ("user.reg", r"Software\\Wine\\Fonts"),
    ("system.reg", r"System\\ControlSet001\\Hardware Profiles\\Current\\Software\\Fonts"),
)


def set_dword(text, key, name, value):
    """The registry file's text with the value `name` of `key` (escaped as the file writes it)
    set to the DWORD `value`; the key is added when the file lacks it."""
    line = f'"{name}"=dword:{value:08x}'
    header = re.compile(r"^\[" + re.escape(key) + r"\][^\n]*\n", re.MULTILINE | re.IGNORECASE)
    found = header.search(text)
    if not found:
        return text.rstrip("\n") + f"\n\n[{key}]\n{line}\n"
    # The key's values run up to the blank line before the next key.
    start = found.end()
    end = text.find("\n\n", start)
    end = len(text) if end < 0 else end + 1
    body = text[start:end]
    existing = re.compile(r'^"' + re.escape(name) + r'"=[^\n]*$', re.MULTILINE | re.IGNORECASE)
    if existing.search(body):
        body = existing.sub(line, body, count=1)
    else:
        body = body.rstrip("\n") + "\n" + line + "\n"
    return text[:start] + body + text[end:]


def set_dpi(prefix, dpi):
    for file_name, key in DPI_KEYS:
        path = Path(prefix) / file_name
        if not path.is_file():
            raise SystemExit(f"{path} is missing: the prefix is not initialised")
        path.write_text(set_dword(path.read_text(encoding="utf-8"), key, "LogPixels", dpi),
                        encoding="utf-8")


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "dpi" and sys.argv[3].isdigit():
        set_dpi(sys.argv[2], int(sys.argv[3]))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
