"""A click on the frame's close box ends the game with status 0."""

from e2e_test import run
from game_facts import caption
from game_window import REACTION_SECONDS

# The window manager draws the close box at the right end of the title bar.
CLOSE_BOX_FROM_TOP_RIGHT = (10, 10)


def test(window, _session):
    window.click_cards(1, 2)
    window.wait_for_title(caption(1))
    x, y, width, _ = window.client_geometry()
    _, right, above, _ = window.frame_extents()
    close_box = (x + width + right - CLOSE_BOX_FROM_TOP_RIGHT[0],
                 y - above + CLOSE_BOX_FROM_TOP_RIGHT[1])
    window.send("mousemove", *close_box, "click", "--delay", "0", "1")
    status = window.process.wait(timeout=REACTION_SECONDS)
    assert status == 0, f"the game ended with status {status}"


run(test)
