"""Help, About in the middle of a turn: the About window shows centred with
the focus, and Esc closes it leaving the title and every card as they were."""

from e2e_test import expect, run
from game_facts import ABOUT_CLIENT_SIZE, CARDS, caption
from game_window import REACTION_SECONDS
from placement import centring_faults, frame_geometry
from x_session import wait_until


def test(window, _session):
    window.click_cards(1)
    window.park_mouse()
    window.settle()
    shot = window.screenshot("about-before")
    expect(window.card_faults(shot, open_cards={1}), "card 1 opened before About")
    before = window.card_pictures(shot)

    about = window.open_about()
    _, _, width, height = window.client_geometry(about)
    assert (width, height) == ABOUT_CLIENT_SIZE, f"About client area {width} x {height}"
    expect(centring_faults(frame_geometry(window, about)), "the About window")
    wait_until(lambda: window.run_xdotool("getactivewindow", check=False).strip() == about,
               REACTION_SECONDS, "the About window to take the focus")
    window.park_mouse()
    window.screenshot("about")

    window.press_keys("Escape")
    wait_until(lambda: not window.about_window(), REACTION_SECONDS, "Esc to close About")
    window.park_mouse()
    window.settle()
    assert window.title() == caption(0), window.title()
    shot = window.screenshot("about-after")
    after = window.card_pictures(shot)
    changed = [card for card in range(1, CARDS + 1)
               if before[card - 1].tobytes() != after[card - 1].tobytes()]
    assert not changed, f"cards {changed} changed while About was open"
    expect(window.card_faults(shot, open_cards={1}), "the cards after About")

    # The turn goes on where it stood: the next card is the second of it.
    window.click_cards(2)
    window.wait_for_title(caption(1))


run(test)
