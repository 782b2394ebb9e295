#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The program in an environment it does not expect: started with SIGCHLD
ignored (as some launchers start programs), with its descriptors exhausted
(prlimit at the count it holds once its window is up), with every new
process and thread refused once its window is up (an LD_PRELOAD shim: fork
and pthread_create fail with EAGAIN, as at a process limit reached), and with Qt's catalogue
unreadable (the shim: EACCES). In each, a press of Sin with "1" shows the
sine and one with "abc" the failure box with its true sentence, each within
1 s; after the box the window still answers and paints.

usage: test_hostile_environments.py [--screenshots DIR] PROGRAM
The shim is ORVADEL_FAILURE_SHIM (ctest sets it), else built with cc.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import dbus

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from orvadel_ui import TITLE, MainWindow, check, main  # noqa: E402
from xsession import wait_until  # noqa: E402

PRESS_LIMIT = 1.0  # seconds from the click to what it shows
SINE_OF_ONE = "0.841470984807897"
NOT_A_NUMBER = "'abc' is not a valid floating point value."

# name, environment for the program, whether it starts with SIGCHLD
# ignored, what is taken away once its window is up
CASES = [
    ("SIGCHLD ignored", {}, True, None),
    ("descriptors exhausted", {}, False, "descriptors"),
    ("no process or thread can be made", {}, False, "processes"),
    ("Qt's catalogue unreadable", {"ORVADEL_SHIM_UNREADABLE": "qtbase_ru.qm"}, False, None),
]


# A sanitized build would refuse to start with the shim loaded ahead of
# its runtime; the shim only passes calls on, so the order is harmless.
SHIM_FIRST = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "verify_asan_link_order=0"]))


def build_shim(folder):
    """The shim ctest names (built for the program's architecture), else one
    built here with the machine's own compiler."""
    if os.environ.get("ORVADEL_FAILURE_SHIM"):
        return os.environ["ORVADEL_FAILURE_SHIM"]
    shim = os.path.join(folder, "failure_shim.so")
    subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", shim,
                    os.path.join(HERE, "shim", "failure_shim.c"), "-ldl"], check=True)
    return shim


def fill(ui, control, text):
    node = ui.control_node(control)
    node._obj.SetTextContents(dbus.String(text), dbus_interface="org.a11y.atspi.EditableText")
    wait_until(lambda: node.text() == text, ui.xs.timeout, f"{control} to hold the text")


def timed(what, wait):
    start = time.monotonic()
    value = wait()
    elapsed = time.monotonic() - start
    check(elapsed <= PRESS_LIMIT, f"{what} took {elapsed:.2f} s")
    return value, elapsed


def press_sin(xs, ui, name):
    fill(ui, "Edit3", "1")
    ui.click("Button3")
    _, elapsed = timed(f"{name}: Sin 1", lambda: wait_until(
        lambda: ui.text_of("Edit4") == SINE_OF_ONE, PRESS_LIMIT + 1, "the sine of 1"))
    xs.say(f"{name}: Sin 1 shown after {elapsed:.2f} s")

    fill(ui, "Edit3", "abc")
    ui.click("Button3")
    box, elapsed = timed(f"{name}: the failure box", lambda: xs.wait_window(
        TITLE, pid=ui.app.pid, exclude=[ui.win], timeout=PRESS_LIMIT + 1, app=ui.app))
    boxes = [w for w in xs.accessibility().windows(ui.app.pid) if w.role() in ("alert message", "dialog")]
    check(len(boxes) == 1, f"{name}: expected one box, got {boxes}")
    sentences = [t for t in xs.accessibility().names(boxes[0], "label") if t]
    check(sentences == [NOT_A_NUMBER], f"{name}: the box says {sentences!r}")
    xs.say(f"{name}: the box opened after {elapsed:.2f} s")
    xs.wait_focus(box)
    ui.dismiss(box, "Return", "the box")

    # The window goes on: it computes again and paints what it shows.
    before = xs.grab(ui.win)
    fill(ui, "Edit3", "0")
    ui.click("Button4")  # "Cos"
    wait_until(lambda: ui.text_of("Edit4") == "1", xs.timeout, "the cosine of 0")
    wait_until(lambda: xs.grab(ui.win) != before, xs.timeout, "the window to paint the new texts")


def run(xs, program):
    folder = tempfile.mkdtemp(prefix="orvadel-hostile-")
    try:
        shim = build_shim(folder)
        wrapper = os.path.join(folder, "orvadel-without-sigchld")
        with open(wrapper, "w") as f:
            f.write(f"#!/bin/bash\ntrap '' CHLD\nexec '{program}' \"$@\"\n")
        os.chmod(wrapper, 0o755)
        refused = os.path.join(folder, "no-processes")
        sanitized = "libasan" in subprocess.run(["ldd", program], capture_output=True, text=True).stdout
        for name, env, ignore_sigchld, taken in CASES:
            if taken == "descriptors" and sanitized:
                # The sanitizers test whether memory is readable by writing it
                # into a pipe of their own: with no descriptor left, the vptr
                # check calls every object it first meets invalid (the field's
                # interface, whose destructor never ran) and stops the
                # program. The row is the optimised build's.
                xs.say(f"{name}: left out of the sanitized build, whose checks need descriptors")
                continue
            xs.say(name)
            ui = MainWindow(xs, wrapper if ignore_sigchld else program,
                            env={"LD_PRELOAD": shim, "ORVADEL_SHIM_NO_PROCESSES": refused,
                                 "ASAN_OPTIONS": SHIM_FIRST, **env})
            xs.wait_painted(ui.win)
            ui.node()  # its widgets are on the accessibility bus
            # The loader only warns about a shim it cannot load (one of
            # another architecture), and the rows would pass without it.
            with open(f"/proc/{ui.app.pid}/maps") as maps:
                check(shim in maps.read(), f"{name}: the shim {shim} is not loaded")
            if taken == "descriptors":
                count = len(os.listdir(f"/proc/{ui.app.pid}/fd"))
                subprocess.run(["prlimit", "--pid", str(ui.app.pid), f"--nofile={count}:"], check=True)
                xs.say(f"{name}: at most {count} descriptors")
            elif taken == "processes":
                open(refused, "w").close()
            if "ORVADEL_SHIM_UNREADABLE" in env:
                with open(f"/proc/{ui.app.pid}/maps") as maps:
                    check(".qm" not in maps.read(), f"{name}: the catalogue was read all the same")
            press_sin(xs, ui, name)
            ui.close_and_expect_exit()
            if os.path.exists(refused):
                os.remove(refused)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
