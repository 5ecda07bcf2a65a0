"""The game under a compositor nested in the test's Xvfb, as an X client of
the compositor's own X server. The compositor's output window covers the
Xvfb screen, so a screenshot of the Xvfb is what a person sees there, and
input sent to the Xvfb reaches the compositor's seat, and the game through
it, as a person's would. Faked input never goes to the compositor's X
server itself: it is not made for it."""

import time

from Xlib import X

from game_window import GameWindow
from input_fence import FENCE_SECONDS, InputFence
from x_session import XDisplay, tool


# How long a press may take through the compositor before another is sent
# in case it went to no window.
LOST_PRESS_SECONDS = 1
FENCE_KEY = "Control_L"


class NestedDisplay(XDisplay):
    """Stands in for an XSession: questions about windows go to the
    compositor's X server, screenshots and input to the Xvfb round it."""

    def __init__(self, outer, display, authority, game_env):
        super().__init__(display, {**outer.env, "DISPLAY": display, "XAUTHORITY": authority})
        self.outer = outer
        self.home = outer.home
        self.artefacts = outer.artefacts
        self.game_env = game_env
        # Made before any connection to the compositor's X server: a second
        # connection in the process with other server extensions trips up
        # the X library.
        self.fence = InputFence(outer)

    def spawn(self, argv, log_name, env=None, **kwargs):
        return self.outer.spawn(argv, log_name, env=env or self.env, **kwargs)

    def screenshot(self, name=None):
        return self.outer.screenshot(name)

    def start_game(self, program, utc_time, env=None):
        own_server = {name: self.env[name] for name in ("DISPLAY", "XAUTHORITY")}
        return self.outer.start_game(program, utc_time,
                                     {**own_server, **self.game_env, **(env or {})})


class NestedGameWindow(GameWindow):
    """The game's window with its input sent through the Xvfb: points on a
    window become points on the screen, which is the compositor's output."""

    # From a button pressed until the pointer moves after its release: a
    # button held on the compositor's frame starts a move or resize of its
    # own, which keeps the keyboard from every client, and mutter 48 has
    # been seen to go on with it after the release until the pointer moved.
    dragging = False
    released = False

    def send(self, *steps):
        steps = [str(step) for step in steps]
        outer = []
        while steps:
            step = steps.pop(0)
            if step == "mousemove" and steps[0] == "--window":
                window, x, y = steps[1:4]
                del steps[:4]
                left, top, _, _ = self.client_geometry(window)
                outer += [step, str(left + int(x)), str(top + int(y))]
            else:
                outer.append(step)
            if step == "mousedown":
                self.dragging, self.released = True, False
            elif step == "mouseup":
                self.released = True
            elif step == "mousemove" and self.released:
                self.dragging = False
        if self.dragging:
            # Only the Xvfb can say it has the input.
            self._outer_run(outer)
        else:
            self._fenced_run(outer)

    def _outer_run(self, steps):
        """Runs xdotool steps in the Xvfb and returns once the Xvfb has
        handled them."""
        outer = self.session.fence
        num_lock = outer.num_lock()
        self.session.outer.run(tool("xdotool"), *steps, *outer.steps())
        outer.wait(num_lock)

    def _control_held(self):
        pointer = self.fence.display.screen().root.query_pointer()
        return bool(pointer.mask & X.ControlMask)

    def _fenced_run(self, steps):
        """Runs xdotool steps in the Xvfb and returns once the compositor's
        X server has handled them. The run ends with Control pressed, and
        let go once that server has it held: by then it has handled all that
        came before, and once it has Control up again, the next run cannot
        be mistaken for this one. A press that reaches no X client (a window
        the run closed has just gone, or mutter took it for itself) is made
        again; the key stays down until it is seen held, so a press that was
        only slow does nothing more. A lock key's light, as the Xvfb's fence
        uses, cannot serve here: mutter 48 keeps a lock state of its own, so
        a lock press it takes for itself parts the two lights for good.
        Control, unlike Shift, leaves the Xvfb's fence key as it is."""
        deadline = time.monotonic() + FENCE_SECONDS
        for held in (True, False):
            press = ["keydown" if held else "keyup", FENCE_KEY]
            self._outer_run(steps + press)
            steps = []
            while self._control_held() != held:
                if time.monotonic() >= deadline:
                    raise AssertionError(
                        "the compositor's X server did not handle the input sent")
                patience = min(deadline, time.monotonic() + LOST_PRESS_SECONDS)
                while time.monotonic() < patience and self._control_held() != held:
                    time.sleep(0.001)
                if self._control_held() != held:
                    self._outer_run(press)
