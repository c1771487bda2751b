#!/usr/bin/python3
"""Runs Debian's Orca for a test: /usr/bin/orca's own start-up, with three differences.

    orca_launcher.py LOG

- It keeps its interpreter's process name. /usr/bin/orca names itself "orca"; any later
  `orca --replace` of the same user, anywhere on the machine, kills every process of that name,
  and without it Orca refuses to start while another one runs. Here neither applies.
- It reaches no speech server: the speech-dispatcher client cannot be imported, so Orca speaks
  to nothing (and starts no speech daemon, which would outlive the test) while it still logs
  every utterance, one "SPEECH OUTPUT: '...'" line each.
- Its debug log (LOG) is written line by line, so that it holds every utterance as soon as it is
  made, however Orca is ended.
Its preferences are read from and written to XDG_DATA_HOME/orca, which the session makes private.
"""
import builtins
import importlib.machinery
import importlib.util
import sys

COMMAND = "/usr/bin/orca"

# An import of speechd now fails, as where speech-dispatcher's client is not installed.
sys.modules["speechd"] = None

loader = importlib.machinery.SourceFileLoader("orca_command", COMMAND)
command = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
loader.exec_module(command)


def keep_process_name(*_arguments, **_keywords):
    return True


def no_other_orcas(*_arguments, **_keywords):
    return []


def line_buffered(file, mode="r", buffering=-1, *arguments, **keywords):
    del buffering
    return builtins.open(file, mode, 1, *arguments, **keywords)


# The names differ between Orca's releases (setProcessName in 43, set_process_name later).
for name in ("setProcessName", "set_process_name"):
    if hasattr(command, name):
        setattr(command, name, keep_process_name)
for name in ("otherOrcas", "other_orcas"):
    if hasattr(command, name):
        setattr(command, name, no_other_orcas)
command.open = line_buffered

sys.argv = [COMMAND, "--debug-file", sys.argv[1]]
sys.exit(command.main())
