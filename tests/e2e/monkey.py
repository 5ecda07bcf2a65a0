"""Thousands of random clicks and keys from a fixed seed: on cards, between
them, on the menu bar, New game, About opened and closed every way. The game
must stay up with a well-formed title throughout, and a perfect game must
still play from New game to the end afterwards."""

import random
import time

from deals import DEALS, pairs
from e2e_test import run
from game_window import (ABOUT_TITLE, CARD_PITCH, GRID_HEIGHT, GRID_WIDTH, HELP_MENU,
                         REACTION_SECONDS, TITLE_PATTERN, caption)
from x_session import wait_until

SEED = 20261218
DEAL_TIME = "12:34:56.789"
ACTIONS = 3000
ACTIONS_PER_BATCH = 60
KEYS = ["Tab", "shift+Tab", "Left", "Right", "Up", "Down", "space", "Return", "Escape"]
# Where the About window's OK button stands in its client area.
OK_BUTTON_CENTRE = (268, 20)
BELOW_OK_BUTTON = 40


class Monkey:
    def __init__(self, window):
        self.window = window
        self.random = random.Random(SEED)
        self.events = 0  # X input events: each press, release and pointer move
        self.steps = []

    def flush(self):
        if self.steps:
            self.window.run_xdotool(*self.steps)
            self.steps = []

    def click(self, x, y, clicks=1, window=None):
        self.steps += self.window.click_steps(x, y, clicks, window)
        self.events += 1 + 2 * clicks

    def keys(self, *names):
        self.steps += ["key", "--delay", "0", *names]
        self.events += sum(2 * len(name.split("+")) for name in names)

    def random_grid_point(self):
        return (self.random.randint(0, GRID_WIDTH - 1),
                self.window.menu_height + self.random.randint(0, GRID_HEIGHT - 1))

    # Actions that need no waiting: the game takes them in order.

    def click_somewhere_on_the_grid(self):
        self.click(*self.random_grid_point(), clicks=self.random.choice([1, 1, 1, 2]))

    def press_and_slide_off(self):
        """A press released over another card is no click at all."""
        start = self.random_grid_point()
        end = (start[0] + self.random.choice([-1, 1]) * CARD_PITCH, start[1])
        end = (min(max(end[0], 0), GRID_WIDTH - 1), end[1])
        self.steps += ["mousemove", "--window", self.window.window, *start, "mousedown", "1",
                       "mousemove", "--window", self.window.window, *end, "mouseup", "1",
                       "sleep", "0.005"]
        self.events += 4

    def type_keys(self):
        self.keys(*self.random.choices(KEYS, k=self.random.randint(1, 4)))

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
        self.window.new_game()
        self.events += 6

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
            self.click(*OK_BUTTON_CENTRE, window=about)
        else:
            self.keys(how)
        self.flush()
        wait_until(lambda: not self.window.about_window(), REACTION_SECONDS,
                   f"About to close by {how}")

    def act(self):
        action = self.random.choices(
            [self.click_somewhere_on_the_grid, self.type_keys, self.press_and_slide_off,
             self.click_empty_menu_bar, self.peek_into_a_menu, self.new_game,
             self.about_and_back],
            weights=[50, 30, 5, 3, 2, 1, 1])[0]
        action()


def check_alive(window):
    window.assert_running()
    title = window.title()
    assert TITLE_PATTERN.fullmatch(title), f"title {title!r}"
    stray = {w: name for w, name in window.visible_windows().items()
             if w != window.window and name == ABOUT_TITLE}
    return title, stray


def test(window, _session):
    monkey = Monkey(window)
    started = time.monotonic()
    for done in range(1, ACTIONS + 1):
        monkey.act()
        if done % ACTIONS_PER_BATCH == 0:
            monkey.flush()
            check_alive(window)
    monkey.flush()
    window.settle()
    title, stray = check_alive(window)
    assert not stray, f"windows left open: {stray}"
    print(f"monkey: {ACTIONS} actions, {monkey.events} input events in "
          f"{time.monotonic() - started:.1f} s; title then {title!r}")

    # The clock stands still, so New game deals the start-up layout again.
    window.new_game()
    for turns, (first, second) in enumerate(pairs(DEALS[DEAL_TIME]), start=1):
        window.click_cards(first, second)
        window.wait_for_title(caption(turns))
    window.settle()
    window.wait_for_title(caption(12))


run(test, DEAL_TIME)
