#!/usr/bin/env python3
"""Waits until the window manager of $DISPLAY shows a window it is asked to show: maps a small
probe window and waits for the server to report it mapped, then removes it. The manager's
check window (_NET_SUPPORTING_WM_CHECK) appears when it takes the screen, before it has started
(openbox loads its theme and fonts after that, slowly with a cold font cache), and a window
mapped in between was never shown. Should the manager drop the probe's request that way too,
the probe asks again, each time after the events of the last try have had their time.

    window_manager_ready.py [SECONDS]      at most SECONDS (10); status 1 when never shown"""
import select
import sys
import time

from Xlib import X, display

# How long one request to be mapped is given before the probe asks again: a running manager
# maps a window in milliseconds.
RETRY_SECONDS = 0.5


def shown(connection, seconds):
    """True once the server reports the probe mapped within `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        while connection.pending_events():
            if connection.next_event().type == X.MapNotify:
                return True
        left = deadline - time.monotonic()
        if left <= 0:
            return False
        select.select([connection], [], [], left)


def main():
    patience = float(sys.argv[1]) if len(sys.argv) > 1 else 10.0
    connection = display.Display()
    screen = connection.screen()
    probe = screen.root.create_window(
        0, 0, 8, 8, 0, screen.root_depth, event_mask=X.StructureNotifyMask)
    probe.set_wm_name("window manager probe")
    deadline = time.monotonic() + patience
    ready = False
    while not ready and time.monotonic() < deadline:
        probe.map()
        connection.flush()
        ready = shown(connection, min(RETRY_SECONDS, deadline - time.monotonic()))
    probe.destroy()
    connection.sync()
    connection.close()
    if not ready:
        print(f"FAIL: the window manager showed no window in {patience:g} s", file=sys.stderr)
    return 0 if ready else 1


if __name__ == "__main__":
    sys.exit(main())
