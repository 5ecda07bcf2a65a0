"""A window manager that draws no frame round the windows it manages but
tells each of them one, through _NET_FRAME_EXTENTS, of the widths it was
started with, as a hostile or broken manager could. Each window goes where
its client asks, as a manager without frames puts it.

Run as `lying_frame_manager.py LEFT,RIGHT,TOP,BOTTOM [FORMAT]`: FORMAT 8
writes the four widths' bytes, as no manager should."""

import struct
import sys

from Xlib import X, Xatom, Xutil, display
from Xlib.protocol import event

import x_connection
from x_session import WindowManager, wait_until
from x_windows import client_geometry

NAME = "Lying frames"
NORMAL_STATE = 1
# A message the manager answers by counting it on the root window: once the
# count has gone up, it has handled every request it had before.
FENCE = "_LYING_FRAMES_FENCE"
FENCE_SECONDS = 10
CONFIGURE_FIELDS = {X.CWX: "x", X.CWY: "y", X.CWWidth: "width", X.CWHeight: "height",
                    X.CWBorderWidth: "border_width", X.CWStackMode: "stack_mode"}


def lying_frame_manager(widths, format=32):
    """The manager as XSession starts one."""
    return WindowManager(NAME, ["python3", "-B", __file__, ",".join(map(str, widths)),
                                str(format)])


def wait_for_manager(session):
    """Returns once the manager has handled every request made before."""
    connection = x_connection.connect(session)
    try:
        root = connection.screen().root
        fence = connection.intern_atom(FENCE)

        def count():
            found = root.get_full_property(fence, Xatom.CARDINAL)
            return found.value[0] if found else 0

        before = count()
        root.send_event(event.ClientMessage(window=root, client_type=fence, data=(32, [0] * 5)),
                        event_mask=X.SubstructureRedirectMask)
        connection.flush()
        wait_until(lambda: count() != before, FENCE_SECONDS, "the window manager to catch up")
    finally:
        connection.close()


def asked_frame(session, window, frame):
    """(x, y, width, height) of the frame the game asked for round its window,
    where this manager put the window and the game believed in `frame`
    (left, right, top, bottom). The game asks for the corner of the frame,
    or for the client's own where its size hints give a static gravity (Qt
    chooses which); this manager puts the client's corner where asked."""
    connection = x_connection.connect(session)
    try:
        hints = connection.create_resource_object("window", int(window)).get_wm_normal_hints()
    finally:
        connection.close()
    static = hints and hints.flags & Xutil.PWinGravity and hints.win_gravity == X.StaticGravity
    x, y, width, height = client_geometry(session, window)
    left, right, top, bottom = frame
    corner = (x - left, y - top) if static else (x, y)
    return (*corner, width + left + right, height + top + bottom)


class Manager:
    def __init__(self, widths, format):
        self.widths = widths
        self.format = format
        self.connection = display.Display()
        # Windows can be gone before their requests arrive; that is no fault.
        self.connection.set_error_handler(lambda *_: None)
        self.root = self.connection.screen().root
        self.atom = self.connection.intern_atom
        self.root.change_attributes(
            event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        check = self.root.create_window(-1, -1, 1, 1, 0, X.CopyFromParent)
        for window in (self.root, check):
            window.change_property(self.atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW, 32,
                                   [check.id])
        check.change_property(self.atom("_NET_WM_NAME"), self.atom("UTF8_STRING"), 8,
                              NAME.encode())
        supported = ["_NET_SUPPORTING_WM_CHECK", "_NET_ACTIVE_WINDOW", "_NET_FRAME_EXTENTS",
                     "_NET_WM_NAME"]
        self.root.change_property(self.atom("_NET_SUPPORTED"), Xatom.ATOM, 32,
                                  [self.atom(name) for name in supported])
        self.connection.sync()

    def tell_frame(self, window):
        extents = self.atom("_NET_FRAME_EXTENTS")
        if self.format == 32:
            window.change_property(extents, Xatom.CARDINAL, 32, self.widths)
        else:
            window.change_property(extents, Xatom.CARDINAL, 8,
                                   struct.pack("=4I", *(w % 2**32 for w in self.widths)))

    def manage(self, window):
        self.tell_frame(window)
        wm_state = self.atom("WM_STATE")
        window.change_property(wm_state, wm_state, 32, [NORMAL_STATE, X.NONE])
        window.map()
        self.activate(window)

    def activate(self, window):
        window.set_input_focus(X.RevertToPointerRoot, X.CurrentTime)
        self.root.change_property(self.atom("_NET_ACTIVE_WINDOW"), Xatom.WINDOW, 32, [window.id])

    def answer(self, message):
        if message.client_type == self.atom("_NET_ACTIVE_WINDOW"):
            self.activate(message.window)
        elif message.client_type == self.atom(FENCE):
            fence = self.atom(FENCE)
            found = self.root.get_full_property(fence, Xatom.CARDINAL)
            self.root.change_property(fence, Xatom.CARDINAL, 32,
                                      [(found.value[0] if found else 0) + 1])

    def run(self):
        while True:
            happened = self.connection.next_event()
            if happened.type == X.MapRequest:
                self.manage(happened.window)
            elif happened.type == X.ConfigureRequest:
                asked = {name: getattr(happened, name)
                         for bit, name in CONFIGURE_FIELDS.items() if happened.value_mask & bit}
                happened.window.configure(**asked)
            elif happened.type == X.UnmapNotify:
                happened.window.delete_property(self.atom("WM_STATE"))
            elif happened.type == X.ClientMessage:
                self.answer(happened)
            self.connection.flush()


if __name__ == "__main__":
    Manager([int(width) for width in sys.argv[1].split(",")],
            int(sys.argv[2]) if len(sys.argv) > 2 else 32).run()
