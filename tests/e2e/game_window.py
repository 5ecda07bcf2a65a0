"""The game's main window as a player sees it: where the cards and menus are,
what the title says, and real mouse and keyboard input through the X server."""

from accessible_cards import AccessibleGame
from card_art import BACK, card_faults, locate
from game_facts import (ABOUT_ITEM, ABOUT_TITLE, CARD_PITCH, COLUMNS, FILE_ITEMS, FILE_MENU,
                        GRID_HEIGHT, HELP_ITEMS, HELP_MENU, NEW_GAME_ITEM, PICTURE_OFFSET, ROWS,
                        TITLE_PATTERN, caption)
from screen_image import button_face, card_pictures
# Still read from here by the frame and desktop checks.
from input_fence import InputFence
from x_windows import client_geometry, frame_extents
from x_session import tool, wait_until

STARTUP_SECONDS = 20
# Every wait ends as soon as the game has reacted; the limit only has to
# outlast a machine busy with other tests.
REACTION_SECONDS = 15
# Where the pointer rests when it must keep off the pictures.
PARKING_SPOT = (1015, 760)
# The focused button's outline: the window text colour of Qt's own palette.
OUTLINE = (0, 0, 0)


def button_steps(clicks):
    """xdotool steps for one click or a double click where the pointer is."""
    # Qt now and then drops the second click of a double click whose clicks
    # come within the same millisecond; a hand takes tens of milliseconds.
    pause_ms = 0 if clicks == 1 else 40
    return ["click", "--delay", pause_ms, "--repeat", clicks, "1"]


# Letters of one menu title stand closer together than this at the plain
# size; titles stand further apart.
MENU_TITLE_GAP = 6
# More than a menu bar item reaches past its text.
MENU_TITLE_PADDING = 20


