#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The title-bar buttons each window offers. Under openbox on X11: the main
window, of fixed size, asks for close, minimise and the window menu but no
maximise in its Motif hints, and the window manager allows no maximising
(a request to maximise it leaves it as it is); minimising it works and it
comes back. The failure box, the error window, About, author and FAQ ask for
close and the window menu only, neither minimise nor maximise, and cannot be
maximised either. (openbox offers minimising for every dialog whatever its
hints say, and draws its maximise button disabled.) Each window is saved as
the screen shows it, with its frame.

Then, where weston is installed, the same windows on Wayland under a
private headless weston, in Qt's own title bars, as screenshots.

usage: test_title_buttons.py [--screenshots DIR] PROGRAM
"""

import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from xml.etree import ElementTree  # noqa: E402

from orvadel_ui import ERROR_WINDOW_TITLE, FORMS, TITLE, MainWindow, check, main  # noqa: E402
from xsession import wait_until  # noqa: E402

# _MOTIF_WM_HINTS: flags, functions, decorations, ...
MWM_FUNCTIONS, MWM_DECORATIONS = 1, 2
FUNC = {"resize": 2, "move": 4, "minimise": 8, "maximise": 16, "close": 32}
DECOR = {"border": 2, "resize handle": 4, "title": 8, "window menu": 16, "minimise": 32, "maximise": 64}
MAXIMISE = {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}


def motif(xs, win):
    prop = win._xwin().get_full_property(xs.atom("_MOTIF_WM_HINTS"), 0)
    check(prop is not None and len(prop.value) >= 3, f"0x{win.id:x} has no Motif hints")
    flags, functions, decorations = prop.value[:3]
    check(flags & MWM_FUNCTIONS and flags & MWM_DECORATIONS, f"Motif hints without functions or decorations: {flags}")
    return ({n for n, bit in FUNC.items() if functions & bit},
            {n for n, bit in DECOR.items() if decorations & bit})


def check_buttons(xs, win, what, minimise):
    functions, decorations = motif(xs, win)
    want = {"close", "minimise"} if minimise else {"close"}
    asked = functions & {"close", "minimise", "maximise"}
    check(asked == want, f"{what} asks for the functions {sorted(asked)}, not {sorted(want)}")
    shown = decorations & {"window menu", "minimise", "maximise"}
    want = {"window menu", "minimise"} if minimise else {"window menu"}
    check(shown == want, f"{what} asks for the buttons {sorted(shown)}, not {sorted(want)}")
    allowed = win.allowed_actions()
    check(not allowed & MAXIMISE, f"the window manager offers to maximise {what}: {allowed & MAXIMISE}")
    check("_NET_WM_ACTION_CLOSE" in allowed, f"the window manager offers no close for {what}")
    if minimise:
        check("_NET_WM_ACTION_MINIMIZE" in allowed, f"the window manager offers no minimise for {what}")


def save_framed(xs, win, name):
    path = xs.artifact(name)
    if not path:
        return
    data, w, h = xs.grab()
    x, y, fw, fh = win.frame_geometry()
    full = path + ".screen.png"
    xs.save_raw_png(full, (data, w, h))
    subprocess.run(["convert", full, "-crop", f"{fw}x{fh}+{x}+{y}", "+repage", path], check=True)
    os.remove(full)
    xs.say(f"screenshot {path}")


def accessible_name(control):
    """The name the main window's form gives a control."""
    form = ElementTree.parse(os.path.join(FORMS, "Orvadel.ui")).getroot()
    name = form.find(f".//widget[@name='{control}']/property[@name='accessibleName']/string")
    return name.text if name is not None else ""


