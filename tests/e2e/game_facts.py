"""What the game shows a player, written down once for every test: the
caption, the card grid and its pictures, the keys and menus, and the About
window. Nothing here asks the X server."""

import re

# The card grid and the About window as the windows' code lays them out: cards
# 1 to 24 stand row by row, and a card's picture stands PICTURE_OFFSET pixels
# in from its button's corner. game_layout is written into the build folder,
# which the tests' PYTHONPATH names.
from game_layout import (ABOUT_CLIENT_SIZE, ABOUT_OK_BUTTON_GEOMETRY, CARD_PITCH, CARDS, COLUMNS,
                         GRID_HEIGHT, GRID_WIDTH, PICTURE_OFFSET, PICTURE_SIZE, ROWS)

TITLE_PATTERN = re.compile(r"ヌクタマ \( (0|[1-9][0-9]*) 回 \)")


def caption(turns):
    return f"ヌクタマ ( {turns} 回 )"


# Keyboard focus runs down each column, then on to the next column.
FOCUS_ORDER = [row * COLUMNS + column + 1 for column in range(COLUMNS) for row in range(ROWS)]
FOCUS_FORWARD_KEYS = ("Tab", "Right", "Down")
FOCUS_BACK_KEYS = ("shift+Tab", "Left", "Up")
TURN_KEYS = ("space", "Return")

FILE_MENU, HELP_MENU = 0, 1
NEW_GAME_ITEM, QUIT_ITEM, FILE_ITEMS = 0, 1, 2
ABOUT_ITEM, HELP_ITEMS = 0, 1

ABOUT_TITLE = "プログラムについて"
# The middle of the About window's OK button, in its client area.
_ok_x, _ok_y, _ok_width, _ok_height = ABOUT_OK_BUTTON_GEOMETRY
ABOUT_OK_BUTTON = (_ok_x + _ok_width // 2, _ok_y + _ok_height // 2)
