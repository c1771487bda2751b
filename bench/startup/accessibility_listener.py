#!/usr/bin/python3
# Listens on the accessibility bus for what a screen reader hears while text is edited, so that
# the program's accessibility bridge sends those events as it would to a screen reader. Prints
# "listening" once its listeners are registered, then one line per event heard (its type and
# the length of the text it carries) until it is ended.
import sys

import pyatspi
from gi.repository import GLib


def heard(event):
    text = event.any_data if isinstance(event.any_data, str) else ""
    print(event.type, len(text), flush=True)


pyatspi.Registry.registerEventListener(
    heard,
    "object:text-changed",
    "object:text-caret-moved",
    "object:state-changed:focused",
    "window:activate",
)
GLib.idle_add(lambda: print("listening", flush=True) and False)
pyatspi.Registry.start()
sys.exit(0)
