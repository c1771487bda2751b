#!/usr/bin/env python3
"""Prints the versions of the tools the build depends on, as installed in this root."""

import subprocess

PACKAGES = ["gcc", "qt6-base-dev", "cmake", "lintian", "debhelper", "appstream", "libwayland-client0"]

for package in PACKAGES:
    version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                             capture_output=True, text=True).stdout or "not installed"
    print(f"{package}: {version}")
