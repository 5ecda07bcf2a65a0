"""Waits until the X server has handled every faked input event sent so far.

The server queues faked button and key events but carries out a pointer
jump at once, so a jump sent after a click could overtake the click's
release, which would then land elsewhere. A Num Lock press is queued like
any other key, and once the Num Lock light has changed everything queued
before it has been handled."""

import ctypes
import os

from x_session import wait_until

_USE_CORE_KEYBOARD = 0x100
_NUM_LOCK_LIGHT = 0x2
FENCE_SECONDS = 10


class InputFence:
    def __init__(self, session):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XkbGetIndicatorState.argtypes = [ctypes.c_void_p, ctypes.c_uint,
                                                  ctypes.POINTER(ctypes.c_uint)]
        os.environ["XAUTHORITY"] = session.env["XAUTHORITY"]
        self.display = self.x11.XOpenDisplay(session.display.encode())
        if not self.display:
            raise AssertionError(f"cannot open display {session.display}")

    def num_lock(self):
        state = ctypes.c_uint()
        self.x11.XkbGetIndicatorState(self.display, _USE_CORE_KEYBOARD, ctypes.byref(state))
        return bool(state.value & _NUM_LOCK_LIGHT)

    def steps(self):
        """xdotool steps to end a run of input with; pass what num_lock()
        said before the run to wait()."""
        return ["key", "Num_Lock"]

    def wait(self, num_lock_before):
        wait_until(lambda: self.num_lock() != num_lock_before, FENCE_SECONDS,
                   "the X server to handle the input sent", interval=0.001)