class GameWindow:
    def __init__(self, session, process, scale=1, layout=None):
        self.session = session
        self.process = process
        # The picture on each card, where the test knows the deal.
        self.layout = layout
        # The whole factor the game draws at: the grid under the menu bar is
        # that many times as high, and the letters of the menu bar's titles
        # stand that many times as far apart.
        self.scale = scale
        self.xdotool = tool("xdotool")
        self.window = wait_until(self._find_main_window, STARTUP_SECONDS, "the game's window")
        wait_until(lambda: self.run_xdotool("getactivewindow", check=False).strip() == self.window,
                   STARTUP_SECONDS, "the game's window to take the focus")
        self.menu_height = self.client_geometry()[3] - GRID_HEIGHT * scale
        # Where a screen reader finds each card, in client coordinates, when
        # the session has the accessibility bus; else the grid tells.
        self.card_places = None
        if session.accessibility_bus:
            self._find_cards_by_name()
        self.fence = InputFence(session)

    def _find_cards_by_name(self):
        accessible = AccessibleGame(self.session.accessibility_bus, self.process.pid)
        cards = wait_until(accessible.cards, STARTUP_SECONDS, "the cards' accessible names")
        left, top, _, _ = self.client_geometry()
        self.card_places = {card: (x - left, y - top) for card, (_, (x, y, _, _)) in cards.items()}
        self.menu_height = self.card_places[1][1]

    def run_xdotool(self, *args, check=True):
        return self.session.run(self.xdotool, *map(str, args), check=check).decode()

    def _find_main_window(self):
        self.assert_running()
        found = self.visible_windows()
        main = [window for window, name in found.items() if TITLE_PATTERN.fullmatch(name)]
        return main[0] if len(main) == 1 else None

    def visible_windows(self):
        """The game's mapped top-level windows, id to title."""
        ids = self.run_xdotool("search", "--all", "--onlyvisible", "--pid", self.process.pid,
                               "--name", "", check=False).split()
        names = {}
        for window in ids:
            name = self.session.run(self.xdotool, "getwindowname", window, check=False)
            names[window] = name.decode().rstrip("\n")
        return names

    def assert_running(self):
        status = self.process.poll()
        if status is not None:
            raise AssertionError(f"the game ended with status {status}; see game.log")

    # What the window looks like from outside.

    def title(self):
        self.assert_running()
        return self.run_xdotool("getwindowname", self.window).rstrip("\n")

    def wait_for_title(self, expected, timeout=REACTION_SECONDS):
        wait_until(lambda: self.title() == expected, timeout,
                   f"the title {expected!r} (it is {self.title()!r})")

    def client_geometry(self, window=None):
        """(x, y, width, height) of a window's client area on the screen."""
        return client_geometry(self.session, window or self.window)

    def frame_extents(self, window=None):
        """(left, right, top, bottom) widths of the window manager's frame."""
        return frame_extents(self.session, window or self.window)

    def screenshot(self, name=None):
        """The whole screen; saved as a PNG in the test's folder when named."""
        return self.session.screenshot(name)

    def card_pictures(self, image):
        """The pictures that the cards' buttons show on a screenshot, cards 1
        to 24 at indexes 0 to 23."""
        left, top, _, _ = self.client_geometry()
        return card_pictures(image.image, left, top + self.menu_height)

    def card_faults(self, image, open_cards=(), found=()):
        """What keeps the cards on a screenshot from showing what they should:
        the found ones ringed, the open ones their face, the rest the back."""
        left, top, _, _ = self.client_geometry()
        face = button_face(image.image, left, top + self.menu_height)
        return card_faults(self.card_pictures(image), face, self.layout, open_cards, found)

    # Where things are, in client coordinates.

    def card_origin(self, card):
        if self.card_places:
            return self.card_places[card]
        row, column = divmod(card - 1, COLUMNS)
        return CARD_PITCH * column, self.menu_height + CARD_PITCH * row

    def card_at(self, x, y):
        """The card whose button takes a click on a client point of the grid:
        where neighbours overlap, the one to the right or below is on top."""
        column = min(x // CARD_PITCH, COLUMNS - 1)
        row = min((y - self.menu_height) // CARD_PITCH, ROWS - 1)
        return row * COLUMNS + column + 1

    def card_centre(self, card):
        x, y = self.card_origin(card)
        return x + CARD_PITCH // 2, y + CARD_PITCH // 2

    # Real input.

    def send(self, *steps):
        """Runs xdotool steps as input and returns once the X server has
        handled all of it, so that the pointer may jump on."""
        num_lock = self.fence.num_lock()
        self.run_xdotool(*steps, *self.fence.steps())
        self.fence.wait(num_lock)

    def click_cards(self, *cards):
        for card in cards:
            self.send(*self.click_steps(*self.card_centre(card)))

    def click_steps(self, x, y, clicks=1, window=None):
        """xdotool steps for clicks on a point of a window's client area (the
        main window's unless told otherwise)."""
        return ["mousemove", "--window", window or self.window, x, y, *button_steps(clicks)]

    def press_keys(self, *keys):
        self.send("key", "--delay", "0", *keys)

    def menu_titles(self):
        """Client points on the menu bar's titles, left to right, found where
        the dark text of the titles stands on the bar."""
        if not hasattr(self, "_menu_titles"):
            self.park_mouse()
            image = self.screenshot()
            left, top, width, _ = self.client_geometry()
            inked = [any(sum(image.rgb(left + x, top + y)) < 300
                         for y in range(2, self.menu_height - 2))
                     for x in range(width)]
            self._menu_title_spans = runs(inked, widest_gap=MENU_TITLE_GAP * self.scale)
            self._menu_titles = [((start + end) // 2, self.menu_height // 2)
                                 for start, end in self._menu_title_spans]
        return self._menu_titles

    def menu_bar_clear_from(self):
        """The left end of the menu bar's empty part, well clear of the last
        title's text."""
        self.menu_titles()
        return self._menu_title_spans[-1][1] + MENU_TITLE_PADDING

    def popups(self):
        """The game's visible windows other than its main and About windows."""
        return [window for window, name in self.visible_windows().items()
                if window != self.window and name != ABOUT_TITLE]

    def open_menu(self, title):
        """Clicks a menu bar title and waits for its menu to show. A window
        manager pressed for time on a busy machine has been seen to lose the
        click, so a title that opens nothing is clicked again."""
        attempts = 3
        for attempt in range(attempts):
            if not self.popups():
                self.send(*self.click_steps(*self.menu_titles()[title]))
            try:
                return wait_until(self.popups, REACTION_SECONDS / attempts,
                                  f"menu {title} to open")[0]
            except AssertionError:
                if attempt == attempts - 1:
                    raise

    def choose(self, title, item, items):
        """Picks a menu command with the mouse: item of items in menu title."""
        menu = self.open_menu(title)
        _, _, width, height = self.client_geometry(menu)
        self.send(*self.click_steps(width // 2, height * (2 * item + 1) // (2 * items),
                                    window=menu))

    def new_game(self):
        self.choose(FILE_MENU, NEW_GAME_ITEM, FILE_ITEMS)
        self.wait_for_title(caption(0))
        wait_until(lambda: not self.popups(), REACTION_SECONDS, "the File menu to close")

    def open_about(self):
        self.choose(HELP_MENU, ABOUT_ITEM, HELP_ITEMS)
        return wait_until(self.about_window, REACTION_SECONDS, "the About window")

    def about_window(self):
        about = [window for window, name in self.visible_windows().items() if name == ABOUT_TITLE]
        return about[0] if about else None

    def settle(self):
        """Returns once the game has handled every input sent before: it has
        to, to open and close a menu."""
        self.open_menu(FILE_MENU)
        self.send(*self.click_steps(*self.menu_titles()[FILE_MENU]))
        wait_until(lambda: not self.popups(), REACTION_SECONDS, "the File menu to close")

    def park_mouse(self):
        """Moves the pointer off the window so it shows on no screenshot."""
        self.send("mousemove", *PARKING_SPOT)


def measured_menu_height(window, image):
    """Where the first card really starts, found from where its back stands
    in the client area's first column of cards; None while it shows no back."""
    left, top, _, height = window.client_geometry()
    column = image.image.crop((left, top, left + CARD_PITCH, top + height))
    back = locate(column, BACK)
    return None if back is None else back[1] - PICTURE_OFFSET


def runs(flags, widest_gap):
    """(first, last) index of each run of true flags, joining runs that stand
    at most widest_gap apart."""
    runs = []
    for index, flag in enumerate(flags):
        if not flag:
            continue
        if runs and index - runs[-1][1] <= widest_gap:
            runs[-1][1] = index
        else:
            runs.append([index, index])
    return [tuple(run) for run in runs]
