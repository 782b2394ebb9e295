#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The real program on Wayland: a private headless weston (its own
XDG_RUNTIME_DIR, no X server anywhere in the environment), the program with
QT_QPA_PLATFORM=wayland, and a private session bus through which its main
window is read as a screen reader reads it. The program must come up, publish
its main window with its controls, and compute when a button is pressed;
then everything started here is ended.

usage: test_wayland.py [--screenshots DIR] PROGRAM
"""

import argparse
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from a11y import Accessibility  # noqa: E402
from xsession import _die_with_parent, wait_until  # noqa: E402

TIMEOUT = float(os.environ.get("ORVADEL_E2E_TIMEOUT", "20"))
SOCKET = "wayland-orvadel"


def say(text):
    print(f"[wayland {time.strftime('%H:%M:%S')}] {text}", file=sys.stderr, flush=True)


class Failed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failed(message)


def base_env(runtime):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                        "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "XAUTHORITY")}
    env["XDG_RUNTIME_DIR"] = runtime
    return env


def spawn(procs, name, argv, env, **kw):
    p = subprocess.Popen(argv, env=env, preexec_fn=_die_with_parent, start_new_session=True,
                         stdin=subprocess.DEVNULL, **kw)
    procs.append((name, p))
    return p


def start_bus(procs, env, tmp):
    r, w = os.pipe()
    log = open(os.path.join(tmp, "dbus.log"), "wb")
    spawn(procs, "dbus-daemon", ["dbus-daemon", "--session", "--nofork", f"--print-address={w}"],
          env, pass_fds=(w,), stdout=log, stderr=subprocess.STDOUT)
    os.close(w)
    with os.fdopen(r, "rb") as f:
        if not select.select([f], [], [], TIMEOUT)[0]:
            raise Failed("dbus-daemon did not report its address")
        address = f.readline().decode().strip()
    check(address, "dbus-daemon exited before it was ready")
    return address


def run(program, tmp):
    procs = []
    runtime = os.path.join(tmp, "runtime")
    os.makedirs(runtime, mode=0o700)
    env = base_env(runtime)
    try:
        weston_log = os.path.join(tmp, "weston.log")
        weston = spawn(procs, "weston",
                       ["weston", "--backend=headless-backend.so", f"--socket={SOCKET}",
                        "--idle-time=0", "--no-config", f"--log={weston_log}"],
                       env, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
        wait_until(lambda: os.path.exists(os.path.join(runtime, SOCKET)) or weston.poll() is not None,
                   TIMEOUT, "weston's socket")
        check(weston.poll() is None, "weston ended at start: " + open(weston_log).read()[-2000:])
        say(f"weston headless on {SOCKET}")

        bus = start_bus(procs, env, tmp)
        app_env = dict(env, WAYLAND_DISPLAY=SOCKET, QT_QPA_PLATFORM="wayland",
                       DBUS_SESSION_BUS_ADDRESS=bus, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       LC_ALL="C", LANG="C")
        app_log = os.path.join(tmp, "orvadel.log")
        with open(app_log, "wb") as log:
            app = spawn(procs, "orvadel", [program], app_env, stdout=log, stderr=subprocess.STDOUT)
        say(f"launch {program} (pid {app.pid})")

        def output():
            return open(app_log, errors="replace").read()

        a11y = Accessibility(bus, TIMEOUT)

        def main_window():
            check(app.poll() is None, f"the program ended with {app.returncode}: {output()}")
            try:
                frames = [w for w in a11y.windows(app.pid, "Orvadel") if w.role() == "frame"]
            except Exception:
                return None
            return frames[0] if frames else None

        frame = wait_until(main_window, TIMEOUT, "the main window on the accessibility bus")
        _, _, w, h = frame.extents()
        say(f"main window {w}x{h}")
        check(w == 551, f"the main window is {w} wide, expected 551")
        buttons = {n.label() for n in frame.walk() if n.role() == "push button"}
        missing = {"n !", "Sin", "Cos", "Tg", "Ctg", "Sc", "Csc", "Решить", "Подсчитать"} - buttons
        check(not missing, f"buttons missing on Wayland: {missing}")

        # The program works its loop: "n !" pressed as a screen reader presses
        # it computes the factorial of the spin field's 1 into its field.
        result = next((n for n in frame.walk()
                       if n.role() == "text" and n.label() == "Результат факториала"), None)
        check(result is not None, "no factorial result field on the accessibility bus")
        check(result.text() == "", f"the factorial field holds {result.text()!r} at start")
        frame.find("push button", "n !").press()
        wait_until(lambda: result.text() == "1", TIMEOUT, "the factorial of 1 in its field")
        check(app.poll() is None, f"the program ended with {app.returncode}: {output()}")
        for complaint in ("Failed to create wl_display", "could not connect to display",
                          "Could not load the Qt platform plugin"):
            check(complaint not in output(), output())
        check(weston.poll() is None, "weston ended while the program ran")
        say("computes: 1! = 1 written back")
    finally:
        for name, p in reversed(procs):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
    say(f"ended: " + ", ".join(f"{name} {p.returncode}" for name, p in procs))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--screenshots", help="unused: a headless compositor shows nothing to grab")
    parser.add_argument("program")
    args = parser.parse_args()
    if not shutil.which("weston"):
        print("SKIP: weston is not installed")
        return 77
    tmp = tempfile.mkdtemp(prefix="orvadel-wl-")
    try:
        run(os.path.abspath(args.program), tmp)
    except Exception as e:
        print(f"FAIL: {type(e).__name__}: {e}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
