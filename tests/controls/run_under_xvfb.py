#!/usr/bin/python3
"""Runs a test program on the xcb platform of a private Xvfb (no window
manager), so that it can read back what reached the X server. A private
session bus keeps Qt from trying to start one of its own (libdbus would
leave its failed attempt behind for the leak checker).

usage: run_under_xvfb.py PROGRAM [ARGS...]
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from xsession import XSession  # noqa: E402


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    with XSession(wm=False, accessibility=True) as xs:
        env = xs.env(QT_QPA_PLATFORM="xcb")
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        return subprocess.run(sys.argv[1:], env=env).returncode


if __name__ == "__main__":
    sys.exit(main())
