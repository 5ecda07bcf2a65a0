"""The game under KDE's kwin_wayland, windowed on the test's X display, as a
native Wayland client: it chooses Wayland itself beside an X display, since
KWin draws its title bars; KWin frames it with the game's icon and the whole
caption; the grid is drawn; a turn played by KWin's own input, by pointer
and keyboard, turns the cards and counts in the title bar; and About shows
the icon too. KWin 6 takes the icon from the game, and is run as for a game
started from its build folder, with no launcher entry; KWin 5.27 takes it
only from the installed entry, found through the window's app id.
Usage: kwin_wayland.py GAME KWIN_FAKE_INPUT TITLED_WINDOW DESKTOP_ENTRY ICONS"""

import os
import sys
import time
import traceback

from deals import AFTERNOON, DEALS
from e2e_test import expect
from card_art import card_faults, read_picture
from game_facts import (ABOUT_TITLE, CARD_PITCH, COLUMNS, GRID_HEIGHT, GRID_WIDTH, HELP_MENU,
                        caption)
from game_window import MENU_TITLE_GAP, runs
from kwin_session import KWinWayland, takes_client_icons
from screen_image import button_face, card_pictures
from title_bar import ink, whole_caption_faults
from x_session import XSession, tool, wait_until

REACTION_SECONDS = 30
# A look at the whole output costs more than the other tests' looks.
SHOT_INTERVAL = 0.05
BACKGROUND = (0, 0, 0)
# Breeze's title bar: minimize and close at its right, each a square of its
# height at the most; ink of a caption, as grey levels off the bar's own.
BUTTONS = 2
INK_LEVEL = 48
CAPTION_INK_PIXELS = 10
# A window wide enough to show any caption whole, and the client height of
# the plain windows: their title bars look as the game's at the same width.
WIDE = 700
PLAIN_HEIGHT = 100
# The chick's own colour, the commonest of the small icon's, in the title
# bar's icon: as many pixels as a 16 px icon shows at the least.
CHICK = max((count, colour[:3]) for count, colour in read_picture("icon16", "RGBA").getcolors()
            if colour[3])[1]
ICON_CHICK_PIXELS = 20
KEY_SPACE, KEY_DOWN, KEY_ENTER, KEY_ESCAPE = 57, 108, 28, 1  # evdev
# Qt gives a window with an empty title the program's name instead; a blank
# one shows no ink.
NO_CAPTION = " "
ROUNDED_CORNER = 4


class Shot:
    """A screenshot cut to one window's title bar, as title_bar.ink takes it."""

    def __init__(self, image, frame, title_height):
        left, top, width, _ = frame
        self.image = image.image.crop((left, top, left + width, top + title_height))


def shot_showing(kwin, name, faults_of):
    """The first screenshot of KWin's output that faults_of finds no fault
    with, saved as name.png: KWin shows a change on its output only once it
    has painted a frame since, and a busy machine may keep it from that for
    a while. When none will do, the last one is saved and its faults told."""
    last = {}

    def shown():
        last["shot"] = kwin.screenshot()
        last["faults"] = faults_of(last["shot"])
        return last["shot"] if not last["faults"] else None

    try:
        shot = wait_until(shown, REACTION_SECONDS, f"KWin's output to show {name}",
                          interval=SHOT_INTERVAL)
    except AssertionError as timeout:
        last["shot"].save_png(os.path.join(kwin.x_session.artefacts, name + ".png"))
        raise AssertionError(f"{timeout}: " + "; ".join(last["faults"])) from None
    shot.save_png(os.path.join(kwin.x_session.artefacts, name + ".png"))
    return shot


def alone_faults(shot, frame):
    """Whether the output shows this frame alone on KWin's black background:
    a window closed a moment ago may still show."""
    rest = shot.image.copy()
    left, top, width, height = frame
    rest.paste(BACKGROUND, (left, top, left + width, top + height))
    shown = rest.getbbox()
    return [f"more shows on the output, within {shown}"] if shown else []


def painted_faults(shot, frame, title_height):
    """Whether a plain window's frame is painted all over: KWin's background
    shows through until it is, and elsewhere only at the rounded corners and
    in the icon's outline."""
    left, top, width, height = frame
    unpainted = 0
    text_right = left + width - BUTTONS * title_height
    for box in ((left + title_height, top + ROUNDED_CORNER, text_right, top + title_height),
                (left, top + title_height, left + width, top + height)):
        part = shot.image.crop(box)
        unpainted += sum(number for number, colour in part.getcolors(part.width * part.height)
                         if colour == BACKGROUND)
    return [f"{unpainted} pixels of the window are not painted yet"] if unpainted else []


