"""Waits until the X server has handled every faked input event sent so far.

The server queues faked button and key events but carries out a pointer
jump at once, so a jump sent after a click could overtake the click's
release, which would then land elsewhere. A Num Lock press is queued like
any other key, and once the Num Lock light has changed everything queued
before it has been handled. The press goes with the run of input it ends,
from the same client, so that it cannot overtake it."""

from x_connection import connect
from x_session import wait_until

_NUM_LOCK_LIGHT = 0x2
FENCE_SECONDS = 10


class InputFence:
    def __init__(self, session):
        self.display = connect(session)

    def num_lock(self):
        return bool(self.display.get_keyboard_control().led_mask & _NUM_LOCK_LIGHT)

    def steps(self):
        """xdotool steps to end a run of input with; pass what num_lock()
        said before the run to wait()."""
        return ["key", "Num_Lock"]

    def wait(self, num_lock_before):
        wait_until(lambda: self.num_lock() != num_lock_before, FENCE_SECONDS,
                   "the X server to handle the input sent", interval=0.001)
