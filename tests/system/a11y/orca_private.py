"""Starts Debian's Orca under a process name of its own.

    orca_private.py PROCESS-NAME [ORCA OPTIONS...]

Orca refuses to start, or with --replace kills, every other process of the
user named "orca"; a test must neither be stopped by nor stop the Orca of a
user's desktop or of another run. So Orca's launcher is loaded as a module,
told that there are no other Orcas, and named PROCESS-NAME instead. Its debug
log is written line by line, so that what Orca has said can be read at once.
"""

import builtins
import importlib.machinery
import importlib.util
import sys

LAUNCHER = "/usr/bin/orca"

name = sys.argv.pop(1)
loader = importlib.machinery.SourceFileLoader("orca_launcher", LAUNCHER)
launcher = importlib.util.module_from_spec(importlib.util.spec_from_loader("orca_launcher", loader))
loader.exec_module(launcher)

set_process_name = launcher.setProcessName
launcher.setProcessName = lambda _name: set_process_name(name)
launcher.otherOrcas = lambda: []
launcher.cleanup = lambda _signal: None
launcher.open = lambda path, mode="r": builtins.open(path, mode, buffering=1, encoding="utf-8")
sys.exit(launcher.main())
