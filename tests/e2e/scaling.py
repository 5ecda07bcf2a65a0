"""The game at every scale a desktop may ask for, checked on screenshots of
the real screen. However the factor is asked for, it comes out whole (the
nearest whole number, halves up, never below 1); every size and position is
then that many times the plain one, and every pixel of the pictures, the
ring, the outline and the dotted focus rectangle a square block of that many
screen pixels: nothing is stretched unevenly or smoothed. The Wayland row
plays the same way in Weston, nested in the X display."""

import os
import sys
import time
import traceback

from PIL import Image, ImageChops

from card_art import BACK, card_faults, differs, locate
from deals import AFTERNOON, DEALS
from game_facts import (ABOUT_CLIENT_SIZE, CARD_PITCH, COLUMNS, GRID_HEIGHT, GRID_WIDTH, HELP_MENU,
                        PICTURE_OFFSET, caption)
from game_window import MENU_TITLE_GAP, OUTLINE, REACTION_SECONDS, STARTUP_SECONDS, GameWindow
from placement import centring_faults, frame_geometry
from screen_image import button_face, card_pictures
from weston_session import BACKGROUND as WESTON_BACKGROUND
from weston_session import NestedWeston
from x_session import XSession, wait_until, wait_until_steady

# Room for the About window at three times its size, and for Weston's
# output window at twice the size of WAYLAND_OUTPUT.
SCREEN_SIZE = (1700, 1300)
WAYLAND_OUTPUT = (800, 600)
# A point of the menu bar right of its titles, in plain pixels.
EMPTY_MENU_BAR_X = 200
# The pointer Weston draws fits in a square this large.
POINTER_SIZE = 64

# Cards 5 and 6 hold a pair at this time of day.
PAIR = (5, 6)
assert DEALS[AFTERNOON][PAIR[0] - 1] == DEALS[AFTERNOON][PAIR[1] - 1]
# Rules of the About window: (left, top, width) of the 12-pixel labels.
RULES = [(8, 72, 234), (8, 88, 270), (24, 104, 46), (8, 120, 250), (24, 136, 235)]
TEXT_HEIGHT = 12
# The last glyph's ink ends this close to the end of its label, at most
# (an ideographic full stop fills only the left of its square).
INK_END_SLACK = 6

# How the factor is asked for, and the whole factor it must come out as.
ROWS = [(f"{variable}={factor}", {"env": {variable: factor}}, whole)
        for variable in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS")
        for factor, whole in (("1", 1), ("1.25", 1), ("1.5", 2), ("2", 2), ("3", 3))]
# A factor for a screen by its name; Xvfb's one output is called "screen".
ROWS += [("QT_SCREEN_SCALE_FACTORS=screen=2.5", {"env": {"QT_SCREEN_SCALE_FACTORS": "screen=2.5"}},
          3)]
ROWS += [(f"Xft.dpi: {dpi}", {"xft_dpi": dpi}, whole)
         for dpi, whole in ((96, 1), (120, 1), (144, 2), (192, 2), (288, 3))]
ROWS += [("Wayland output scale 2", {"wayland_scale": 2}, 2)]


