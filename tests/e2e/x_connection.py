"""Connections to X servers through the X library, several in one process."""

import os

from Xlib import display
from Xlib.protocol import display as protocol_display
from Xlib.protocol import event


def connect(session):
    """A connection to a session's X server. The library keeps the event
    codes of server extensions in one table for all its connections, which
    breaks on a second server whose extensions number their events
    otherwise: each connection gets a table of its own."""
    # The library finds the session's cookie through the environment.
    os.environ["XAUTHORITY"] = session.env["XAUTHORITY"]
    own_table = event.event_class.copy()
    protocol_display.Display.event_classes = own_table
    connection = display.Display(session.display)
    connection.display.event_classes = own_table
    return connection
