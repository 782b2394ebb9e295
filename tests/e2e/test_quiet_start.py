#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The program starts without a word on the terminal in the environment a
fresh machine gives a user without a desktop login: no locale set, or the
plain C locale, no XDG_RUNTIME_DIR, no session bus. (Qt 6.8 warns about a
character encoding that is not UTF-8, Qt 6.4 about the missing runtime
folder, unless the program gives them what they look for.) In each such
environment the main window comes up and closes with exit code 0, and the
program's output stays empty.

usage: test_quiet_start.py [--screenshots DIR] PROGRAM
"""

import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import TITLE, check, main  # noqa: E402
from xsession import App  # noqa: E402

# the locale variables of each start
LOCALES = [
    ("no locale set", {}),
    ("LC_ALL=C", {"LC_ALL": "C"}),
    ("LANG=POSIX", {"LANG": "POSIX"}),
]


def run(xs, program):
    for what, locale in LOCALES:
        with tempfile.TemporaryDirectory(prefix="orvadel-quiet-") as tmp:
            # what a login shell without a desktop session has; TMPDIR only
            # keeps the runtime folder the program names out of /tmp
            env = {"PATH": "/usr/bin:/bin", "HOME": tmp, "DISPLAY": xs.display_name,
                   "TMPDIR": tmp, **locale}
            log_path = os.path.join(tmp, "output.log")
            with open(log_path, "wb") as log:
                p = xs._spawn("orvadel", [program], env=env, stdout=log, stderr=subprocess.STDOUT)
            app = App(p, [program])
            win = xs.wait_window(TITLE, pid=p.pid, app=app)
            xs.wait_painted(win)
            xs.close_window(win)
            code = app.wait(10)
            output = open(log_path, errors="replace").read()
            check(code == 0, f"{what}: exit code {code}; output: {output}")
            check(output == "", f"{what}: the program said at start:\n{output}")
            xs.say(f"{what}: nothing on the terminal")


if __name__ == "__main__":
    sys.exit(main(run, __doc__, accessibility=False))
