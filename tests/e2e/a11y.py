# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Reads a running Qt program's widgets as a screen reader does, over AT-SPI.

The session bus is our own dbus-daemon (started by XSession with
accessibility=True); the accessibility bus behind it is started on demand by
at-spi-bus-launcher through D-Bus activation. The program publishes its
widgets when QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 is set (XSession.env does).
Only python3-dbus is needed, no AT-SPI client library.
"""

import os
import subprocess
import sys
import threading
import time

import dbus

ACCESSIBLE = "org.a11y.atspi.Accessible"
ROOT_PATH = "/org/a11y/atspi/accessible/root"
STATE_ENABLED = 8
STATE_FOCUSED = 12


class Node:
    def __init__(self, bus, name, path):
        self.bus, self.name, self.path = bus, name, path
        self._obj = bus.get_object(name, path, introspect=False)

    def _prop(self, prop):
        return self._obj.Get(ACCESSIBLE, prop, dbus_interface="org.freedesktop.DBus.Properties")

    def label(self):
        return str(self._prop("Name"))

    def description(self):
        return str(self._prop("Description"))

    def role(self):
        return str(self._obj.GetRoleName(dbus_interface=ACCESSIBLE))

    def text(self):
        """The whole text of a text node (a line edit's contents)."""
        return str(self._obj.GetText(0, -1, dbus_interface="org.a11y.atspi.Text"))

    def caret(self):
        """Where a text node's cursor stands, in characters from its start."""
        return int(self._obj.Get("org.a11y.atspi.Text", "CaretOffset",
                                 dbus_interface="org.freedesktop.DBus.Properties"))

    def press(self):
        """Does the node's first action, a button's press."""
        self._obj.DoAction(dbus.Int32(0), dbus_interface="org.a11y.atspi.Action")

    def states(self):
        """AT-SPI state numbers set on the node (ENABLED, SENSITIVE, ...)."""
        words = self._obj.GetState(dbus_interface=ACCESSIBLE)
        return {32 * i + bit for i, word in enumerate(words) for bit in range(32)
                if int(word) >> bit & 1}

    def enabled(self):
        return STATE_ENABLED in self.states()

    def focused(self):
        """Whether the node has the keyboard focus."""
        return STATE_FOCUSED in self.states()

    def find(self, role, name):
        """The first node inside this one with this role and name, or None."""
        return next((n for n in self.walk() if n.role() == role and n.label() == name), None)

    def extents(self):
        """(x, y, w, h) on the screen, e.g. to click a menu entry by mouse."""
        x, y, w, h = self._obj.GetExtents(dbus.UInt32(0), dbus_interface="org.a11y.atspi.Component")
        return int(x), int(y), int(w), int(h)

    def children(self):
        kids = self._obj.GetChildren(dbus_interface=ACCESSIBLE)
        return [Node(self.bus, str(n), str(p)) for n, p in kids]

    def walk(self, depth=0, limit=12):
        yield self
        if depth < limit:
            for c in self.children():
                yield from c.walk(depth + 1, limit)

    def __repr__(self):
        return f"Node({self.role()!r}, {self.label()!r})"


class Accessibility:
    def __init__(self, session_address, timeout=10.0):
        self.timeout = timeout
        session = dbus.bus.BusConnection(session_address)
        deadline = time.monotonic() + timeout
        while True:
            try:
                launcher = session.get_object("org.a11y.Bus", "/org/a11y/bus")
                address = launcher.GetAddress(dbus_interface="org.a11y.Bus")
                break
            except dbus.DBusException:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.05)
        self.address = str(address)
        self.bus = dbus.bus.BusConnection(self.address)
        self._dbus = self.bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")

    def application(self, pid):
        """The root node the process with this pid published, waiting for it."""
        deadline = time.monotonic() + self.timeout
        while True:
            for name in self._dbus.ListNames(dbus_interface="org.freedesktop.DBus"):
                if not str(name).startswith(":"):
                    continue
                try:
                    owner = self._dbus.GetConnectionUnixProcessID(
                        name, dbus_interface="org.freedesktop.DBus")
                except dbus.DBusException:
                    continue
                if int(owner) == pid:
                    node = Node(self.bus, str(name), ROOT_PATH)
                    try:
                        node.role()
                        return node
                    except dbus.DBusException:
                        pass
            if time.monotonic() > deadline:
                raise AssertionError(f"process {pid} published nothing on the accessibility bus")
            time.sleep(0.05)

    def windows(self, pid, title=None):
        """The program's top-level nodes (windows), those named title only
        when given."""
        return [top for top in self.application(pid).children()
                if title is None or top.label() == title]

    @staticmethod
    def names(window, role):
        """Names of the nodes with this role inside a window, in tree order."""
        return [n.label() for n in window.walk() if n.role() == role]


class Watchdog:
    """Asks a program something over the accessibility bus without pause,
    from a process of its own, so that a program that stops answering (a
    loop inside one of its accessibility calls) is seen while the test's own
    calls wait for it. Every answer is kept as the (start, end) of its call
    on the monotonic clock, which is the same for every process."""

    INTERVAL = 0.02

    def __init__(self, accessibility, node):
        self._calls = []
        self._proc = subprocess.Popen(
            [sys.executable, os.path.abspath(__file__), "watch", accessibility.address, node.name],
            stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self._proc.stdout:
            start, end = map(float, line.split())
            self._calls.append((start, end))

    def stop(self):
        if self._proc.poll() is None:
            self._proc.kill()
            self._proc.wait()

    def longest_silence(self, since, until):
        """The longest time within [since, until] in which no call was
        answered: from since (or an answer) to the next answer, and from the
        last answer to until."""
        ends = [end for _, end in list(self._calls) if since < end <= until]
        marks = [since] + ends + [until]
        return max(b - a for a, b in zip(marks, marks[1:]))

    def answered_since(self, moment, timeout):
        """Waits for an answer to a call started after moment; False when
        none comes within timeout."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if any(start >= moment for start, _ in list(self._calls)):
                return True
            time.sleep(0.01)
        return False


def _watch(address, name):
    bus = dbus.bus.BusConnection(address)
    root = bus.get_object(name, ROOT_PATH, introspect=False)
    while True:
        start = time.monotonic()
        try:
            root.GetRoleName(dbus_interface=ACCESSIBLE, timeout=3600)
        except dbus.DBusException:
            return
        print(f"{start:.6f} {time.monotonic():.6f}", flush=True)
        time.sleep(Watchdog.INTERVAL)


if __name__ == "__main__" and len(sys.argv) == 4 and sys.argv[1] == "watch":
    _watch(sys.argv[2], sys.argv[3])
