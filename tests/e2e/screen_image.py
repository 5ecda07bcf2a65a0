"""Screenshots of the whole screen as RGB pixels, and where the cards' pictures
stand on them."""

from game_facts import CARD_PITCH, CARDS, COLUMNS, PICTURE_OFFSET, PICTURE_SIZE
from card_art import checked

# Left of a card's picture, inside its frame and its focus outline.
BUTTON_FACE_SPOT = (3, 20)


class ScreenImage:
    """One screenshot: a Pillow image with a few questions of the tests'."""

    def __init__(self, image):
        self.image = image.convert("RGB")
        self.width, self.height = self.image.size

    def rgb(self, x, y):
        return self.image.getpixel((x, y))

    def save_png(self, path):
        self.image.save(path)


def card_pictures(image, grid_left, grid_top, n=1):
    """What each card's button shows of its picture on a Pillow screenshot of
    the grid at factor n, cards 1 to 24 at indexes 0 to 23, less the last row
    and column that the focus rectangle may cross."""
    pictures = []
    for card in range(1, CARDS + 1):
        row, column = divmod(card - 1, COLUMNS)
        left = grid_left + (CARD_PITCH * column + PICTURE_OFFSET) * n
        top = grid_top + (CARD_PITCH * row + PICTURE_OFFSET) * n
        pictures.append(checked(image.crop((left, top, left + PICTURE_SIZE * n,
                                            top + PICTURE_SIZE * n)), n))
    return pictures


def button_face(image, grid_left, grid_top, n=1):
    """The buttons' face colour, from the first card's margin."""
    return image.getpixel((grid_left + BUTTON_FACE_SPOT[0] * n, grid_top + BUTTON_FACE_SPOT[1] * n))
