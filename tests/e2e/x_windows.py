"""What an X11 window manager makes of a window, asked as a pager or task bar
would ask it, and the requests a title bar's boxes send."""

import re

from Xlib import X, protocol

from x_connection import connect
from x_session import tool

# Requests come as from a pager or task bar, which is to say from the user.
USER_ACTION = 2


def client_geometry(session, window):
    """(x, y, width, height) of a window's client area on the screen."""
    info = session.run(tool("xwininfo"), "-id", window).decode()

    def value(label):
        return int(re.search(rf"{label}:\s+(-?\d+)", info).group(1))

    return (value("Absolute upper-left X"), value("Absolute upper-left Y"),
            value("Width"), value("Height"))


def frame_extents(session, window):
    """(left, right, top, bottom) widths of the window manager's frame."""
    text = session.run(tool("xprop"), "-id", window, "_NET_FRAME_EXTENTS").decode()
    return tuple(int(n) for n in re.findall(r"\d+", text.split("=", 1)[1]))


class WindowManagerView:
    def __init__(self, session):
        self.session = session
        self.display = connect(session)
        self.root = self.display.screen().root

    def client_geometry(self, window):
        return client_geometry(self.session, window)

    def frame_extents(self, window):
        return frame_extents(self.session, window)

    def prop(self, window, name):
        """One property as xprop prints it, or "" when it is not set."""
        text = self.session.run(tool("xprop"), "-id", window, name, check=False).decode()
        return text.split("=", 1)[1].strip() if "=" in text else ""

    def atoms(self, window, name):
        return {atom.strip() for atom in self.prop(window, name).split(",") if atom.strip()}

    def allowed_actions(self, window):
        return {atom.replace("_NET_WM_ACTION_", "")
                for atom in self.atoms(window, "_NET_WM_ALLOWED_ACTIONS")}

    def window_state(self, window):
        return {atom.replace("_NET_WM_STATE_", "") for atom in self.atoms(window, "_NET_WM_STATE")}

    def icon_sizes(self, window):
        text = self.session.run(tool("xprop"), "-id", window, "_NET_WM_ICON").decode()
        return sorted({int(size) for size in re.findall(r"Icon \((\d+) x \1\)", text)})

    def _client_message(self, window, name, data):
        event = protocol.event.ClientMessage(
            window=self.display.create_resource_object("window", int(window)),
            client_type=self.display.intern_atom(name), data=(32, data + [0] * (5 - len(data))))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask
                             | X.SubstructureNotifyMask)
        self.display.flush()

    def request_maximized(self, window, maximized):
        self._client_message(window, "_NET_WM_STATE", [
            1 if maximized else 0, self.display.intern_atom("_NET_WM_STATE_MAXIMIZED_HORZ"),
            self.display.intern_atom("_NET_WM_STATE_MAXIMIZED_VERT"), USER_ACTION])

    def request_close(self, window):
        """What a title bar's close box asks of the window manager."""
        self._client_message(window, "_NET_CLOSE_WINDOW", [X.CurrentTime, USER_ACTION])

    def request_minimized(self, window):
        self._client_message(window, "WM_CHANGE_STATE", [3])  # IconicState

    def request_active(self, window):
        self._client_message(window, "_NET_ACTIVE_WINDOW", [USER_ACTION, X.CurrentTime, 0])

    def set_caption(self, window, caption):
        """Gives a window a new caption, as its program would."""
        resource = self.display.create_resource_object("window", int(window))
        text = caption.encode()
        resource.change_property(self.display.intern_atom("_NET_WM_NAME"),
                                 self.display.intern_atom("UTF8_STRING"), 8, text)
        resource.change_property(self.display.intern_atom("WM_NAME"),
                                 self.display.intern_atom("UTF8_STRING"), 8, text)
        self.display.flush()

    def wide_window(self, caption, width=700, height=60):
        """A plain window of this test's own, wide enough for any caption."""
        window = self.root.create_window(0, 0, width, height, 0, X.CopyFromParent,
                                         background_pixel=0xc0c0c0)
        window.set_wm_class("reference", "Reference")
        window.set_wm_protocols([self.display.intern_atom("WM_DELETE_WINDOW")])
        window.map()
        self.display.flush()
        identifier = str(window.id)
        self.set_caption(identifier, caption)
        return identifier
