"""The cards as a screen reader finds them: by the accessible names the game
gives them over AT-SPI, each with its place on the screen."""

import re

from gi.repository import Gio, GLib

from game_facts import CARDS, COLUMNS

# "row行column列 what it shows", row and column counted from 1.
CARD_NAME = re.compile(r"([1-9][0-9]*)行([1-9][0-9]*)列 .*")
REGISTRY = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
SCREEN_COORDINATES = 0


def connect(address):
    flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
             | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    return Gio.DBusConnection.new_for_address_sync(address, flags, None, None)


def call(bus, name, path, interface, method, args=None, reply=None):
    result = bus.call_sync(name, path, interface, method, args,
                           GLib.VariantType(reply) if reply else None,
                           Gio.DBusCallFlags.NONE, -1, None)
    return result.unpack()


def accessibility_bus(session_bus_address):
    """The accessibility bus that the session bus names."""
    session = connect(session_bus_address)
    address, = call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                    reply="(s)")
    session.close_sync(None)
    return connect(address)


class AccessibleGame:
    """The game's accessible objects, as registered by its process."""

    def __init__(self, bus, pid):
        self.bus = bus
        self.pid = pid
        self.name = None

    def _call(self, path, interface, method, args=None, reply=None):
        return call(self.bus, self.name, path, "org.a11y.atspi." + interface, method, args, reply)

    def application(self):
        """The game's bus name and root object, or None until it registers."""
        children, = call(self.bus, *REGISTRY, "org.a11y.atspi.Accessible", "GetChildren",
                         reply="(a(so))")
        for name, path in children:
            pid, = call(self.bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                        "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                        GLib.Variant("(s)", (name,)), "(u)")
            if pid == self.pid:
                return name, path
        return None

    def name_of(self, path):
        value, = call(self.bus, self.name, path, "org.freedesktop.DBus.Properties", "Get",
                      GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")), "(v)")
        return value

    def cards(self):
        """Card 1 to 24 to (accessible name, screen rectangle), found by
        their names; None until all of them are there."""
        try:
            return self._cards()
        except GLib.Error:  # the game's objects come and go while it starts
            return None

    def _cards(self):
        found = self.application()
        if not found:
            return None
        self.name, root = found
        cards, queue = {}, [root]
        while queue:
            path = queue.pop(0)
            name = self.name_of(path)
            place = CARD_NAME.fullmatch(name)
            if place:
                card = (int(place[1]) - 1) * COLUMNS + int(place[2])
                extents, = self._call(path, "Component", "GetExtents",
                                      GLib.Variant("(u)", (SCREEN_COORDINATES,)), "((iiii))")
                cards[card] = (name, extents)
                continue
            children, = self._call(path, "Accessible", "GetChildren", reply="(a(so))")
            queue += [child for _, child in children]
        return cards if sorted(cards) == list(range(1, CARDS + 1)) else None
