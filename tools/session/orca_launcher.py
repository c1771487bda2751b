#!/usr/bin/python3
"""Runs the Orca screen reader for a test, as /usr/bin/orca would, with three differences:

    orca_launcher.py DEBUG_LOG PREFERENCES_FOLDER

- it keeps the name of its interpreter: /usr/bin/orca names itself "orca", and any later
  `orca --replace` of the same user, anywhere on the machine, kills every process of that name;
  and without --replace it refuses to start while another runs;
- it speaks to no speech server and shows nothing on a braille display: every utterance still
  goes to the debug log, one "SPEECH OUTPUT: '...'" line each, written out as it is spoken;
- its preferences live in the folder given, not in the user's home.
"""
import sys

from orca import debug

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
# Line by line, so that the log holds every utterance as it is made, whenever Orca is ended.
debug.debugFile = open(sys.argv[1], "w", buffering=1, encoding="utf-8")

from orca import orca  # noqa: E402 (the debug settings come first, as in /usr/bin/orca)

manager = orca.getSettingsManager()
manager.activate(sys.argv[2], {"speechServerFactory": None, "enableBraille": False})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
