"""What the game shows a player, written down once for every test: the
caption, the card grid and its pictures, the keys and menus, and the About
window. Nothing here asks the X server."""

import re

TITLE_PATTERN = re.compile(r"ヌクタマ \( (0|[1-9][0-9]*) 回 \)")


def caption(turns):
    return f"ヌクタマ ( {turns} 回 )"


# Cards 1 to 24 stand row by row. Each button is a pixel larger than the
# pitch, so neighbours share an edge and the last button's edge makes the
# grid's 241 x 161 one pixel more than the pitches.
COLUMNS = 6
ROWS = 4
CARDS = COLUMNS * ROWS
CARD_PITCH = 40
GRID_WIDTH = CARD_PITCH * COLUMNS + 1
GRID_HEIGHT = CARD_PITCH * ROWS + 1

# A card's picture stands at (5, 5) inside its button.
PICTURE_SIZE = 32
PICTURE_OFFSET = 5

# Keyboard focus runs down each column, then on to the next column.
FOCUS_ORDER = [row * COLUMNS + column + 1 for column in range(COLUMNS) for row in range(ROWS)]
FOCUS_FORWARD_KEYS = ("Tab", "Right", "Down")
FOCUS_BACK_KEYS = ("shift+Tab", "Left", "Up")
TURN_KEYS = ("space", "Return")

FILE_MENU, HELP_MENU = 0, 1
NEW_GAME_ITEM, QUIT_ITEM, FILE_ITEMS = 0, 1, 2
ABOUT_ITEM, HELP_ITEMS = 0, 1

ABOUT_TITLE = "プログラムについて"
ABOUT_CLIENT_SIZE = (304, 183)
# The middle of the OK button, which stands at (240, 8) in the About
# window's client area and is 57 x 25.
ABOUT_OK_BUTTON = (240 + 57 // 2, 8 + 25 // 2)
