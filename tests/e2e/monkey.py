"""Thousands of random clicks and keys from a fixed seed: on cards, between
them, on the menu bar, New game, About opened and closed every way. The game
must stay up with a well-formed title throughout, the title and the cards
on screen must follow the turn rules, and a perfect game must still play
from New game to the end afterwards."""

import random
import time

from board_model import BoardModel
from deals import AFTERNOON, DEALS, pairs
from e2e_test import expect_cards, run
from game_facts import (ABOUT_OK_BUTTON, ABOUT_TITLE, CARD_PITCH, CARDS, COLUMNS,
                        FOCUS_BACK_KEYS, FOCUS_FORWARD_KEYS, FOCUS_ORDER, GRID_HEIGHT, GRID_WIDTH,
                        TITLE_PATTERN, TURN_KEYS, caption)
from game_window import REACTION_SECONDS, button_steps
from x_session import wait_until

SEED = 20261218
DEAL_TIME = AFTERNOON
ACTIONS = 2000
ACTIONS_PER_BATCH = 60
BATCHES_PER_SCREENSHOT = 10
KEYS = sorted({*FOCUS_FORWARD_KEYS, *FOCUS_BACK_KEYS, *TURN_KEYS}) + ["Escape"]
# Rows of the About window's client area well below its OK button.
BELOW_OK_BUTTON = 40


class Monkey:
    def __init__(self, window):
        self.window = window
        self.random = random.Random(SEED)
        self.events = 0  # X input events: each press, release and pointer move
        self.steps = []
        self.buttons_queued = False
        self.last_key = None
        # The clock stands still, so every deal is the same.
        self.board = BoardModel(DEALS[DEAL_TIME])
        self.focus = 1

    def flush(self):
        """Sends what is queued, ending with the input fence's own key."""
        if self.steps:
            self.window.send(*self.steps)
            self.steps = []
            self.buttons_queued = False
            self.last_key = None

    def move(self, x, y, window=None):
        # A pointer jump must not overtake the button events before it.
        if self.buttons_queued:
            self.flush()
        self.steps += ["mousemove", "--window", window or self.window.window, x, y]
        self.events += 1

    def buttons(self, *steps):
        self.steps += steps
        self.buttons_queued = True

    def click(self, x, y, clicks=1, window=None):
        self.move(x, y, window)
        self.buttons(*button_steps(clicks))
        self.events += 2 * clicks

    def keys(self, *names):
        for name in names:
            # Qt takes a release and a press of one key within a few
            # milliseconds for auto-repeat, and a repeated Space does not
            # click; no hand is that fast, so another key goes in between.
            if name == self.last_key:
                self.flush()
            self.steps += ["key", "--delay", "0", name]
            self.last_key = name
        self.events += sum(2 * len(name.split("+")) for name in names)

    def random_grid_point(self):
        return (self.random.randint(0, GRID_WIDTH - 1),
                self.window.menu_height + self.random.randint(0, GRID_HEIGHT - 1))

    # Actions that need no waiting: the game takes them in order.

    def click_somewhere_on_the_grid(self):
        point = self.random_grid_point()
        clicks = self.random.choice([1, 1, 1, 2])
        self.click(*point, clicks=clicks)
        # A press gives its card the focus; a double click is two clicks.
        self.focus = self.window.card_at(*point)
        for _ in range(clicks):
            self.board.click(self.focus)

    def press_and_slide_off(self, start=None, shift=None):
        """A press takes the focus; the card is clicked only when the
        release is still inside its button."""
        start = start or self.random_grid_point()
        shift = shift or self.random.choice([-1, 1]) * (CARD_PITCH + 1)
        end = (min(max(start[0] + shift, 0), GRID_WIDTH - 1), start[1])
        self.move(*start)
        self.buttons("mousedown", "1")
        self.move(*end)
        self.buttons("mouseup", "1")
        self.events += 2
        self.focus = self.window.card_at(*start)
        left, top = self.window.card_origin(self.focus)
        if left <= end[0] <= left + CARD_PITCH and top <= end[1] <= top + CARD_PITCH:
            self.board.click(self.focus)

    def take_focus(self):
        """Puts the focus on a known card without clicking it, after a
        window of the game's own has been in front."""
        start = self.random_grid_point()
        leftmost = start[0] < CARD_PITCH * (COLUMNS - 1)
        self.press_and_slide_off(start, (1 if leftmost else -1) * (CARD_PITCH + 1))

    def type_keys(self):
        keys = self.random.choices(KEYS, k=self.random.randint(1, 4))
        self.keys(*keys)
        for key in keys:
            # The focus runs through the cards in the order they were made.
            place = FOCUS_ORDER.index(self.focus)
            if key in FOCUS_FORWARD_KEYS:
                self.focus = FOCUS_ORDER[(place + 1) % CARDS]
            elif key in FOCUS_BACK_KEYS:
                self.focus = FOCUS_ORDER[(place - 1) % CARDS]
            elif key in TURN_KEYS:
                self.board.click(self.focus)

    def click_empty_menu_bar(self):
        self.click(self.random.randint(self.window.menu_bar_clear_from(), GRID_WIDTH - 1),
                   self.random.randint(2, self.window.menu_height - 3))

    # Actions that open windows: each waits for what it opened, so that no
    # later click can land on a menu item by chance.

    def peek_into_a_menu(self):
        self.flush()
        point = self.random.choice(self.window.menu_titles())
        self.click(*point)
        self.flush()
        wait_until(self.window.popups, REACTION_SECONDS, "a menu to open")
        # Clicking the title again closes the menu; Esc would leave the menu
        # bar waiting for keys.
        self.click(*point)
        self.flush()
        wait_until(lambda: not self.window.popups(), REACTION_SECONDS, "the menu to close")

    def new_game(self):
        self.flush()
        self.window.wait_for_title(caption(self.board.turns))
        self.window.new_game()
        self.events += 6
        self.board.deal()
        self.take_focus()

    def about_and_back(self):
        self.flush()
        about = self.window.open_about()
        self.events += 6
        _, _, width, height = self.window.client_geometry(about)
        for _ in range(self.random.randint(0, 3)):
            self.click(self.random.randint(0, width - 1),
                       self.random.randint(BELOW_OK_BUTTON, height - 1), window=about)
        self.keys(*self.random.choices(["Tab", "shift+Tab", "Left", "Right"], k=2))
        how = self.random.choice(["Escape", "Return", "space", "OK"])
        if how == "OK":
            self.click(*ABOUT_OK_BUTTON, window=about)
        else:
            self.keys(how)
        self.flush()
        wait_until(lambda: not self.window.about_window(), REACTION_SECONDS,
                   f"About to close by {how}")
        self.take_focus()

    def act(self):
        action = self.random.choices(
            [self.click_somewhere_on_the_grid, self.type_keys, self.press_and_slide_off,
             self.click_empty_menu_bar, self.peek_into_a_menu, self.new_game,
             self.about_and_back],
            weights=[50, 30, 5, 3, 2, 1, 1])[0]
        action()
        # Each action waits for the server, as a hand gives it time to.
        self.flush()