def caption_shown_faults(title, shown):
    """Whether the title bar shows a caption, as it should or not: pixels
    off the title bar's own colour between the icon and the buttons."""
    width, height = title.image.size
    text = title.image.crop((height, ROUNDED_CORNER, width - BUTTONS * height, height))
    text = text.convert("L")
    plain = max(text.getcolors(text.width * text.height))[1]
    ink_pixels = sum(1 for level in text.getdata() if abs(level - plain) > INK_LEVEL)
    if shown and ink_pixels < CAPTION_INK_PIXELS:
        return ["the title bar shows no caption yet"]
    if not shown and ink_pixels:
        return [f"{ink_pixels} pixels of a caption still show"]
    return []


def active_window_with(kwin, program, wanted_caption):
    """KWin's identifier of the window once it is the active one: shown by
    the program (KWin names a Wayland client by its program file) with the
    caption."""
    def found():
        window = kwin.active_window()
        info = window and kwin.window_info(window)
        return window if info and (info["resourceName"], info["caption"].strip()) == (
            os.path.basename(program), wanted_caption.strip()) else None

    return wait_until(found, REACTION_SECONDS,
                      f"an active window of {os.path.basename(program)} with caption "
                      f"{wanted_caption!r}")


class PlainWindow:
    """A titled_window, shown and active, ended on leaving."""

    def __init__(self, kwin, program, width, app_id, text):
        self.kwin = kwin
        self.process = kwin.start_window(program, f"plain-{width}.log", width, PLAIN_HEIGHT,
                                         app_id, text)
        self.window = active_window_with(kwin, program, text)

    def title_height(self):
        return self.kwin.frame(self.window)[3] - PLAIN_HEIGHT

    def title_shot(self, name, title_height, captioned):
        """Its title bar, once the output shows the window alone, painted and
        with or without a caption."""
        frame = self.kwin.frame(self.window)
        shot = shot_showing(self.kwin, name, lambda shot: (
            alone_faults(shot, frame) or painted_faults(shot, frame, title_height)
            or caption_shown_faults(Shot(shot, frame, title_height), captioned)))
        return Shot(shot, frame, title_height)

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=REACTION_SECONDS)


def caption_box(width, title_height):
    """The title bar right of the icon, which stands in a square at its
    left, and below the frame's rounded top corners, where whatever lies
    behind the window shows."""
    return (title_height, ROUNDED_CORNER, width, title_height)


def reference_ink(kwin, program, app_id, turns):
    """The ink of the caption at a number of turns in a window wide enough
    to show it whole, and the height of the title bar. KWin tells two
    windows of one caption apart by adding to it, so this comes before the
    game's window."""
    shots = []
    for shown, name in ((caption(turns), f"reference-{turns}"),
                        (NO_CAPTION, f"reference-{turns}-blank")):
        plain = PlainWindow(kwin, program, WIDE, app_id, shown)
        title_height = plain.title_height()
        shots.append(plain.title_shot(name, title_height, shown != NO_CAPTION))
        plain.close()
    return ink(*shots, caption_box(WIDE, title_height)), title_height


def grid_faults(shot, grid_left, grid_top, open_cards=()):
    pictures = card_pictures(shot.image, grid_left, grid_top)
    face = button_face(shot.image, grid_left, grid_top)
    return card_faults(pictures, face, DEALS[AFTERNOON], open_cards)


def icon_faults(title):
    """Whether the icon square of a title bar shows the chick."""
    width, height = title.image.size
    icon = title.image.crop((0, 0, min(height, width), height))
    chick = sum(1 for pixel in icon.getdata()
                if all(abs(a - b) <= 48 for a, b in zip(pixel, CHICK)))
    return [] if chick >= ICON_CHICK_PIXELS else [
        f"the title bar's icon shows {chick} pixels of the chick's {CHICK}"]


