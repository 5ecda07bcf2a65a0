"""The main window's size and place: the card grid fills the client area under
the menu bar, the window stands centred, and dragging the frame's corner
does not make it bigger."""

from e2e_test import expect, run
from game_facts import GRID_HEIGHT, GRID_WIDTH
from game_window import measured_menu_height
from placement import centring_faults, drag_corner, frame_geometry


def test(window, session):
    window.park_mouse()
    image = window.screenshot("frame-start")
    menu_height = measured_menu_height(window, image)
    assert menu_height, f"no menu bar above the cards' backs ({menu_height})"
    _, _, width, height = window.client_geometry()
    assert (width, height) == (GRID_WIDTH, GRID_HEIGHT + menu_height), \
        f"client area {width} x {height} with a menu bar of {menu_height}"
    window.menu_height = menu_height
    expect(window.card_faults(image), "the cards at their places")
    expect(centring_faults(frame_geometry(window)), "the main window")

    frame = drag_corner(window)
    after = frame_geometry(window)
    assert after[2:] == frame[2:], f"dragging the corner resized the window from {frame} to {after}"
    assert window.client_geometry()[2:] == (width, height)
    window.screenshot("frame-after-drag")


run(test)