def maximise_request(xs, win):
    """What a title bar's maximise sends: _NET_WM_STATE, add both."""
    from Xlib import X
    from Xlib.protocol import event
    state = xs.atom("_NET_WM_STATE")
    data = [1, xs.atom("_NET_WM_STATE_MAXIMIZED_HORZ"), xs.atom("_NET_WM_STATE_MAXIMIZED_VERT"), 1, 0]
    ev = event.ClientMessage(window=win._xwin(), client_type=state, data=(32, data))
    xs.root.send_event(ev, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    xs.dpy.flush()


def x11(xs, program):
    ui = MainWindow(xs, program)
    xs.wait_painted(ui.win)
    check_buttons(xs, ui.win, "the main window", minimise=True)
    placed = ui.win.geometry()
    maximise_request(xs, ui.win)
    time.sleep(0.5)
    check(ui.win.geometry() == placed, f"a maximise request moved the main window to {ui.win.geometry()}")
    save_framed(xs, ui.win, "title-main-window.png")

    ui.type_into("Edit3", "abc")
    ui.click("Button3")
    box = ui.wait_other(TITLE)
    xs.wait_focus(box)
    check_buttons(xs, box, "the failure box", minimise=False)
    save_framed(xs, box, "title-failure-box.png")
    ui.dismiss(box, "Return", "the failure box")

    ui.type_into("Edit3", "0")
    ui.click("Button6")
    error = ui.wait_other(ERROR_WINDOW_TITLE)
    xs.wait_focus(error)
    check_buttons(xs, error, "the error window", minimise=False)
    save_framed(xs, error, "title-error-window.png")
    ui.dismiss(error, "Return", "the error window")

    for entry, caption, name in (("О программе", "О программе ", "about"), ("Об авторе", "Про автора", "author"),
                                 ("FAQ", "Возможные ошибки", "faq")):
        win = ui.open_by_menu(entry, caption)
        xs.wait_focus(win)
        check_buttons(xs, win, f"the {name} window", minimise=False)
        time.sleep(0.3)  # the About window's marquee never settles
        save_framed(xs, win, f"title-{name}-window.png")
        xs.close_window(win)
        xs.wait_gone(win)
        wait_until(ui.node().enabled, xs.timeout, f"the main window enabled after the {name} window")
    xs.say("the secondary windows: close and the window menu only")

    # Last, as openbox may leave the keyboard focus elsewhere afterwards.
    xs.minimise(ui.win)
    wait_until(ui.win.iconic, xs.timeout, "the main window to be minimised")
    xs.activate(ui.win)
    wait_until(lambda: ui.win.viewable() and ui.win.geometry() == placed, xs.timeout,
               "the main window back in its place")
    xs.say("the main window: minimised and back")
    ui.close_and_expect_exit()


def wayland(xs, program, screenshots):
    """Every window under a headless weston that draws (pixman), each
    screenshot taken by weston's own screenshooter."""
    import dbus
    import test_wayland as tw
    from a11y import Accessibility
    tmp = tempfile.mkdtemp(prefix="orvadel-wl-")
    procs = []
    try:
        runtime = os.path.join(tmp, "runtime")
        os.makedirs(runtime, mode=0o700)
        env = tw.base_env(runtime)
        usage = subprocess.run(["weston", "--help"], capture_output=True, text=True).stdout
        renderer = "--use-pixman" if "--use-pixman" in usage else "--renderer=pixman"
        weston = tw.spawn(procs, "weston", ["weston", "--backend=headless-backend.so", f"--socket={tw.SOCKET}",
                                            "--idle-time=0", "--debug", renderer, "--width=1024", "--height=768",
                                            f"--log={tmp}/weston.log"],
                          env, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
        wait_until(lambda: os.path.exists(os.path.join(runtime, tw.SOCKET)) or weston.poll() is not None,
                   xs.timeout, "weston's socket")
        check(weston.poll() is None, "weston ended at start: " + open(f"{tmp}/weston.log").read()[-2000:])
        bus = tw.start_bus(procs, env, tmp)
        app_env = dict(env, WAYLAND_DISPLAY=tw.SOCKET, QT_QPA_PLATFORM="wayland", DBUS_SESSION_BUS_ADDRESS=bus,
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C.UTF-8", LANG="C.UTF-8")
        app = tw.spawn(procs, "orvadel", [program], app_env, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
        a11y = Accessibility(bus, xs.timeout)

        def windows(title=None, roles=None):
            check(app.poll() is None, f"the program ended with {app.returncode}")
            try:
                return [w for w in a11y.windows(app.pid, title) if roles is None or w.role() in roles]
            except Exception:
                return []

        main_window = wait_until(lambda: (windows(TITLE, ("frame",)) or [None])[0], xs.timeout, "the main window")

        def shoot(name):
            time.sleep(1.0)  # drawn, and its title bar too
            for old in glob.glob(os.path.join(tmp, "wayland-screenshot*.png")):
                os.remove(old)
            subprocess.run(["weston-screenshooter"], cwd=tmp, env=dict(env, WAYLAND_DISPLAY=tw.SOCKET),
                           timeout=xs.timeout, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
            shots = glob.glob(os.path.join(tmp, "wayland-screenshot*.png"))
            check(shots, f"weston's screenshooter took no picture of {name}")
            os.makedirs(screenshots, exist_ok=True)
            shutil.move(shots[0], os.path.join(screenshots, f"wayland-{name}.png"))
            xs.say(f"weston screenshot of {name}")

        def field(control, text):
            name = accessible_name(control)
            node = next(n for n in main_window.walk() if n.role() == "text" and n.label() == name)
            node._obj.SetTextContents(dbus.String(text), dbus_interface="org.a11y.atspi.EditableText")

        def press_in(wins, labels):
            for w in wins:
                for n in w.walk():
                    if n.role() == "push button" and n.label().replace("&", "") in labels:
                        n.press()
                        return
            raise AssertionError(f"no button {labels} in {wins}")

        shoot("main-window")
        field("Edit3", "abc")
        main_window.find("push button", "Sin").press()
        boxes = wait_until(lambda: windows(None, ("alert message", "dialog")), xs.timeout, "the failure box")
        shoot("failure-box")
        press_in(boxes, ("OK", "ОК"))
        wait_until(lambda: not windows(None, ("alert message", "dialog")), xs.timeout, "the box closed")
        field("Edit3", "0")
        main_window.find("push button", "Ctg").press()
        shoot_windows = [(ERROR_WINDOW_TITLE, "error-window", ("Закрыть",))]
        wait_until(lambda: windows(ERROR_WINDOW_TITLE), xs.timeout, "the error window")
        for title, name, close in shoot_windows:
            shoot(name)
            press_in(windows(title), close)
        for entry, title, name in (("О программе", "О программе ", "about-window"),
                                   ("Об авторе", "Про автора", "author-window"),
                                   ("FAQ", "Возможные ошибки", "faq-window")):
            wait_until(main_window.enabled, xs.timeout, "the main window enabled again")
            item = next(n for n in main_window.walk(limit=20)
                        if n.role() == "menu item" and n.label().replace("&", "") == entry)
            item.press()
            wait_until(lambda: windows(title), xs.timeout, f"the {name}")
            shoot(name)
            if name != "faq-window":  # the FAQ has no button; it is the last
                press_in(windows(title), ("Закрыть",))
    finally:
        for _, p in reversed(procs):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        shutil.rmtree(tmp, ignore_errors=True)


def run(xs, program):
    x11(xs, program)
    if xs.artifacts and shutil.which("weston") and shutil.which("weston-screenshooter"):
        wayland(xs, program, xs.artifacts)
    else:
        xs.say("no weston or no folder for screenshots: X11 only")


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