def check_title(window, board):
    title = window.title()
    assert TITLE_PATTERN.fullmatch(title), f"title {title!r}"
    window.wait_for_title(caption(board.turns))


def check_cards(window, board, shot):
    window.park_mouse()
    window.settle()
    expect_cards(window, shot, open_cards=board.face_up(), found=board.found())


def test(window, _session):
    monkey = Monkey(window)
    started = time.monotonic()
    for done in range(1, ACTIONS + 1):
        monkey.act()
        if done % ACTIONS_PER_BATCH == 0:
            monkey.flush()
            check_title(window, monkey.board)
        if done % (ACTIONS_PER_BATCH * BATCHES_PER_SCREENSHOT) == 0:
            check_cards(window, monkey.board, f"monkey-{done}")
            monkey.take_focus()  # the pointer went away to keep off the picture
    monkey.flush()
    window.settle()
    check_title(window, monkey.board)
    left_open = [w for w, name in window.visible_windows().items() if name == ABOUT_TITLE]
    assert not left_open, f"About windows left open: {left_open}"
    print(f"monkey: {ACTIONS} actions, {monkey.events} input events in "
          f"{time.monotonic() - started:.1f} s; title then {window.title()!r}")

    # The clock stands still, so New game deals the start-up layout again.
    window.new_game()
    for turns, (first, second) in enumerate(pairs(DEALS[DEAL_TIME]), start=1):
        window.click_cards(first, second)
        window.wait_for_title(caption(turns))
    window.settle()
    window.wait_for_title(caption(12))


run(test, DEAL_TIME)
