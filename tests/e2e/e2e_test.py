"""Runs one end-to-end test: `python3 TEST.py GAME` in the folder that keeps
the test's screenshots and logs."""

import os
import sys
import time
import traceback

from game_window import GameWindow
from x_session import XSession


def run(test, utc_time="12:34:56.789"):
    """Calls test(window, session) with the game started at utc_time on a
    display of its own; the exit status tells ctest the outcome."""
    program = sys.argv[1]
    started = time.monotonic()
    status = 1
    try:
        with XSession(os.getcwd()) as session:
            window = GameWindow(session, session.start_game(program, utc_time))
            try:
                test(window, session)
                status = 0
            except Exception:
                traceback.print_exc()
                window.screenshot("at-failure")
    except Exception:
        traceback.print_exc()
    print(f"{'passed' if status == 0 else 'FAILED'} in {time.monotonic() - started:.1f} s;"
          f" screenshots and logs in {os.getcwd()}")
    sys.exit(status)


def expect(faults, what):
    if faults:
        raise AssertionError(f"{what}: " + "; ".join(faults))
