"""Connections to X servers from the tests' own process, several servers in
one process: through the X library for requests and events, and through
Pillow for screenshots."""

import contextlib
import os

from PIL import ImageGrab
from Xlib import display
from Xlib.protocol import display as protocol_display
from Xlib.protocol import event


@contextlib.contextmanager
def _cookie_of(session):
    """Both libraries find a server's cookie through XAUTHORITY alone, and
    read it only while they connect: the variable names the session's file
    for that moment and is then put back as it was, so that the process
    keeps no session's cookie for whatever it connects to next."""
    before = os.environ.get("XAUTHORITY")
    os.environ["XAUTHORITY"] = session.env["XAUTHORITY"]
    try:
        yield
    finally:
        if before is None:
            del os.environ["XAUTHORITY"]
        else:
            os.environ["XAUTHORITY"] = before


def connect(session):
    """A connection to a session's X server. The library keeps the event
    codes of server extensions in one table for all its connections, which
    breaks on a second server whose extensions number their events
    otherwise: each connection gets a table of its own."""
    own_table = event.event_class.copy()
    protocol_display.Display.event_classes = own_table
    with _cookie_of(session):
        connection = display.Display(session.display)
    connection.display.event_classes = own_table
    return connection


def grab_screen(session):
    """The whole of a session's screen as a Pillow image, pixel for pixel."""
    with _cookie_of(session):
        return ImageGrab.grab(xdisplay=session.display)
