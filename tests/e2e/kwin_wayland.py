"""The game under KDE's kwin_wayland, headless, as a native Wayland client:
it chooses Wayland itself beside an X display, since KWin draws its title
bars; KWin frames it with the game's icon, found through its app id, and the
whole caption; the grid is drawn; and a turn played by KWin's own input, by
pointer and keyboard, turns the cards and counts in the title bar.
Usage: kwin_wayland.py GAME KWIN_FAKE_INPUT TITLED_WINDOW DESKTOP_ENTRY ICONS"""

import os
import sys
import time
import traceback

from deals import AFTERNOON, DEALS
from e2e_test import expect
from game_facts import (CARD_PITCH, CARDS, COLUMNS, GRID_HEIGHT, PICTURE_OFFSET, PICTURE_SIZE,
                        YELLOW, caption)
from kwin_session import KWinWayland, NoScreenshots
from screen_image import card_faults
from title_bar import ink, whole_caption_faults
from x_session import XSession, tool, wait_until

REACTION_SECONDS = 30
STEADY_INTERVAL = 0.05
# A window wide enough to show any caption whole, and the client height of
# the plain windows: their title bars look as the game's at the same width.
WIDE = 700
PLAIN_HEIGHT = 100
# The chick's yellow in the title bar's icon, as many pixels as a 16 px
# icon shows at the least.
ICON_YELLOW_PIXELS = 20
KEY_SPACE = 57  # evdev
# Qt gives a window with an empty title the program's name instead; a blank
# one shows no ink.
NO_CAPTION = " "
SKIPPED = 77
ROUNDED_CORNER = 4


class Shot:
    """A screenshot cut to one window's title bar, as title_bar.ink takes it."""

    def __init__(self, image, frame, title_height):
        left, top, width, _ = frame
        self.image = image.image.crop((left, top, left + width, top + title_height))


def steady_shot(kwin, name):
    """A screenshot once two in a row are the same: KWin may still be
    drawing a frame or a caption it was just given."""
    last = []

    def steady():
        shot = kwin.screenshot()
        same = last and last[0].image.tobytes() == shot.image.tobytes()
        last[:] = [shot]
        return shot if same else None

    # Looks further apart than a frame of the output's 60 Hz.
    shot = wait_until(steady, REACTION_SECONDS, f"the workspace to stand still for {name}",
                      interval=STEADY_INTERVAL)
    shot.save_png(os.path.join(kwin.x_session.artefacts, name + ".png"))
    return shot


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

    def title_shot(self, name, title_height):
        shot = steady_shot(self.kwin, name)
        # Where KWin has placed it by now.
        return Shot(shot, self.kwin.frame(self.window), title_height)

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
        shots.append(plain.title_shot(name, title_height))
        plain.close()
    return ink(*shots, caption_box(WIDE, title_height)), title_height


def card_pictures(image, grid_left, grid_top):
    pictures = []
    for card in range(1, CARDS + 1):
        row, column = divmod(card - 1, COLUMNS)
        pictures.append(image.region(grid_left + CARD_PITCH * column + PICTURE_OFFSET,
                                     grid_top + CARD_PITCH * row + PICTURE_OFFSET,
                                     PICTURE_SIZE, PICTURE_SIZE))
    return pictures


def icon_faults(title):
    """Whether the icon square of a title bar shows the chick."""
    width, height = title.image.size
    icon = title.image.crop((0, 0, min(height, width), height))
    yellow = sum(1 for pixel in icon.getdata()
                 if all(abs(a - b) <= 48 for a, b in zip(pixel, YELLOW)))
    return [] if yellow >= ICON_YELLOW_PIXELS else [
        f"the title bar's icon shows {yellow} pixels of the chick's yellow"]


def test(session, program, fake_input, titled_window, desktop_entry, icons):
    kwin = KWinWayland(session, fake_input, desktop_entry, icons)
    layout = DEALS[AFTERNOON]
    references = {turns: reference_ink(kwin, titled_window, kwin.app_id, turns)
                  for turns in (0, 1)}
    title_height = references[0][1]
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
    # Breeze frames a fixed-size window with its title bar alone, so the
    # grid stands at the frame's bottom left.
    grid_left, grid_top = frame[0], frame[1] + frame[3] - GRID_HEIGHT
    start = steady_shot(kwin, "start")
    expect(card_faults(card_pictures(start, grid_left, grid_top)), "the grid at the start")

    # The game's frame without its caption: a plain window of its width and
    # app id, with the same icon and buttons.
    blank = PlainWindow(kwin, titled_window, frame[2], kwin.app_id, NO_CAPTION)
    blank_title = blank.title_shot("blank", title_height)
    blank.close()
    game_title = Shot(start, frame, title_height)
    expect(icon_faults(game_title), "the icon")
    box = caption_box(frame[2], title_height)
    active_window_with(kwin, program, caption(0))
    expect(whole_caption_faults(ink(Shot(steady_shot(kwin, "title-0"), frame, title_height),
                                    blank_title, box), references[0][0]),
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
    turned = steady_shot(kwin, "turn")
    expect(card_faults(card_pictures(turned, grid_left, grid_top), open_cards={1, 2}),
           "after two clicks")
    expect(whole_caption_faults(ink(Shot(turned, frame, title_height), blank_title, box),
                                references[1][0]), "the caption at 1 turn")

    # By keyboard: the focus stayed on card 2, and Space turns it back.
    kwin.send(("key", KEY_SPACE))
    wait_until(lambda: not card_faults(card_pictures(kwin.screenshot(), grid_left, grid_top),
                                       open_cards={1}),
               REACTION_SECONDS, "Space to turn card 2 back")
    steady_shot(kwin, "key")


def main():
    program, *helpers = sys.argv[1:]
    started = time.monotonic()
    status = 1
    try:
        with XSession(os.getcwd(), window_manager=None) as session:
            try:
                test(session, program, *helpers)
                status = 0
            except NoScreenshots as reason:
                print("SKIP: KWin takes no screenshots here:", reason.__doc__.replace("\n", " "))
                status = SKIPPED
            except Exception:
                traceback.print_exc()
    except Exception:
        traceback.print_exc()
    outcome = {0: "passed", SKIPPED: "skipped"}.get(status, "FAILED")
    print(f"{outcome} in {time.monotonic() - started:.1f} s;"
          f" screenshots and logs in {os.getcwd()}")
    sys.exit(status)


main()
