"""An XSETTINGS manager on DISPLAY that holds Xft/DPI at the DPI given and is
padded after it to the size given, in bytes; it owns the screen's settings
until it is ended. Usage: xsettings_manager.py DPI SIZE"""

import os
import struct
import sys

from Xlib import X
from Xlib import display as xdisplay

# Without BIG-REQUESTS, a request holds no more than 256 KiB.
CHUNK = 256000


def settings(dpi):
    """Xft/DPI alone, in the protocol's little-endian form, in 1024ths."""
    name = b"Xft/DPI"
    entry = struct.pack("<BxH", 0, len(name)) + name + bytes(-len(name) % 4)
    return struct.pack("<B3xII", 0, 7, 1) + entry + struct.pack("<Ii", 3, dpi * 1024)


def main():
    dpi, size = int(sys.argv[1]), int(sys.argv[2])
    connection = xdisplay.Display(os.environ["DISPLAY"])
    root = connection.screen().root
    manager = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent, X.InputOnly,
                                 X.CopyFromParent)
    atom = connection.intern_atom("_XSETTINGS_SETTINGS")
    value = settings(dpi)
    manager.change_property(atom, atom, 8, value)
    # Padding no reader takes for a setting: the count says there is one.
    for at in range(len(value), size, CHUNK):
        manager.change_property(atom, atom, 8, bytes(min(CHUNK, size - at)), X.PropModeAppend)
    manager.set_selection_owner(connection.intern_atom("_XSETTINGS_S0"), X.CurrentTime)
    connection.sync()
    connection.next_event()


main()