def whole_blocks(image, n):
    """Whether the image is made of n x n blocks of one colour each."""
    small = image.resize((image.width // n, image.height // n), Image.NEAREST)
    return ImageChops.difference(small.resize(image.size, Image.NEAREST), image).getbbox() is None


def grid_origin(shot, n):
    """The screen point of the grid's top-left corner, found from where the
    first card's back stands; None while none shows."""
    back = locate(shot, BACK, n)
    return None if back is None else (back[0] - PICTURE_OFFSET * n, back[1] - PICTURE_OFFSET * n)


def card_cell(shot, origin, card, n):
    """The 40 x 40 (scaled) part of a card that no neighbour covers."""
    row, column = divmod(card - 1, COLUMNS)
    left, top = origin[0] + CARD_PITCH * column * n, origin[1] + CARD_PITCH * row * n
    return shot.crop((left, top, left + CARD_PITCH * n, top + CARD_PITCH * n))


def grid_image(shot, origin, n):
    """The card grid at factor n, its top left corner at origin."""
    return shot.crop((origin[0], origin[1], origin[0] + GRID_WIDTH * n, origin[1] + GRID_HEIGHT * n))


def cards_faults(shot, origin, n, found=()):
    """What keeps the cards from showing their pictures n times as large,
    the found ones ringed and the rest face down."""
    return card_faults(card_pictures(shot, *origin, n), button_face(shot, *origin, n),
                       DEALS[AFTERNOON], found=found, n=n)


def grid_faults(shot, origin, n, focus_rectangle):
    faults = cards_faults(shot, origin, n)
    if not whole_blocks(grid_image(shot, origin, n), n):
        faults.append(f"the grid is not made of {n} x {n} blocks")
    # Bt1 has the focus: the outline, and in an active window the dotted
    # rectangle, every other pixel of it inverted.
    first = card_cell(shot, origin, 1, n).resize((CARD_PITCH, CARD_PITCH), Image.NEAREST)
    if any(first.getpixel((k, 0)) != OUTLINE or first.getpixel((0, k)) != OUTLINE
           for k in range(CARD_PITCH)):
        faults.append("Bt1 lacks its one-pixel black outline")
    face = first.getpixel((3, 20))
    inverted = tuple(255 - value for value in face)
    if focus_rectangle:
        dots = [first.getpixel((4 + k, 4)) for k in range(33)]
        if dots != [inverted if k % 2 == 0 else face for k in range(33)]:
            faults.append(f"Bt1's dotted focus rectangle reads {dots[:4]}...")
    return faults


def ring_faults(shot, origin, n):
    """What keeps the pair's cards from showing as found."""
    faults = cards_faults(shot, origin, n, found=PAIR)
    if not whole_blocks(grid_image(shot, origin, n), n):
        faults.append(f"the grid with a found pair is not made of {n} x {n} blocks")
    return faults


def about_faults(about, n):
    faults = []
    if about.size != (ABOUT_CLIENT_SIZE[0] * n, ABOUT_CLIENT_SIZE[1] * n):
        faults.append(f"About client area {about.size}")
        return faults
    icon = about.crop((8 * n, 8 * n, 40 * n, 40 * n))
    if not whole_blocks(icon, n) or len(icon.getcolors(1 << 16)) < 3:
        faults.append(f"the icon is not drawn in {n} x {n} blocks")
    face = about.getpixel((1, 1))
    for left, top, width in RULES:
        band = about.crop((0, top * n, about.width, (top + TEXT_HEIGHT) * n))
        ink = ImageChops.difference(band, Image.new("RGB", band.size, face)).getbbox()
        if ink is None:
            faults.append(f"no text at row {top}")
            continue
        if ink[0] < left * n or ink[2] > (left + width) * n or \
                ink[2] < (left + width - INK_END_SLACK) * n:
            faults.append(f"the text at row {top} spans {ink[0]}..{ink[2]}, not "
                          f"{left * n}..{(left + width) * n}")
        if ink[3] - ink[1] < (TEXT_HEIGHT - 2) * n:
            faults.append(f"the text at row {top} is {ink[3] - ink[1]} pixels high")
    return faults


def settled(check, what):
    """Polls check() until it finds no faults, as a window being painted soon
    does; gives the faults of the last try."""
    last = []

    def clean():
        last[:] = check()
        return not last

    try:
        wait_until(clean, REACTION_SECONDS, what, interval=0.1)
    except AssertionError:
        pass
    return last


def x11_row(program, artefacts, asked, n):
    with XSession(artefacts, screen_size=SCREEN_SIZE) as session:
        if "xft_dpi" in asked:
            session.load_resources(f"Xft.dpi: {asked['xft_dpi']}\n")
        window = GameWindow(session, session.start_game(program, AFTERNOON, asked.get("env")))
        left, top, width, height = window.client_geometry()
        menu = height - GRID_HEIGHT * n
        faults = []
        if width != GRID_WIDTH * n or menu <= 0 or menu % n:
            faults.append(f"client area {width} x {height}")
        # Centred in the screen's own pixels, whatever the scale.
        faults += [f"main window's {fault}" for fault in
                   centring_faults(frame_geometry(window), SCREEN_SIZE)]
        window.send("mousemove", 0, 0)

        def shot(name):
            return session.screenshot(name).image

        start = shot("start")
        origin = grid_origin(start, n)
        if origin != (left, top + menu):
            faults.append(f"the grid stands at {origin}, not {(left, top + menu)}")
            return faults, (width, height)
        faults += grid_faults(start, origin, n, focus_rectangle=True)

        for card in PAIR:
            x = CARD_PITCH * ((card - 1) % COLUMNS) * n + CARD_PITCH * n // 2
            window.send(*window.click_steps(x, menu + CARD_PITCH * n // 2))
        window.wait_for_title(caption(1))
        window.send("mousemove", 0, 0)
        faults += settled(lambda: ring_faults(shot("found"), origin, n), "the found pair's ring")

        # The Help title is found on the screen, where its letters stand n
        # times as far apart as at the plain size.
        bar = (left, top, left + width, top + menu)
        window.send("mousemove", *menu_title_centres(shot("found"), bar, n)[HELP_MENU],
                    "click", "1")
        wait_until(window.popups, REACTION_SECONDS, "the Help menu to open")
        window.press_keys("Down", "Return")
        about = wait_until(window.about_window, REACTION_SECONDS, "the About window")
        window.send("mousemove", 0, 0)
        # The About window is centred once more when its frame is known.
        wait_until_steady(lambda: frame_geometry(window, about), REACTION_SECONDS,
                          "the About window to stand still", interval=0.1)
        faults += [f"About window's {fault}" for fault in
                   centring_faults(frame_geometry(window, about), SCREEN_SIZE)]
        x, y, width_about, height_about = window.client_geometry(about)
        faults += settled(lambda: about_faults(
            shot("about").crop((x, y, x + width_about, y + height_about)), n), "the About window")
        return faults, (width, height)


def face_box(shot, face, hidden=None):
    """The rectangle round every pixel of the button-face colour outside a
    hidden rectangle: on Weston's background, with no title bars, that is
    what the game's windows show."""
    shot = shot.copy()
    # Where the pointer is parked, and where Weston starts it if the first
    # moves come before its window is on the X screen.
    for corner in ((0, 0), (shot.width - POINTER_SIZE, shot.height - POINTER_SIZE)):
        shot.paste(WESTON_BACKGROUND, (*corner, corner[0] + POINTER_SIZE, corner[1] + POINTER_SIZE))
    if hidden:
        shot.paste(WESTON_BACKGROUND, hidden)
    return ImageChops.invert(differs(shot, face)).getbbox()


def menu_title_centres(shot, bar, n):
    """Points on the menu bar's titles, left to right, found where their
    dark letters stand."""
    letters = shot.crop(bar).convert("L").point(lambda value: 255 if value < 100 else 0)
    inked = [letters.crop((x, 0, x + 1, letters.height)).getbbox() is not None
             for x in range(letters.width)]
    runs = []
    for x, ink in enumerate(inked):
        if ink and runs and x - runs[-1][1] <= MENU_TITLE_GAP * n:
            runs[-1][1] = x
        elif ink:
            runs.append([x, x])
    return [(bar[0] + (first + last) // 2, (bar[1] + bar[3]) // 2) for first, last in runs]


def wayland_row(program, artefacts, asked, n):
    with XSession(artefacts, screen_size=SCREEN_SIZE) as session:
        weston = NestedWeston(session, WAYLAND_OUTPUT, asked["wayland_scale"])
        # Without the title bar Qt draws itself, the window on the output is
        # the client area alone.
        game = weston.start_game(program, AFTERNOON, {"QT_WAYLAND_DISABLE_WINDOWDECORATION": "1"})
        weston.park_pointer()

        def drawn():
            if game.poll() is not None:
                raise AssertionError(f"the game ended with status {game.poll()}")
            return grid_origin(weston.screenshot("start"), n)

        origin = wait_until(drawn, STARTUP_SECONDS, "the game's cards on the output",
                            interval=0.2)
        # A click on the empty end of the menu bar, which does nothing there,
        # gets the pointer moving in Weston, which may have missed the first
        # moves.
        weston.click(origin[0] + EMPTY_MENU_BAR_X * n, origin[1] - n)
        measured = {}

        def check_start():
            # Until Weston's window is on the X screen, the pointer may not
            # reach it.
            weston.park_pointer()
            start = weston.screenshot("start")
            origin = measured["origin"] = grid_origin(start, n)
            # The menu bar spans the client area; the grid ends in the
            # buttons' shadow, not in the face colour.
            left, top, right, _ = face_box(start, button_face(start, *origin, n))
            bottom = origin[1] + GRID_HEIGHT * n
            measured["window"] = (left, top, right, bottom)
            measured["size"] = (right - left, bottom - top)
            faults = []
            if right - left != GRID_WIDTH * n or (bottom - top - GRID_HEIGHT * n) % n:
                faults.append("client area {} x {}".format(*measured["size"]))
            if origin != (left, bottom - GRID_HEIGHT * n):
                faults.append(f"the grid stands at {origin}, not {(left, bottom - GRID_HEIGHT * n)}")
            return faults + grid_faults(start, origin, n, focus_rectangle=True)

        faults = settled(check_start, "the game's first frame")
        if faults:
            return faults, measured["size"]
        origin, window = measured["origin"], measured["window"]

        for card in PAIR:
            weston.click(origin[0] + CARD_PITCH * ((card - 1) % COLUMNS) * n + CARD_PITCH * n // 2,
                         origin[1] + CARD_PITCH * n // 2)
        weston.park_pointer()
        faults += settled(lambda: ring_faults(weston.screenshot("found"), origin, n),
                          "the found pair's ring")

        bar = (window[0], window[1], window[2], origin[1])
        help_title = menu_title_centres(weston.screenshot("found"), bar, n)[HELP_MENU]
        weston.click(*help_title)
        wait_until(lambda: weston.screenshot("menu").getpixel(help_title) != button_face(
            weston.screenshot("found"), *origin, n), REACTION_SECONDS, "the Help menu to open")
        weston.send("key", "Down", "Return")
        weston.park_pointer()

        def check_about():
            # Weston places each window where there is room; an About window
            # laid over the main one would fail the size check, not pass.
            shot = weston.screenshot("about")
            box = face_box(shot, button_face(shot, *origin, n), hidden=window)
            return about_faults(shot.crop(box), n) if box else ["no About window"]

        faults += settled(check_about, "the About window")
        return faults, measured["size"]


def main():
    program = sys.argv[1]
    started = time.monotonic()
    failed = []
    print("asked for | N | client area")
    for name, asked, n in ROWS:
        artefacts = os.path.join(os.getcwd(), name.replace(" ", "").replace(":", "=")
                                 .replace(";", ","))
        row = wayland_row if "wayland_scale" in asked else x11_row
        try:
            faults, size = row(program, artefacts, asked, n)
        except Exception:
            traceback.print_exc()
            faults, size = ["see the traceback above"], None
        shown = f"{size[0]} x {size[1]}" if size else "-"
        print(f"{name} | {n} | {shown} | " + ("; ".join(faults) or "ok"), flush=True)
        if faults:
            failed.append(name)
    print(f"{'passed' if not failed else 'FAILED: ' + ', '.join(failed)} in "
          f"{time.monotonic() - started:.1f} s; screenshots and logs in {os.getcwd()}")
    sys.exit(1 if failed else 0)


main()
