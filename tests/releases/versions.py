#!/usr/bin/env python3
"""Prints the versions of the compiler and of the packages the build and its checks use, as
installed in this root: the figures of the README's table of tested releases."""

import subprocess

PACKAGES = ["qt6-base-dev", "cmake", "lintian", "debhelper", "appstream", "libwayland-client0"]


def output(command: list[str]) -> str:
    return subprocess.run(command, capture_output=True, text=True).stdout.strip()


print(f"g++: {output(['g++', '-dumpfullversion']) or 'not installed'}")
for package in PACKAGES:
    print(f"{package}: {output(['dpkg-query', '-W', '-f=${Version}', package]) or 'not installed'}")
