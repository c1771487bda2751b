#!/usr/bin/python3
"""The packages that the autopkgtests of debian/tests/control depend on, one a line, the
package under test left out: installed beforehand in the roots of other releases, whose tests
run without a network.

    test_depends.py CONTROL [SCOPE]     SCOPE superficial: those of the superficial tests alone"""
import re
import sys


def stanzas(text):
    """Each stanza as a dictionary of its fields, continuation lines joined."""
    for block in re.split(r"\n\s*\n", text):
        fields, name = {}, None
        for line in block.splitlines():
            if line.startswith("#"):
                continue
            if line[:1].isspace() and name:
                fields[name] += " " + line.strip()
            elif ":" in line:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        if fields:
            yield fields


def depends(text, superficial_only=False):
    names = []
    for stanza in stanzas(text):
        if superficial_only and "superficial" not in stanza.get("Restrictions", ""):
            continue
        for entry in stanza.get("Depends", "").split(","):
            # The first alternative, without version or architecture.
            name = re.split(r"[\s(\[|]", entry.strip(), maxsplit=1)[0]
            if name and not name.startswith("@") and name != "tarvelo" and name not in names:
                names.append(name)
    return names


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8") as control:
        print("\n".join(depends(control.read(), sys.argv[2:] == ["superficial"])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
