"""A perfect game with the keyboard alone: Tab, Shift+Tab and the arrows move
the focus down the columns, Space and Enter turn the focused card."""

import itertools

from deals import DEALS, MIDNIGHT, pairs
from e2e_test import expect_cards, run
from game_facts import (CARDS, FOCUS_BACK_KEYS, FOCUS_FORWARD_KEYS, FOCUS_ORDER, TURN_KEYS,
                        caption)

DEAL_TIME = MIDNIGHT
# Each way round and to turn a card, the keys take turns.
FORWARD_KEYS = itertools.cycle(FOCUS_FORWARD_KEYS)
BACKWARD_KEYS = itertools.cycle(FOCUS_BACK_KEYS)
NEXT_TURN_KEY = itertools.cycle(TURN_KEYS)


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
        window.press_keys(*keys_to(focused, first), next(NEXT_TURN_KEY),
                          *keys_to(first, second), next(NEXT_TURN_KEY))
        focused = second
        window.wait_for_title(caption(turns))

    window.settle()
    window.wait_for_title(caption(12))
    expect_cards(window, "keyboard-end", found=range(1, CARDS + 1))


run(test, DEAL_TIME)
