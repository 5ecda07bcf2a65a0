"""Runs one end-to-end test: `python3 TEST.py GAME` in the folder that keeps
the test's screenshots and logs."""

import os
import sys
import time
import traceback

from deals import AFTERNOON, DEALS
from game_window import GameWindow
from x_session import XSession


def run(test, utc_time=AFTERNOON, accessible=False):
    """Calls test(window, session) with the game started at utc_time on a
    display of its own, which has the accessibility bus if asked; the exit
    status tells ctest the outcome."""
    program = sys.argv[1]
    started = time.monotonic()
    status = 1
    try:
        with XSession(os.getcwd(), accessible=accessible) as session:
            game = session.start_game(program, utc_time)
            window = GameWindow(session, game, layout=DEALS[utc_time])
            try:
                test(window, session)
                status = 0
            except Exception:
                traceback.print_exc()
                window.screenshot("at-failure")
        # The session removes what a game ended by its signal could not; a
        # game that ended on its own must have removed it itself.
        if session.clocks_left_behind:
            status = 1
            print("the game ended, leaving its stopped clock behind:",
                  *session.clocks_left_behind)
    except Exception:
        traceback.print_exc()
    print(f"{'passed' if status == 0 else 'FAILED'} in {time.monotonic() - started:.1f} s;"
          f" screenshots and logs in {os.getcwd()}")
    sys.exit(status)


def expect(faults, what):
    if faults:
        raise AssertionError(f"{what}: " + "; ".join(faults))


def expect_cards(window, shot, open_cards=(), found=()):
    """Fails unless every card on a screenshot, saved as shot, looks as told:
    found, open, or else face down."""
    expect(window.card_faults(window.screenshot(shot), open_cards, found), shot)
