"""The game under a compositor nested in the test's Xvfb, as an X client of
the compositor's own X server. The compositor's output window covers the
Xvfb screen, so a screenshot of the Xvfb is what a person sees there, and
input sent to the Xvfb reaches the compositor's seat, and the game through
it, as a person's would. Faked input never goes to the compositor's X
server itself: it is not made for it."""

import time

from game_window import GameWindow
from input_fence import FENCE_SECONDS, InputFence
from x_session import XDisplay, tool


# How long a Num Lock press may take through the compositor before another
# is sent in case it went to no window.
LOST_PRESS_SECONDS = 1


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

    button_held = False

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
                if step in ("mousedown", "mouseup"):
                    self.button_held = step == "mousedown"
                outer.append(step)
        if self.button_held:
            # A button held on the compositor's frame starts a move or resize
            # of its own, which keeps the keyboard from every client until
            # the button goes up: only the Xvfb can say it has the input.
            num_lock = self.session.fence.num_lock()
            self.session.outer.run(tool("xdotool"), *outer, *self.session.fence.steps())
            self.session.fence.wait(num_lock)
        else:
            self._fenced_run(outer)

    def _fenced_run(self, steps):
        """Runs xdotool steps in the Xvfb and returns once the compositor's
        X server has handled them. The Num Lock press that ends the run
        changes the light in the Xvfb once the Xvfb has handled the run, and
        in the compositor's X server once the compositor has passed all of
        it on. A press made while no X window has the compositor's keyboard
        focus (a window the run closed has just gone) reaches no X client;
        the compositor passes the lights' state on with the next press, so
        presses go on until the light here has changed and shows what the
        Xvfb's shows."""
        outer = self.session.fence
        num_lock_here = self.fence.num_lock()
        changed = False
        deadline = time.monotonic() + FENCE_SECONDS
        while time.monotonic() < deadline:
            num_lock = outer.num_lock()
            self.session.outer.run(tool("xdotool"), *steps, *outer.steps())
            outer.wait(num_lock)
            steps = []
            patience = time.monotonic() + LOST_PRESS_SECONDS
            while time.monotonic() < patience:
                here = self.fence.num_lock()
                changed = changed or here != num_lock_here
                if changed and here == outer.num_lock():
                    return
                time.sleep(0.001)
        raise AssertionError("the compositor's X server did not handle the input sent")
