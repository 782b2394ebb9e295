# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Windows and input in the X session: the program's windows as the window
manager manages them, the keyboard focus, the pointer, keys and the
clipboard. Input goes through XTEST (xdotool) as real input does."""

import select
import time

from Xlib import X, Xatom, display as xdisplay, error as xerror
from Xlib.protocol import event as protocol_event
from Xlib.ext import xfixes

from x_harness import HarnessError, wait_until


class Window:
    """A top-level client window as the user sees it."""

    def __init__(self, session, wid):
        self.session = session
        self.id = wid

    def __repr__(self):
        return f"Window(0x{self.id:x}, {self.name()!r})"

    def _xwin(self):
        return self.session.dpy.create_resource_object("window", self.id)

    def name(self):
        return self.session._window_name(self._xwin())

    def pid(self):
        return self.session._window_pid(self._xwin())

    def exists(self):
        try:
            self._xwin().get_attributes()
            return True
        except xerror.XError:
            return False

    def viewable(self):
        try:
            return self._xwin().get_attributes().map_state == X.IsViewable
        except xerror.XError:
            return False

    def geometry(self):
        """(x, y, width, height) of the client area in root coordinates."""
        w = self._xwin()
        g = w.get_geometry()
        t = self.session.root.translate_coords(w, 0, 0)
        return (t.x, t.y, g.width, g.height)

    def frame_extents(self):
        """(left, right, top, bottom) the window manager adds, 0s without one."""
        prop = self._xwin().get_full_property(
            self.session.atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL)
        if prop is None or len(prop.value) != 4:
            return (0, 0, 0, 0)
        return tuple(int(v) for v in prop.value)

    def frame_geometry(self):
        x, y, w, h = self.geometry()
        left, right, top, bottom = self.frame_extents()
        return (x - left, y - top, w + left + right, h + top + bottom)

    def transient_for(self):
        prop = self._xwin().get_full_property(Xatom.WM_TRANSIENT_FOR, Xatom.WINDOW)
        return int(prop.value[0]) if prop is not None and len(prop.value) else None

    def size_limits(self):
        """((min_w, min_h), (max_w, max_h)) from WM_NORMAL_HINTS, None for a
        limit the program does not give."""
        hints = self._xwin().get_wm_normal_hints()
        if hints is None:
            return (None, None)
        p_min, p_max = 16, 32  # PMinSize, PMaxSize
        low = (hints.min_width, hints.min_height) if hints.flags & p_min else None
        high = (hints.max_width, hints.max_height) if hints.flags & p_max else None
        return (low, high)

    def allowed_actions(self):
        """The window manager's _NET_WM_ALLOWED_ACTIONS, as atom names."""
        prop = self._xwin().get_full_property(
            self.session.atom("_NET_WM_ALLOWED_ACTIONS"), Xatom.ATOM)
        if prop is None:
            return set()
        return {self.session.dpy.get_atom_name(a) for a in prop.value}

    def icons(self):
        """The window's _NET_WM_ICON: {(width, height): [ARGB pixel, ...]}."""
        prop = self._xwin().get_full_property(self.session.atom("_NET_WM_ICON"), Xatom.CARDINAL)
        icons, data = {}, list(prop.value) if prop is not None else []
        while len(data) >= 2:
            w, h = int(data[0]), int(data[1])
            icons[(w, h)] = [int(v) & 0xFFFFFFFF for v in data[2:2 + w * h]]
            data = data[2 + w * h:]
        return icons

    def iconic(self):
        """Whether the window manager has minimised the window (WM_STATE)."""
        state = self.session.atom("WM_STATE")
        try:
            prop = self._xwin().get_full_property(state, state)
        except xerror.XError:
            return False
        return prop is not None and len(prop.value) > 0 and int(prop.value[0]) == 3


