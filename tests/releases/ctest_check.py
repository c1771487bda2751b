#!/usr/bin/env python3
"""Reads a ctest log: prints its failures, its closing count (in ctest's own words, for
test.sh's summary) and fails when any test failed or did not run. In another release's root
every tool the tests need comes from debian/control, so a skipped test is a missing
build dependency."""

import re
import sys

text = open(sys.argv[1], encoding="utf-8", errors="replace").read()
count = re.search(r"(\d+)% tests passed, (\d+) tests failed out of (\d+)", text)
not_run = re.findall(r"^\s*\d+ - (\S+) \((Skipped|Not Run|Disabled)\)", text, re.MULTILINE)
if count is None:
    print(text[-6000:])
    sys.exit("ctest gave no closing count")
failed = int(count.group(2))
if failed or not_run:
    print(text[-6000:])
print(count.group(0))
for name, why in not_run:
    print(f"FAIL: {name} did not run ({why}): debian/control lacks what it needs")
sys.exit(1 if failed or not_run else 0)
