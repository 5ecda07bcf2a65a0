"""Layouts the game deals at known UTC times of day: the picture on each
card, cards 1 to 24 row by row."""

AFTERNOON = "12:34:56.789"
MIDNIGHT = "00:00:00.000"
DEALS = {
    AFTERNOON: [2, 12, 3, 1, 9, 9, 5, 12, 6, 8, 10, 8, 1, 6, 3, 2, 4, 11, 7, 11, 5, 7, 10, 4],
    MIDNIGHT: [5, 3, 10, 2, 7, 11, 9, 6, 12, 10, 9, 6, 8, 7, 12, 4, 5, 4, 8, 11, 1, 3, 2, 1],
}


def pairs(layout):
    """The two cards of each picture, in the order the pictures first appear."""
    cards = {}
    for card, picture in enumerate(layout, start=1):
        cards.setdefault(picture, []).append(card)
    return [tuple(both) for both in cards.values()]
