"""File, Quit chosen with the mouse ends the game with status 0."""

from e2e_test import run
from game_facts import FILE_ITEMS, FILE_MENU, QUIT_ITEM
from game_window import REACTION_SECONDS


def test(window, _session):
    window.click_cards(1)
    window.choose(FILE_MENU, QUIT_ITEM, FILE_ITEMS)
    status = window.process.wait(timeout=REACTION_SECONDS)
    assert status == 0, f"the game ended with status {status}"


run(test)
