"""The main window's size and place: the card grid fills the client area under
the menu bar, the window stands centred, and dragging the frame's corner
does not make it bigger."""

from e2e_test import expect, run
from game_window import GRID_HEIGHT, GRID_WIDTH, frame_geometry, measured_menu_height
from screen_image import face_down_faults
from x_session import SCREEN_HEIGHT, SCREEN_WIDTH

DRAG = (90, 70)
DRAG_STEPS = 10


def test(window, session):
    window.park_mouse()
    image = window.screenshot("frame-start")
    menu_height = measured_menu_height(window, image)
    assert menu_height > 0, f"no menu bar above the cards ({menu_height})"
    _, _, width, height = window.client_geometry()
    assert (width, height) == (GRID_WIDTH, GRID_HEIGHT + menu_height), \
        f"client area {width} x {height} with a menu bar of {menu_height}"
    window.menu_height = menu_height
    for card, picture in enumerate(window.card_pictures(image), 1):
        expect(face_down_faults(picture), f"card {card} at its place")

    frame = frame_geometry(window)
    centred = (max(0, (SCREEN_WIDTH - frame[2]) // 2), max(0, (SCREEN_HEIGHT - frame[3]) // 2))
    assert frame[:2] == centred, f"frame {frame} is not centred at {centred}"

    # Grab the frame's bottom-right corner as a person would and pull.
    corner = (frame[0] + frame[2] - 1, frame[1] + frame[3] - 1)
    window.send("mousemove", *corner, "mousedown", "1")
    for step in range(1, DRAG_STEPS + 1):
        window.send("mousemove", corner[0] + DRAG[0] * step // DRAG_STEPS,
                    corner[1] + DRAG[1] * step // DRAG_STEPS)
    window.send("mouseup", "1")
    window.park_mouse()
    window.settle()
    after = frame_geometry(window)
    assert after[2:] == frame[2:], f"dragging the corner resized the window from {frame} to {after}"
    assert window.client_geometry()[2:] == (width, height)
    window.screenshot("frame-after-drag")


run(test)
