#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The title-bar buttons each window offers. Under openbox on X11: the main
window, of fixed size, asks for close, minimise and the window menu but no
maximise in its Motif hints, and the window manager allows no maximising
(a request to maximise it, or a click on the disabled maximise button
openbox keeps beside minimise, leaves it as it is); minimising it works and
it comes back. The failure box, the error window, About, author and FAQ ask
for close and the window menu only, cannot be maximised either, and openbox
draws the close button alone, with the window menu (it reads the drawn
buttons from the button windows it maps in the title bar); a click inside
each, while another program has the focus, gives it the focus. Each window is
saved as the screen shows it, with its frame. With openbox gone, the failure
box is a dialog to the window system, not the toolbar openbox is told of.

Then, where weston is installed, the same windows on Wayland in Qt's own
title bars, under a weston whose output is a window of the test's X
server, so that clicks reach its clients: each window as a screenshot,
maximise clicked on the main window, the failure box and the error window
(each stays where and as large as it was, and the program runs on), and
minimise clicked on every secondary window (it closes, and the main window
takes input again).

usage: test_title_buttons.py [--screenshots DIR] PROGRAM
"""

import glob
import os
import re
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


def drawn_buttons(xs, win):
    """The buttons openbox drew in the window's title bar, as rectangles on
    the screen, left to right: openbox gives each button a window of its
    own in the title bar, square, mapped only where it draws the button; the
    title (the label) is the one wide window among them."""
    from Xlib import X
    xwin, root = win._xwin(), xs.root.id
    frame = xwin
    while True:
        parent = frame.query_tree().parent
        if parent.id == root:
            break
        frame = parent
    _, _, top, _ = win.frame_extents()

    def viewable_children(w):
        return [c for c in w.query_tree().children if c.get_attributes().map_state == X.IsViewable]

    for bar in viewable_children(frame):
        parts = [(c, c.get_geometry()) for c in viewable_children(bar) if c.id != xwin.id]
        wide = [g for _, g in parts if g.width > 4 * g.height]
        if len(wide) != 1 or not 0 < bar.get_geometry().height <= top:
            continue
        label = wide[0]
        origin = xs.root.translate_coords(bar, 0, 0)
        buttons = sorted((origin.x + g.x, origin.y + g.y, g.width, g.height) for _, g in parts
                         if g.width == g.height and g.x >= label.x + label.width)
        window_menu = [g for _, g in parts if g.x + g.width <= label.x]
        return buttons, bool(window_menu)
    raise AssertionError(f"no title bar with a title in the frame of 0x{win.id:x}")


def check_drawn(xs, win, what, count):
    """As many buttons right of the title as openbox should draw: close, or
    minimise, maximise and close. The window menu is the icon left of it."""
    buttons, window_menu = drawn_buttons(xs, win)
    check(len(buttons) == count, f"openbox drew {len(buttons)} buttons on {what}, not {count}: {buttons}")
    check(window_menu, f"openbox drew no window menu on {what}")
    xs.say(f"{what}: {len(buttons)} title-bar buttons and the window menu")
    return buttons


def click_brings_focus(xs, win, what):
    """A click inside the window, while another program's window has the
    focus, gives it the focus back (openbox does so for a toolbar only when
    its title bar is clicked)."""
    from Xlib import X
    other = xs.root.create_window(10, 10, 200, 100, 0, xs.dpy.screen().root_depth, X.InputOutput,
                                  background_pixel=0)
    try:
        other.set_wm_name("another program")
        other.map()
        xs.dpy.sync()
        another = xs.wait_window("another program")
        xs.activate(another)
        xs.wait_focus(another)
        x, y, _, _ = win.geometry()
        xs.click(x + 3, y + 3)
        xs.wait_focus(win)
    finally:
        other.destroy()
        xs.dpy.sync()
    xs.say(f"{what}: a click inside takes the focus back")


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


MAXIMISED = {"_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT"}


def net_states(xs, win):
    prop = win._xwin().get_full_property(xs.atom("_NET_WM_STATE"), 0)
    return {xs.dpy.get_atom_name(a) for a in prop.value} if prop is not None else set()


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
    # openbox keeps a disabled button in its place when a button between it
    # and the title is drawn: the maximise button, between minimise and the
    # title, stays, disabled.
    _, maximise, _ = check_drawn(xs, ui.win, "the main window", 3)
    placed = ui.win.geometry()
    maximise_request(xs, ui.win)
    time.sleep(0.5)
    check(ui.win.geometry() == placed, f"a maximise request moved the main window to {ui.win.geometry()}")
    x, y, w, h = maximise
    xs.click(x + w // 2, y + h // 2)
    time.sleep(0.5)
    check(ui.win.geometry() == placed and not net_states(xs, ui.win) & MAXIMISED,
          f"the maximise button moved the main window to {ui.win.geometry()}")
    save_framed(xs, ui.win, "title-main-window.png")

    ui.type_into("Edit3", "abc")
    ui.click("Button3")
    box = ui.wait_other(TITLE)
    xs.wait_focus(box)
    check_buttons(xs, box, "the failure box", minimise=False)
    check_drawn(xs, box, "the failure box", 1)
    click_brings_focus(xs, box, "the failure box")
    save_framed(xs, box, "title-failure-box.png")
    ui.dismiss(box, "Return", "the failure box")

    ui.type_into("Edit3", "0")
    ui.click("Button6")
    error = ui.wait_other(ERROR_WINDOW_TITLE)
    xs.wait_focus(error)
    check_buttons(xs, error, "the error window", minimise=False)
    check_drawn(xs, error, "the error window", 1)
    click_brings_focus(xs, error, "the error window")
    save_framed(xs, error, "title-error-window.png")
    ui.dismiss(error, "Return", "the error window")

    for entry, caption, name in (("О программе", "О программе ", "about"), ("Об авторе", "Про автора", "author"),
                                 ("FAQ", "Возможные ошибки", "faq")):
        win = ui.open_by_menu(entry, caption)
        xs.wait_focus(win)
        check_buttons(xs, win, f"the {name} window", minimise=False)
        check_drawn(xs, win, f"the {name} window", 1)
        click_brings_focus(xs, win, f"the {name} window")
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


# Qt's own title bar on Wayland (the bradient decoration, Qt 6.4 and 6.8):
# 18-pixel buttons, 5 apart, 8 from the right edge, centred in the 30-pixel
# top margin; from the right: close, maximise, minimise.
BUTTON_CENTRES = {"close": 8 + 9, "maximise": 8 + 18 + 5 + 9, "minimise": 8 + 2 * (18 + 5) + 9}
TITLE_BAR_MIDDLE = 15
VIEW = re.compile(r"top-level window '(?P<title>[^']*)' of (?P<app>[^,]*),.*?\n\s*position: "
                  r"\((?P<x1>-?\d+), (?P<y1>-?\d+)\) -> \((?P<x2>-?\d+), (?P<y2>-?\d+)\)", re.S)


def wayland(xs, program, screenshots):
    """Every window under a weston that draws (pixman) into a window of the
    test's X server, whose pointer reaches weston's clients: each window
    as weston's screenshooter takes it, and Qt's own title-bar buttons
    clicked. Maximise leaves a window as it was, and minimise closes a
    secondary window, which gives the main window back its input; weston's
    scene graph says where each window is and whether it is shown."""
    import dbus
    import test_wayland as tw
    from a11y import Accessibility
    tmp = tempfile.mkdtemp(prefix="orvadel-wl-")
    procs = []
    try:
        runtime = os.path.join(tmp, "runtime")
        os.makedirs(runtime, mode=0o700)
        env = tw.base_env(runtime)
        wl_env = dict(env, WAYLAND_DISPLAY=tw.SOCKET)
        usage = subprocess.run(["weston", "--help"], capture_output=True, text=True).stdout
        renderer = "--use-pixman" if "--use-pixman" in usage else "--renderer=pixman"
        weston = tw.spawn(procs, "weston", ["weston", "--backend=x11-backend.so", f"--socket={tw.SOCKET}",
                                            "--idle-time=0", "--debug", renderer, "--width=1024", "--height=768",
                                            f"--log={tmp}/weston.log"],
                          dict(env, DISPLAY=xs.display_name), stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
        wait_until(lambda: os.path.exists(os.path.join(runtime, tw.SOCKET)) or weston.poll() is not None,
                   xs.timeout, "weston's socket")
        check(weston.poll() is None, "weston ended at start: " + open(f"{tmp}/weston.log").read()[-2000:])
        output = wait_until(lambda: next((w for w in xs.client_windows() if w.name().startswith("Weston Compositor")),
                                         None), xs.timeout, "weston's window")
        bus = tw.start_bus(procs, env, tmp)
        app_env = dict(wl_env, QT_QPA_PLATFORM="wayland", DBUS_SESSION_BUS_ADDRESS=bus,
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C.UTF-8", LANG="C.UTF-8")
        app = tw.spawn(procs, "orvadel", [program], app_env, stdout=open(f"{tmp}/orvadel.log", "wb"),
                       stderr=subprocess.STDOUT)
        a11y = Accessibility(bus, xs.timeout)

        def windows(title=None, roles=None):
            check(app.poll() is None,
                  f"the program ended with {app.returncode}: " + open(f"{tmp}/orvadel.log").read()[-2000:])
            try:
                return [w for w in a11y.windows(app.pid, title) if roles is None or w.role() in roles]
            except Exception:
                return []

        def views(title):
            """Where weston shows the program's windows of this title: [(x1, y1, x2, y2)]."""
            dump = subprocess.run(["weston-debug", "scene-graph"], env=wl_env, capture_output=True, text=True,
                                  timeout=xs.timeout).stdout
            return [tuple(int(m[k]) for k in ("x1", "y1", "x2", "y2"))
                    for m in VIEW.finditer(dump) if m["app"] == "orvadel" and m["title"] == title]

        def shown(title, besides=()):
            """The window of this title weston shows, other than those besides."""
            return wait_until(lambda: next((v for v in views(title) if v not in besides), None), xs.timeout,
                              f"weston showing {title!r}")

        def click_button(title, button, besides=()):
            _, y1, x2, _ = shown(title, besides)
            ox, oy, w, h = output.geometry()
            # weston's X11 output moves its pointer by the X pointer's moves
            # and stops it at its edges: from its far corner to the near one
            # puts it where the X pointer is, whatever it saw before.
            for x, y in ((ox + w - 1, oy + h - 1), (ox, oy)):
                xs.move_pointer(x, y)
                time.sleep(0.2)
            xs.click(ox + x2 - BUTTON_CENTRES[button], oy + y1 + TITLE_BAR_MIDDLE)
            xs.say(f"clicked {button} on {title!r}")

        def keeps_place(title, besides=()):
            before = shown(title, besides)
            click_button(title, "maximise", besides)
            time.sleep(1.0)
            check(before in views(title), f"maximise moved {title!r} from {before}: {views(title)}")

        main_window = wait_until(lambda: (windows(TITLE, ("frame",)) or [None])[0], xs.timeout, "the main window")

        def shoot(name):
            time.sleep(1.0)  # drawn, and its title bar too
            for old in glob.glob(os.path.join(tmp, "wayland-screenshot*.png")):
                os.remove(old)
            subprocess.run(["weston-screenshooter"], cwd=tmp, env=wl_env,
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

        def minimise_closes(title, besides=()):
            window = shown(title, besides)
            click_button(title, "minimise", besides)
            wait_until(lambda: window not in views(title), xs.timeout, f"{title!r} closed by its minimise button")
            wait_until(main_window.enabled, xs.timeout, f"the main window enabled after {title!r}")
            xs.say(f"{title!r}: minimise closed it")

        shoot("main-window")
        keeps_place(TITLE)
        main_view = (shown(TITLE),)
        field("Edit3", "abc")
        main_window.find("push button", "Sin").press()
        wait_until(lambda: windows(None, ("alert message", "dialog")), xs.timeout, "the failure box")
        shoot("failure-box")
        keeps_place(TITLE, main_view)
        minimise_closes(TITLE, main_view)
        wait_until(lambda: not windows(None, ("alert message", "dialog")), xs.timeout, "the box closed")
        field("Edit3", "0")
        main_window.find("push button", "Ctg").press()
        wait_until(lambda: windows(ERROR_WINDOW_TITLE), xs.timeout, "the error window")
        shoot("error-window")
        keeps_place(ERROR_WINDOW_TITLE)
        minimise_closes(ERROR_WINDOW_TITLE)
        for entry, title, name in (("О программе", "О программе ", "about-window"),
                                   ("Об авторе", "Про автора", "author-window"),
                                   ("FAQ", "Возможные ошибки", "faq-window")):
            wait_until(main_window.enabled, xs.timeout, "the main window enabled again")
            item = next(n for n in main_window.walk(limit=20)
                        if n.role() == "menu item" and n.label().replace("&", "") == entry)
            item.press()
            wait_until(lambda: windows(title), xs.timeout, f"the {name}")
            shoot(name)
            minimise_closes(title)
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


def window_types(xs, win):
    prop = win._xwin().get_full_property(xs.atom("_NET_WM_WINDOW_TYPE"), 0)
    return {xs.dpy.get_atom_name(a) for a in (prop.value if prop else [])}


def without_openbox(xs, program):
    """Only openbox is told that a secondary window is a toolbar: another
    window manager would take it out of the task bar and of Alt+Tab."""
    for name, p in xs._procs:
        if name == "openbox":
            os.killpg(p.pid, signal.SIGTERM)
            p.wait(xs.timeout)
    xs.use_wm = False
    ui = MainWindow(xs, program)
    xs.wait_painted(ui.win)
    ui.type_into("Edit3", "abc")
    ui.click("Button3")
    box = ui.wait_other(TITLE)
    types = window_types(xs, box)
    check("_NET_WM_WINDOW_TYPE_TOOLBAR" not in types and "_NET_WM_WINDOW_TYPE_DIALOG" in types,
          f"without openbox the failure box is of the types {sorted(types)}, not a dialog")
    xs.say(f"without openbox the failure box is {sorted(types)}")
    ui.dismiss(box, "Return", "the failure box")
    xs.delete_window(ui.win)
    code = ui.app.wait(xs.timeout)
    check(code == 0, f"the program ended with exit code {code} after WM_DELETE_WINDOW")


def run(xs, program):
    x11(xs, program)
    if xs.artifacts and shutil.which("weston") and shutil.which("weston-screenshooter"):
        wayland(xs, program, xs.artifacts)
    else:
        xs.say("no weston or no folder for screenshots: X11 only")
    # Last: the session has no window manager afterwards.
    without_openbox(xs, program)


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
