"""One driver for the scenarios that run the real program from outside.

    checks      Failure, step and wait_for: how a scenario waits, reports and fails
    catalogue   the window designs as the test harness prints them (tarvelo_window_harness
                --catalogue): the one source of every figure a scenario clicks at
    program     the program under test started, awaited within a time, and ended by its id
    placement   where a window's frame belongs: its designed place kept inside the work area
    motif       what a window's _MOTIF_WM_HINTS let the window manager offer
    x11         windows of an X server read with python3-xlib, driven with xdotool and xclip
    designed    an X window together with its design: points, menus and fields by name
    accessible  the program on the accessibility bus (AT-SPI through pyatspi)
    wayland_log what the program asked of the compositor, from libwayland's debug log
"""