def menu_title_points(shot, left, top, bottom):
    """Points on the menu bar's titles, left to right, found where their
    dark text stands on the bar."""
    inked = [any(sum(shot.rgb(left + x, y)) < 300 for y in range(top + 2, bottom - 2))
             for x in range(GRID_WIDTH)]
    return [(left + (start + end) // 2, (top + bottom) // 2)
            for start, end in runs(inked, widest_gap=MENU_TITLE_GAP)]


def test(session, program, fake_input, titled_window, desktop_entry, icons):
    kwin = KWinWayland(session, fake_input, desktop_entry, icons,
                       installed=not takes_client_icons())
    layout = DEALS[AFTERNOON]
    references = {turns: reference_ink(kwin, titled_window, kwin.app_id, turns)
                  for turns in (0, 1)}
    title_height = references[0][1]
    # The game's frame without its caption: a plain window of its width and
    # app id, with the same icon and buttons.
    blank = PlainWindow(kwin, titled_window, GRID_WIDTH, kwin.app_id, NO_CAPTION)
    blank_title = blank.title_shot("blank", title_height, False)
    blank.close()
    session.start_game(program, AFTERNOON, kwin.game_env())
    game = active_window_with(kwin, program, caption(0))

    # A native client: KWin knows it by its app id, which names the
    # launcher entry, and the X display has no window of it.
    info = kwin.window_info(game)
    expect([f"{key} is {info.get(key)!r}" for key in ("resourceClass", "desktopFile")
            if info.get(key) != kwin.app_id], "the window's app id")
    expect(["KWin draws no frame"] if info["noBorder"] else [], "the frame")
    x_windows = session.run(tool("xdotool"), "search", "--name", "ヌクタマ", check=False)
    expect([f"X windows {x_windows.split()}"] if x_windows.strip() else [], "the X display")

    frame = kwin.frame(game)
    # Breeze frames a fixed-size window with its title bar and a border as
    # wide at the sides as below: none in Plasma 5, an outline of a pixel in
    # Plasma 6. The grid fills the window's width at its bottom.
    border = (frame[2] - GRID_WIDTH) // 2
    grid_left, grid_top = frame[0] + border, frame[1] + frame[3] - border - GRID_HEIGHT
    start = shot_showing(kwin, "start", lambda shot: (
        alone_faults(shot, frame) or grid_faults(shot, grid_left, grid_top)
        or caption_shown_faults(Shot(shot, frame, title_height), True)
        or icon_faults(Shot(shot, frame, title_height))))
    game_title = Shot(start, frame, title_height)

    box = caption_box(frame[2], title_height)
    # Both active, and alone on the background, which shows through the
    # outline of Plasma 6's frames.
    expect(whole_caption_faults(ink(game_title, blank_title, box), references[0][0]),
           "the caption at 0 turns")

    # A turn by pointer: cards 1 and 2 differ, and stay up.
    assert layout[0] != layout[1]
    for card in (1, 2):
        row, column = divmod(card - 1, COLUMNS)
        kwin.click(grid_left + CARD_PITCH * column + CARD_PITCH // 2,
                   grid_top + CARD_PITCH * row + CARD_PITCH // 2)
    wait_until(lambda: kwin.window_info(game)["caption"] == caption(1), REACTION_SECONDS,
               "the caption to count the turn")
    # Moved off the grid, the pointer leaves no card under it lit.
    kwin.send(("move", frame[0] + frame[2] + 20, frame[1] + frame[3] + 20))
    shot_showing(kwin, "turn", lambda shot: (
        alone_faults(shot, frame)
        or grid_faults(shot, grid_left, grid_top, open_cards={1, 2})
        or whole_caption_faults(ink(Shot(shot, frame, title_height), blank_title, box),
                                references[1][0])))

    # By keyboard: the focus stayed on card 2, and Space turns it back.
    kwin.send(("key", KEY_SPACE))
    shot_showing(kwin, "key", lambda shot: grid_faults(shot, grid_left, grid_top, open_cards={1}))

    # About, its one item picked by keyboard, wears the icon too, and again
    # when shown once more: each showing is a new toplevel.
    help_title = menu_title_points(start, grid_left, frame[1] + title_height, grid_top)[HELP_MENU]
    for showing in (1, 2):
        kwin.click(*help_title)
        kwin.send(("key", KEY_DOWN), ("key", KEY_ENTER))
        about = active_window_with(kwin, program, ABOUT_TITLE)
        about_frame = kwin.frame(about)
        shot_showing(kwin, f"about-{showing}",
                     lambda shot: icon_faults(Shot(shot, about_frame, title_height)))
        kwin.send(("key", KEY_ESCAPE))
        active_window_with(kwin, program, caption(1))


def main():
    program, *helpers = sys.argv[1:]
    started = time.monotonic()
    status = 1
    try:
        with XSession(os.getcwd(), window_manager=None) as session:
            try:
                test(session, program, *helpers)
                status = 0
            except Exception:
                traceback.print_exc()
    except Exception:
        traceback.print_exc()
    print(f"{'passed' if status == 0 else 'FAILED'} in {time.monotonic() - started:.1f} s;"
          f" screenshots and logs in {os.getcwd()}")
    sys.exit(status)


main()
