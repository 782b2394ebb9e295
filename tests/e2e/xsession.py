# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""A private X session for driving the real program: its own Xvfb, optionally
openbox, the program under test, and the few operations a user performs.

Everything started here is killed when the session ends, also when the test
fails, times out or is killed itself (children get SIGKILL when this process
dies, through PR_SET_PDEATHSIG).

Typical use:

    with XSession(artifacts="build/x/screenshots") as xs:
        app = xs.launch(["./orvadel"])
        main = xs.wait_window("Orvadel", pid=app.pid)
        xs.click_client(main, 100, 50)
        xs.type_text(main, "abc")
        xs.close_window(main)
        assert app.wait(5) == 0

Input goes through XTEST (xdotool) as real input does: to type into a field,
click it first and type without --window (synthetic events sent to a window
can overtake real ones).

The session is put together from one module a subject: x_server.py (the
X server, the session bus, the programs and the screen), x_windows.py
(windows and input), x_accessibility.py (widgets on the accessibility bus)
and x_pictures.py (pictures); x_harness.py holds what they share. Import
from here.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from x_accessibility import AccessibilityOfWidgets  # noqa: E402
from x_harness import DEFAULT_TIMEOUT, POLL, HarnessError, _die_with_parent, wait_until  # noqa: E402,F401
from x_pictures import Pictures  # noqa: E402
from x_server import App, XServer  # noqa: E402,F401
from x_windows import Window, WindowsAndInput  # noqa: E402,F401


__all__ = ["App", "DEFAULT_TIMEOUT", "HarnessError", "POLL", "Window", "XSession", "_die_with_parent", "wait_until"]


class XSession(XServer, WindowsAndInput, AccessibilityOfWidgets, Pictures):
    """One private X session: its server and programs, their windows and
    input, their widgets and their pictures."""
