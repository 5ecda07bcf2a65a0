"""Whether a title bar shows a caption whole: the caption's ink in the game's
title bar must be the very ink that the same window manager draws for the
same caption in a window wide enough to show any caption whole.

The ink is what changes in the title bar when the caption is taken away, so
colours, gradients and buttons cancel out. Elided text ("ヌクタ…回 )") or text
cut at a button differs from the whole caption in width and shape."""

from PIL import ImageChops

# Ink of one caption drawn twice differs by no more than a few antialiased
# edge pixels, and text placed at a fraction of a pixel spreads a pixel
# further; a cut or elided caption loses a whole glyph or more.
SHAPE_TOLERANCE = 0.03


def ink(with_caption, without_caption, box):
    """The caption's ink in box (left, top, right, bottom) of two screenshots:
    a set of (x, y) from the ink's top-left corner, and its width."""
    difference = ImageChops.difference(with_caption.image.crop(box),
                                       without_caption.image.crop(box)).convert("L")
    points = [(x, y) for y in range(difference.height) for x in range(difference.width)
              if difference.getpixel((x, y)) > 24]
    if not points:
        return set(), 0
    left = min(x for x, _ in points)
    top = min(y for _, y in points)
    return {(x - left, y - top) for x, y in points}, max(x for x, _ in points) - left + 1


def whole_caption_faults(shown, reference):
    """What keeps the ink shown from being the reference ink of the caption."""
    shown_points, shown_width = shown
    reference_points, reference_width = reference
    if not reference_points:
        return ["the wide reference window shows no caption"]
    if not shown_points:
        return ["the title bar shows no caption"]
    def unmatched(points, others):
        return sum(1 for x, y in points
                   if not any((x + dx, y) in others for dx in (-1, 0, 1)))

    differing = ((unmatched(shown_points, reference_points)
                  + unmatched(reference_points, shown_points)) / len(reference_points))
    if abs(shown_width - reference_width) > 1 or differing > SHAPE_TOLERANCE:
        return [f"the caption is {shown_width} px wide where it takes {reference_width} px "
                f"whole, {differing:.0%} of its ink differs"]
    return []
