#!/usr/bin/python3
"""No process outlives the program. Started without a session bus
(DBUS_SESSION_BUS_ADDRESS unset, no bus in XDG_RUNTIME_DIR), the program
must not have D-Bus start one for it (an autolaunched dbus-daemon stays
behind on the display for good); after 3248! is computed and the window is
closed, no process of this X display is left besides the session's own.

usage: test_no_process_left.py [--screenshots DIR] PROGRAM
"""

import os
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import MainWindow, check, main  # noqa: E402
from xsession import wait_until  # noqa: E402


def on_display(display):
    """Processes whose environment names this X display, by pid and name."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as f:
                environ = f.read().split(b"\0")
            with open(f"/proc/{entry}/comm") as f:
                name = f.read().strip()
        except OSError:
            continue
        if f"DISPLAY={display}".encode() in environ:
            found[int(entry)] = name
    return found


def run(xs, program):
    session = set(on_display(xs.display_name))
    ui = MainWindow(xs, program)
    check("DBUS_SESSION_BUS_ADDRESS" not in xs.env(), "the session gives the program a bus")
    xs.wait_painted(ui.win)
    ui.type_into("SpinEdit1", "3248")
    ui.click("Button1")
    wait_until(lambda: ui.field("Edit2"), xs.timeout, "3248! in its field")
    time.sleep(0.5)  # time for whatever the program starts on the side
    ui.close_and_expect_exit()
    left = {pid: name for pid, name in on_display(xs.display_name).items()
            if pid not in session and pid != os.getpid()}
    check(not left, f"left behind by the program: {left}")


if __name__ == "__main__":
    sys.exit(main(run, __doc__, accessibility=False))
