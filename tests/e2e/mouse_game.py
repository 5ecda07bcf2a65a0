"""A whole game by mouse, with mismatches turned back, ignored clicks and the
looks of backs, open cards and found pairs checked on screen. The cards are
found as a screen reader finds them, by their accessible names."""

from deals import AFTERNOON, DEALS, pairs
from e2e_test import expect_cards, run
from game_facts import caption

DEAL_TIME = AFTERNOON


def test(window, _session):
    layout = DEALS[DEAL_TIME]
    window.park_mouse()
    window.wait_for_title(caption(0))
    expect_cards(window, "mouse-start")

    # Cards 1 and 3 differ. While both are up, a closed card does not react;
    # the pair goes back one card at a time, and clicking a card that is
    # already back does nothing.
    assert layout[0] != layout[2]
    window.click_cards(1, 3)
    window.wait_for_title(caption(1))
    window.click_cards(5)
    window.park_mouse()
    window.settle()
    expect_cards(window, "mouse-mismatch", open_cards={1, 3})
    window.click_cards(3, 3, 1)
    window.park_mouse()
    window.settle()
    expect_cards(window, "mouse-turned-back")
    turns = 1
    found = set()
    for number, (first, second) in enumerate(pairs(layout), start=1):
        # A double click on a closed card opens it and ignores the second click.
        window.send(*window.click_steps(*window.card_centre(first), clicks=2))
        window.click_cards(second)
        turns += 1
        window.wait_for_title(caption(turns))
        found |= {first, second}
        # Found cards no longer react.
        window.click_cards(first, second)

        if number == 2:
            # Cards 7 and 9 differ and are still down: a mismatch in
            # mid-game, turned back in the other order.
            assert layout[6] != layout[8] and not found & {7, 9}
            window.click_cards(7, 9)
            turns += 1
            window.wait_for_title(caption(turns))
            window.park_mouse()
            window.settle()
            expect_cards(window, "mouse-mid-game", open_cards={7, 9}, found=found)
            window.click_cards(9, 7)

    window.park_mouse()
    window.settle()
    window.wait_for_title(caption(turns))
    assert turns == 12 + 2, turns
    expect_cards(window, "mouse-end", found=found)


run(test, DEAL_TIME, accessible=True)
