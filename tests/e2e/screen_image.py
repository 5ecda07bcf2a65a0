"""Screenshots of the whole screen as RGB pixels, and the looks of a card on
them."""

from game_facts import BLACK, BLUE, PICTURE_SIZE, RED, YELLOW


class ScreenImage:
    """One screenshot: a Pillow image with a few questions of the tests'."""

    def __init__(self, image):
        self.image = image.convert("RGB")
        self.width, self.height = self.image.size

    def rgb(self, x, y):
        return self.image.getpixel((x, y))

    def region(self, left, top, width, height):
        """The pixels of a rectangle, row by row, as (r, g, b) tuples."""
        pixels = list(self.image.crop((left, top, left + width, top + height)).getdata())
        return [pixels[y * width:(y + 1) * width] for y in range(height)]

    def save_png(self, path):
        self.image.save(path)


def _distance_from_centre(x, y):
    centre = PICTURE_SIZE / 2
    return ((x + 0.5 - centre) ** 2 + (y + 0.5 - centre) ** 2) ** 0.5


# The focused button's dotted rectangle runs along the picture's last row and
# column, so the checks leave those out.
_CHECKED = [(x, y) for y in range(PICTURE_SIZE - 1) for x in range(PICTURE_SIZE - 1)]
DISC = [(x, y) for x, y in _CHECKED if _distance_from_centre(x, y) <= 16]
RING = [(x, y) for x, y in _CHECKED if 13 < _distance_from_centre(x, y) <= 16]
CORNERS = [(0, 0), (PICTURE_SIZE - 2, 0), (0, PICTURE_SIZE - 2), (PICTURE_SIZE - 2, PICTURE_SIZE - 2)]


def count(picture, colour):
    return sum(row.count(colour) for row in picture)


def face_down_faults(picture):
    """What keeps a card's picture from being the back: a black disc holding
    a red question mark, and the button face in the corners."""
    faults = []
    off_disc = [(x, y) for x, y in DISC if picture[y][x] not in (BLACK, RED)]
    if off_disc:
        faults.append(f"{len(off_disc)} disc pixels neither black nor red, e.g. "
                      f"{off_disc[0]} = {picture[off_disc[0][1]][off_disc[0][0]]}")
    if count(picture, RED) < 40:
        faults.append(f"only {count(picture, RED)} red pixels for the question mark")
    if count(picture, BLACK) < 400:
        faults.append(f"only {count(picture, BLACK)} black pixels for the disc")
    if any(picture[y][x] in (BLACK, RED) for x, y in CORNERS):
        faults.append("a corner outside the disc is black or red")
    return faults


def open_faults(picture):
    """What keeps a picture from being an open card that is not found yet: a
    yellow chick and no blue."""
    faults = []
    if count(picture, YELLOW) < 60:
        faults.append(f"only {count(picture, YELLOW)} yellow chick pixels")
    if count(picture, BLUE):
        faults.append(f"{count(picture, BLUE)} blue pixels on a card not found yet")
    return faults


def found_faults(picture):
    """What keeps a picture from being a found card: the chick inside the
    complete blue ring."""
    faults = []
    if count(picture, YELLOW) < 60:
        faults.append(f"only {count(picture, YELLOW)} yellow chick pixels")
    not_blue = [(x, y) for x, y in RING if picture[y][x] != BLUE]
    if not_blue:
        faults.append(f"{len(not_blue)} ring pixels not blue, e.g. {not_blue[0]} = "
                      f"{picture[not_blue[0][1]][not_blue[0][0]]}")
    return faults


def card_faults(pictures, open_cards=(), found=()):
    """What keeps cards 1 to 24, whose pictures are given in that order, from
    looking as they should: the found ones ringed, the open ones showing
    their chick, every other one face down."""
    faults = []
    for card, picture in enumerate(pictures, start=1):
        if card in found:
            kind, faults_of = "found", found_faults
        elif card in open_cards:
            kind, faults_of = "open", open_faults
        else:
            kind, faults_of = "face-down", face_down_faults
        faults += [f"{kind} card {card}: {fault}" for fault in faults_of(picture)]
    return faults
