#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""A stand-in for the desktop portal's settings on the session bus: it owns
org.freedesktop.portal.Desktop and answers org.freedesktop.portal.Settings
Read, ReadOne and ReadAll from the values it is given, all in the namespace
org.freedesktop.appearance, as unsigned 32-bit numbers. It prints "ready"
once it owns the name. A test changes a value while it runs by calling
org.orvadel.test.PortalStandin.Change(key, value) on the same object, and
the stand-in tells of it as the portal does, with SettingChanged.

usage: portal_standin.py KEY=VALUE ...   (e.g. color-scheme=1 contrast=1)
"""

import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
SETTINGS = "org.freedesktop.portal.Settings"
APPEARANCE = "org.freedesktop.appearance"
CONTROL = "org.orvadel.test.PortalStandin"


class Settings(dbus.service.Object):
    def __init__(self, bus, values):
        super().__init__(bus, PATH)
        self.values = {APPEARANCE: {k: dbus.UInt32(v, variant_level=1) for k, v in values.items()}}

    def _value(self, namespace, key):
        try:
            return self.values[namespace][key]
        except KeyError:
            raise dbus.exceptions.DBusException(
                f"Requested setting {namespace} {key} not found",
                name="org.freedesktop.portal.Error.NotFound")

    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v")
    def Read(self, namespace, key):
        # the old call wraps the value in one more variant
        return dbus.UInt32(self._value(namespace, key), variant_level=2)

    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v")
    def ReadOne(self, namespace, key):
        return self._value(namespace, key)

    @dbus.service.method(SETTINGS, in_signature="as", out_signature="a{sa{sv}}")
    def ReadAll(self, namespaces):
        return {n: dbus.Dictionary(v, signature="sv") for n, v in self.values.items()
                if not namespaces or n in namespaces}

    @dbus.service.signal(SETTINGS, signature="ssv")
    def SettingChanged(self, namespace, key, value):
        pass

    @dbus.service.method(CONTROL, in_signature="su", out_signature="")
    def Change(self, key, value):
        self.values[APPEARANCE][key] = dbus.UInt32(value, variant_level=1)
        self.SettingChanged(APPEARANCE, key, dbus.UInt32(value, variant_level=1))

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface == SETTINGS and name == "version":
            return dbus.UInt32(2)
        raise dbus.exceptions.DBusException("no such property",
                                            name="org.freedesktop.DBus.Error.UnknownProperty")


def main():
    values = {}
    for arg in sys.argv[1:]:
        key, _, value = arg.partition("=")
        values[key] = int(value)
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)  # noqa: F841 (held while running)
    Settings(bus, values)
    print("ready", flush=True)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
