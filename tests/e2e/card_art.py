"""What a card's button shows, made from the pictures the game builds in:
their own XPM files, read by Pillow, put together as the game puts them. A
change to the art changes what the tests look for with it."""

from pathlib import Path

from PIL import Image, ImageChops

from game_facts import CARDS

PICTURES = Path(__file__).resolve().parents[2] / "pictures"
WHITE = (255, 255, 255)


def read_picture(name, mode="RGB"):
    return Image.open(PICTURES / f"{name}.xpm").convert(mode)


BACK = read_picture("back")
FACES = [read_picture(f"face{face:02}") for face in range(1, CARDS // 2 + 1)]
MARK = read_picture("mark")


def differs(image, colour):
    """A mask, 255 where the image's pixel is not the colour."""
    bands = ImageChops.difference(image, Image.new("RGB", image.size, colour)).split()
    off = ImageChops.lighter(ImageChops.lighter(bands[0], bands[1]), bands[2])
    return off.point(lambda value: 255 if value else 0)


def see_through(picture):
    """The colour a card's button does not draw: its picture's bottom-left."""
    return picture.getpixel((0, picture.height - 1))


def found_picture(face):
    """A found card: the face with the mark's ring over it (the mark's white
    lets the face show)."""
    picture = FACES[face - 1].copy()
    picture.paste(MARK, mask=differs(MARK, WHITE))
    return picture


def card_picture(layout, card, open_cards=(), found=()):
    """(what the card shows, its picture) for card 1 to 24 of a deal."""
    if card in found:
        return "found", found_picture(layout[card - 1])
    if card in open_cards:
        return "open", FACES[layout[card - 1] - 1]
    return "face-down", BACK


def scaled(picture, n):
    return picture.resize((picture.width * n, picture.height * n), Image.NEAREST)


def checked(image, n):
    """The part of a picture at factor n that the checks look at: the
    focused button's dotted rectangle runs along its last row and column."""
    return image.crop((0, 0, image.width - n, image.height - n))


def on_button(picture, button_face, n=1):
    """The picture as its button shows it at factor n, less the last row and
    column: the button's face where the picture is see-through."""
    shown = Image.new("RGB", picture.size, button_face)
    shown.paste(picture, mask=differs(picture, see_through(picture)))
    return checked(scaled(shown, n), n)


def unlike(seen, expected):
    """A mask, 255 where two images of one size differ."""
    return differs(ImageChops.difference(seen, expected), (0, 0, 0))


def picture_faults(seen, expected):
    """How a picture on the screen differs from the one expected."""
    off = unlike(seen, expected)
    box = off.getbbox()
    if box is None:
        return []
    x, y = box[0], next(y for y in range(box[1], box[3]) if off.getpixel((box[0], y)))
    return [f"{off.histogram()[255]} pixels differ within {box}, e.g. ({x}, {y}) is "
            f"{seen.getpixel((x, y))}, not {expected.getpixel((x, y))}"]


def card_faults(pictures, button_face, layout=None, open_cards=(), found=(), n=1):
    """What keeps cards 1 to 24, whose pictures on the screen (from
    card_pictures) are given in that order, from showing what they should:
    the found ones ringed, the open ones their face, every other one its
    back. The layout of the deal is needed only for open and found cards."""
    faults = []
    for card, seen in enumerate(pictures, start=1):
        kind, picture = card_picture(layout, card, open_cards, found)
        faults += [f"{kind} card {card}: {fault}"
                   for fault in picture_faults(seen, on_button(picture, button_face, n))]
    return faults


def locate(shot, picture, n=1):
    """The top-left screen point of the first place, row by row, where the
    picture's own pixels (all but the see-through ones, and less the last
    row and column) stand on a screenshot at factor n; None if nowhere."""
    big = checked(scaled(picture, n), n)
    mask = differs(big, see_through(picture))
    # Candidates are where the picture's most varied row of own pixels
    # stands, found as bytes; only those are compared whole.
    row, start, end = (n * at for at in _key_run(checked(picture, 1), see_through(picture)))
    key = big.crop((start, row, end, row + 1)).tobytes()
    data, stride = shot.tobytes(), shot.width * 3
    for y in range(row, shot.height - big.height + row + 1):
        line = data[y * stride:(y + 1) * stride]
        at = line.find(key)
        while at != -1:
            x = at // 3 - start
            if at % 3 == 0 and 0 <= x <= shot.width - big.width:
                seen = shot.crop((x, y - row, x + big.width, y - row + big.height))
                if ImageChops.multiply(unlike(seen, big), mask).getbbox() is None:
                    return x, y - row
            at = line.find(key, at + 1)
    return None


def _key_run(image, see_through_colour):
    """(row, first, end) of the run of own pixels with the most changes of
    colour, the longest of those."""
    mask = differs(image, see_through_colour)
    best = None
    for y in range(image.height):
        x = 0
        while x < image.width:
            if not mask.getpixel((x, y)):
                x += 1
                continue
            first = x
            while x < image.width and mask.getpixel((x, y)):
                x += 1
            pixels = [image.getpixel((column, y)) for column in range(first, x)]
            changes = sum(a != b for a, b in zip(pixels, pixels[1:]))
            if best is None or (changes, x - first) > best[0]:
                best = ((changes, x - first), (y, first, x))
    return best[1]