class WindowsAndInput:
    """The windows and input of XSession (see xsession.py)."""

    def _window_name(self, w):
        try:
            prop = w.get_full_property(self.atom("_NET_WM_NAME"), self.atom("UTF8_STRING"))
            if prop is not None:
                v = prop.value
                return v.decode("utf-8", "replace") if isinstance(v, bytes) else str(v)
            v = w.get_wm_name()
            if isinstance(v, bytes):
                v = v.decode("latin-1")
            return v
        except xerror.XError:
            return None

    def _window_pid(self, w):
        try:
            prop = w.get_full_property(self.atom("_NET_WM_PID"), Xatom.CARDINAL)
            return int(prop.value[0]) if prop is not None and len(prop.value) else None
        except xerror.XError:
            return None

    def client_windows(self):
        """Viewable top-level client windows, found under root and under the
        window manager's frames (a client carries WM_STATE once managed)."""
        wm_state = self.atom("WM_STATE")
        found = []

        def visit(w, depth):
            try:
                children = w.query_tree().children
            except xerror.XError:
                return
            for c in children:
                try:
                    attrs = c.get_attributes()
                except xerror.XError:
                    continue
                if attrs.map_state != X.IsViewable:
                    continue
                try:
                    managed = c.get_full_property(wm_state, wm_state) is not None
                except xerror.XError:
                    continue
                if managed or (depth == 0 and not attrs.override_redirect
                               and self._window_name(c)):
                    found.append(c.id)
                elif depth < 2:
                    visit(c, depth + 1)

        visit(self.root, 0)
        return [Window(self, wid) for wid in found]

    def find_windows(self, title, pid=None, exclude=()):
        excluded = {w.id if isinstance(w, Window) else w for w in exclude}
        return [w for w in self.client_windows()
                if w.id not in excluded and w.name() == title
                and (pid is None or w.pid() == pid)]

    def wait_window(self, title, pid=None, exclude=(), timeout=None, app=None):
        """Waits for one viewable window with exactly this title; fails early
        when the program has exited meanwhile."""
        def look():
            if app is not None and not app.running():
                raise HarnessError(f"{app.argv[0]} exited with {app.popen.returncode} "
                                   f"before a window {title!r} appeared")
            found = self.find_windows(title, pid, exclude)
            return found[0] if found else None
        win = wait_until(look, timeout or self.timeout, f"a window titled {title!r}")
        self.say(f"window {title!r} mapped: 0x{win.id:x} at {win.geometry()}")
        return win

    def wait_gone(self, win, timeout=None):
        wait_until(lambda: not win.viewable(), timeout or self.timeout,
                   f"window 0x{win.id:x} to disappear")

    def popups(self, pid):
        """A program's viewable override-redirect windows: menus, tooltips."""
        found = []
        for c in self.root.query_tree().children:
            try:
                attrs = c.get_attributes()
            except xerror.XError:
                continue
            if attrs.override_redirect and attrs.map_state == X.IsViewable \
                    and self._window_pid(c) == pid:
                found.append(Window(self, c.id))
        return found

    def focus_window(self):
        return self.dpy.get_input_focus().focus

    def active_window(self):
        """The window manager's _NET_ACTIVE_WINDOW (a client window id)."""
        prop = self.root.get_full_property(self.atom("_NET_ACTIVE_WINDOW"), Xatom.WINDOW)
        return int(prop.value[0]) if prop is not None and len(prop.value) else None

    def stacking(self):
        """Managed client window ids, bottom to top (_NET_CLIENT_LIST_STACKING)."""
        prop = self.root.get_full_property(self.atom("_NET_CLIENT_LIST_STACKING"), Xatom.WINDOW)
        return [int(v) for v in prop.value] if prop is not None else []

    def has_focus(self, win):
        focus = self.focus_window()
        if isinstance(focus, int):
            return False
        w = focus
        while w is not None and w.id != self.root.id:
            if w.id == win.id:
                return True
            try:
                w = w.query_tree().parent
            except xerror.XError:
                return False
        return False

    def wait_focus(self, win, timeout=None):
        """Waits until keys reach the window: the X input focus is in it and,
        under a window manager, the window manager has taken it as its active
        window too (its own key bindings, Alt+F4 among them, act on that one
        and do nothing before)."""
        def focused():
            if not self.has_focus(win):
                return False
            return not self.use_wm or self.active_window() == win.id
        try:
            wait_until(focused, timeout or self.timeout,
                       f"the keyboard focus in window 0x{win.id:x}")
        except HarnessError as e:
            focus = self.focus_window()
            focus = f"0x{focus.id:x}" if not isinstance(focus, int) else focus
            active = self.active_window()
            raise HarnessError(f"{e} (the input focus is in {focus}, the window manager's "
                               f"active window {active and hex(active)})") from None

    def close_window(self, win):
        """The window manager's close request (openbox then sends
        WM_DELETE_WINDOW), as from the close box of the title bar."""
        self.say(f"close request to 0x{win.id:x}")
        self._run(["wmctrl", "-i", "-c", f"0x{win.id:x}"])

    def delete_window(self, win):
        """WM_DELETE_WINDOW sent to the window straight, as the window
        manager sends it on a close request, without asking the window
        manager."""
        self.say(f"WM_DELETE_WINDOW to 0x{win.id:x}")
        protocols = self.atom("WM_PROTOCOLS")
        event = protocol_event.ClientMessage(
            window=win._xwin(), client_type=protocols,
            data=(32, [self.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        win._xwin().send_event(event, event_mask=X.NoEventMask)
        self.dpy.flush()

    def minimise(self, win):
        """The window manager's minimise, as from a title-bar button."""
        self.say(f"minimise 0x{win.id:x}")
        self._run(["xdotool", "windowminimize", str(win.id)])

    def activate(self, win):
        """Asks the window manager to activate the window (restoring it when
        minimised), as a click on its taskbar entry does."""
        self.say(f"activate 0x{win.id:x}")
        self._run(["wmctrl", "-i", "-a", f"0x{win.id:x}"])

    def move(self, win, x, y):
        """Moves the window as a user dragging it would, and waits until the
        window manager has done so."""
        before = win.geometry()
        self.say(f"move 0x{win.id:x} to {x},{y}")
        self._run(["xdotool", "windowmove", str(win.id), str(x), str(y)])
        wait_until(lambda: win.geometry() != before, self.timeout,
                   f"window 0x{win.id:x} to move")

    def pointer(self):
        p = self.root.query_pointer()
        return (p.root_x, p.root_y)

    def move_pointer(self, x, y):
        # xdotool's --sync waits for a motion event and hangs when the pointer
        # is already there; watch the pointer ourselves instead.
        if self.pointer() != (x, y):
            self._run(["xdotool", "mousemove", str(x), str(y)])
            wait_until(lambda: self.pointer() == (x, y), self.timeout,
                       f"the pointer to reach {x},{y}")

    def click(self, x, y, button=1):
        self.move_pointer(x, y)
        self._run(["xdotool", "click", str(button)])

    def double_click(self, x, y, button=1):
        self.move_pointer(x, y)
        self._run(["xdotool", "click", "--repeat", "2", "--delay", "80", str(button)])

    def click_client(self, win, x, y, button=1):
        """Clicks at (x, y) relative to the window's client area."""
        wx, wy, _, _ = win.geometry()
        self.click(wx + x, wy + y, button)

    def click_rect(self, win, rect, button=1, dy=0):
        """Clicks the middle of (x, y, w, h) in client coordinates, shifted
        down by dy (the menu bar above a form's client area)."""
        x, y, w, h = rect
        self.click_client(win, x + w // 2, y + dy + h // 2, button)

    def type_text(self, win, text, delay_ms=10):
        """Types into the window once it has the keyboard focus."""
        self.wait_focus(win)
        self._run(["xdotool", "type", "--delay", str(delay_ms), "--", text])

    def key(self, win, *keys):
        """Presses keys in the window once it has the keyboard focus."""
        self.wait_focus(win)
        self._run(["xdotool", "key", "--delay", "10", "--", *keys])

    def read_clipboard(self, timeout=None, selection="CLIPBOARD"):
        """A selection (CLIPBOARD, or PRIMARY for what is marked with the
        mouse) as text, asked of its owner like a paste."""
        d = xdisplay.Display(self.display_name)
        try:
            root = d.screen().root
            w = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
            clip = d.intern_atom(selection)
            utf8 = d.intern_atom("UTF8_STRING")
            prop = d.intern_atom("ORVADEL_E2E_PASTE")
            if d.get_selection_owner(clip) == X.NONE:
                return None
            w.convert_selection(clip, utf8, prop, X.CurrentTime)
            d.flush()
            deadline = time.monotonic() + (timeout or self.timeout)
            while True:
                while d.pending_events():
                    ev = d.next_event()
                    if ev.type == X.SelectionNotify:
                        if ev.property == X.NONE:
                            return None
                        data = w.get_full_property(prop, X.AnyPropertyType)
                        if data is None:
                            return None
                        v = data.value
                        return v.decode("utf-8", "replace") if isinstance(v, bytes) else str(v)
                left = deadline - time.monotonic()
                if left <= 0:
                    raise HarnessError("the clipboard owner did not answer")
                select.select([d.fileno()], [], [], left)
        finally:
            d.close()

    def copy_from_focus(self, win, keys=("ctrl+c",), timeout=None):
        """Presses the copy keys in the window and returns what the program
        put on the clipboard."""
        return self.fresh_selection(lambda: self.key(win, *keys), "CLIPBOARD",
                                    f"{'+'.join(keys)}", timeout)

    def fresh_selection(self, action, selection, what, timeout=None):
        """Runs action and returns the text the program then took the
        selection for. Waits for the program to take it anew (XFixes reports
        every SetSelectionOwner), so an old text is never mistaken for the
        fresh one."""
        d = xdisplay.Display(self.display_name)
        try:
            if not d.has_extension("XFIXES"):
                raise HarnessError("the X server lacks XFIXES")
            d.xfixes_query_version()
            sel = d.intern_atom(selection)
            d.xfixes_select_selection_input(
                d.screen().root, sel, xfixes.XFixesSetSelectionOwnerNotifyMask)
            d.sync()
            action()
            deadline = time.monotonic() + (timeout or 3.0)
            while True:
                while d.pending_events():
                    ev = d.next_event()
                    # compared by name: python-xlib registers its own copy of the class
                    if type(ev).__name__ == "SetSelectionOwnerNotify":
                        return self.read_clipboard(selection=selection)
                left = deadline - time.monotonic()
                if left <= 0:
                    raise HarnessError(f"{what} put nothing on the {selection} selection")
                select.select([d.fileno()], [], [], left)
        finally:
            d.close()

    def field_text(self, win, rect, dy=0):
        """Reads a line edit as a user would: click, select all, copy."""
        self.click_rect(win, rect, dy=dy)
        return self.copy_from_focus(win, keys=("ctrl+a", "ctrl+c"))
