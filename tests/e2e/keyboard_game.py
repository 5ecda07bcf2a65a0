"""A perfect game with the keyboard alone: Tab, Shift+Tab and the arrows move
the focus down the columns, Space and Enter turn the focused card."""

import itertools

from deals import DEALS, pairs
from e2e_test import expect, run
from game_window import CARDS, FOCUS_ORDER, caption
from screen_image import found_faults

DEAL_TIME = "00:00:00.000"
FORWARD_KEYS = itertools.cycle(["Tab", "Right", "Down"])
BACKWARD_KEYS = itertools.cycle(["shift+Tab", "Left", "Up"])
TURN_KEYS = itertools.cycle(["space", "Return"])


def keys_to(focused, card):
    """Keys that move the focus from card focused to card, the shorter way
    round, mixing the keys that go each way."""
    steps = (FOCUS_ORDER.index(card) - FOCUS_ORDER.index(focused)) % CARDS
    if steps <= CARDS // 2:
        return [next(FORWARD_KEYS) for _ in range(steps)]
    return [next(BACKWARD_KEYS) for _ in range(CARDS - steps)]


def test(window, _session):
    window.park_mouse()
    window.wait_for_title(caption(0))
    focused = 1  # the first card has the focus when the window opens
    for turns, (first, second) in enumerate(pairs(DEALS[DEAL_TIME]), start=1):
        window.press_keys(*keys_to(focused, first), next(TURN_KEYS),
                          *keys_to(first, second), next(TURN_KEYS))
        focused = second
        window.wait_for_title(caption(turns))

    window.settle()
    window.wait_for_title(caption(12))
    for card, picture in enumerate(window.card_pictures(window.screenshot("keyboard-end")), 1):
        expect(found_faults(picture), f"found card {card}")


run(test, DEAL_TIME)
