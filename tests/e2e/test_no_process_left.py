#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""A screen reader sees the program on every X11 session, and no process
outlives the session. Two sessions without DBUS_SESSION_BUS_ADDRESS and
without a bus in XDG_RUNTIME_DIR, the program's accessibility switched on:

- a bus autolaunched on the X display before the program starts, as a
  session started by startx without dbus-run-session has;
- no bus at all: the program's first use of D-Bus autolaunches one.

In both, the bus is found as libdbus finds it, through the X display; the
accessibility bus behind it lists the program's main window, which computes
3248!. Once the window is closed and the X server has ended, no process of
the session is left: whatever D-Bus autolaunched ends with the session.

usage: test_no_process_left.py [--screenshots DIR] PROGRAM
"""

import argparse
import os
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Xlib import X  # noqa: E402
from a11y import Accessibility  # noqa: E402
from orvadel_ui import TITLE, Failed, MainWindow, check  # noqa: E402
from xsession import XSession, wait_until  # noqa: E402

SESSIONS = (
    # (what, whether a bus is autolaunched on the display before the program)
    ("a session whose bus was autolaunched", True),
    ("a session with no bus at all", False),
)


def machine_id():
    for path in ("/etc/machine-id", "/var/lib/dbus/machine-id"):
        try:
            with open(path) as f:
                value = f.read().strip()
            if value:
                return value
        except OSError:
            pass
    raise Failed("no machine id: D-Bus autolaunches no bus without one")


def with_home(home):
    """Processes whose environment holds this HOME, by pid and name: the
    program and whatever it started, and the test's own dbus-launch. (The
    display's number is no mark: another session may take it up once this
    one's X server has ended.)"""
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
        if f"HOME={home}".encode() in environ:
            found[int(entry)] = name
    return found


def bus_on_display(xs):
    """The address of the session bus autolaunched on the display, read
    where dbus-launch leaves it: on the window owning the user's selection."""
    user = pwd.getpwuid(os.getuid()).pw_name
    selection = xs.atom(f"_DBUS_SESSION_BUS_SELECTION_{user}_{machine_id()}")
    owner = xs.dpy.get_selection_owner(selection)
    if owner == X.NONE:
        return None
    prop = owner.get_full_property(xs.atom("_DBUS_SESSION_BUS_ADDRESS"), X.AnyPropertyType)
    if prop is None:
        return None
    value = prop.value
    return (value.decode() if isinstance(value, bytes) else str(value)).rstrip("\0") or None


def end_display(xs):
    """Ends the X server, as logging out does."""
    xs.dpy.close()
    xs.dpy = None
    for name, p in xs._procs:
        if name == "Xvfb":
            os.killpg(p.pid, signal.SIGTERM)
            p.wait(xs.timeout)


def run(xs, program, autolaunched_first):
    home = tempfile.mkdtemp(prefix="orvadel-home-")  # dbus-launch keeps a file there
    try:
        env = {"HOME": home, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
        check("DBUS_SESSION_BUS_ADDRESS" not in xs.env(), "the session gives the program a bus")
        if autolaunched_first:
            subprocess.run(["dbus-launch", f"--autolaunch={machine_id()}", "--sh-syntax"],
                           env=xs.env(**env), check=True, stdout=subprocess.DEVNULL)
            check(bus_on_display(xs), "dbus-launch left no bus on the display")
        else:
            check(not bus_on_display(xs), "a bus runs on the display before the program")
        ui = MainWindow(xs, program, env=env)
        xs.wait_painted(ui.win)
        address = wait_until(lambda: bus_on_display(xs), xs.timeout, "a session bus on the display")
        xs.say(f"session bus {address}")
        frames = [w for w in Accessibility(address, xs.timeout).windows(ui.app.pid, TITLE)
                  if w.role() == "frame"]
        check(len(frames) == 1, f"the accessibility bus lists {frames}, not one main window")
        ui.type_into("SpinEdit1", "3248")
        ui.click("Button1")
        wait_until(lambda: ui.field("Edit2"), xs.timeout, "3248! in its field")
        ui.close_and_expect_exit()
        # What D-Bus started for the session runs until the session ends.
        running = with_home(home)
        check("dbus-daemon" in running.values(), f"no session bus among {running}")
        end_display(xs)

        def left():
            return {pid: name for pid, name in with_home(home).items() if pid != os.getpid()}
        try:
            wait_until(lambda: not left(), xs.timeout, "the session's processes to end")
        except AssertionError:
            raise Failed(f"left behind after the session ended: {left()}")
    finally:
        shutil.rmtree(home, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--screenshots", help="folder for the screenshots")
    parser.add_argument("program")
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    failed = 0
    for what, autolaunched_first in SESSIONS:
        with XSession(artifacts=args.screenshots) as xs:
            xs.say(what)
            try:
                run(xs, program, autolaunched_first)
            except Exception as e:
                if xs.dpy is not None:
                    shot = xs.artifact(f"no_process_left-{int(autolaunched_first)}-failure.png")
                    if shot:
                        try:
                            xs.save_png(shot)
                        except Exception:
                            pass
                print(f"FAIL ({what}): {type(e).__name__}: {e}", file=sys.stderr)
                failed += 1
    print("FAIL" if failed else "PASS")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
