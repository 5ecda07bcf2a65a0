"""Layouts the game deals at known UTC times of day: the picture on each
card, cards 1 to 24 row by row, as the board's tests pin them
(tests/support/Fixtures.h)."""

from game_layout import AFTERNOON, DEALS, MIDNIGHT


def pairs(layout):
    """The two cards of each picture, in the order the pictures first appear."""
    cards = {}
    for card, picture in enumerate(layout, start=1):
        cards.setdefault(picture, []).append(card)
    return [tuple(both) for both in cards.values()]
