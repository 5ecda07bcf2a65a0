"""Where a window and its frame stand on the screen, and the frame's corner
pulled as a person would pull it. All in the X server's own pixels, which on
a scaled screen are finer than the game's."""

from x_session import SCREEN_HEIGHT, SCREEN_WIDTH

# How far the corner is pulled, right and down, in even steps.
DRAG = (90, 70)
DRAG_STEPS = 10
# A frame with no visible border takes drags this far outside the window.
INVISIBLE_BORDER_GRIP = 3


def frame_geometry(window, identifier=None):
    """(x, y, width, height) of a window's frame: the main window's unless
    told otherwise."""
    x, y, width, height = window.client_geometry(identifier)
    left, right, above, below = window.frame_extents(identifier)
    return x - left, y - above, width + left + right, height + above + below


def centred_corner(frame_size, screen_size=(SCREEN_WIDTH, SCREEN_HEIGHT)):
    """Where a frame's top-left corner stands when the frame is centred on
    the screen, never left of or above the screen's corner."""
    return tuple(max(0, (screen - frame) // 2) for screen, frame in zip(screen_size, frame_size))


def centring_faults(frame, screen_size=(SCREEN_WIDTH, SCREEN_HEIGHT)):
    """What keeps a frame from standing centred on the screen."""
    centred = centred_corner(frame[2:], screen_size)
    return [] if tuple(frame[:2]) == centred else [f"frame at {tuple(frame[:2])}, centre {centred}"]


def inside_screen(frame, screen_size=(SCREEN_WIDTH, SCREEN_HEIGHT)):
    x, y, width, height = frame
    return x >= 0 and y >= 0 and x + width <= screen_size[0] and y + height <= screen_size[1]


def title_bar_point(window, identifier=None):
    """A point in the middle of a window's title bar."""
    x, y, width, _ = frame_geometry(window, identifier)
    return x + width // 2, y + window.frame_extents(identifier)[2] // 2


def drag_corner(window):
    """Pulls the main window's frame by its bottom-right corner and lets go;
    returns the frame as it was before."""
    frame = frame_geometry(window)
    grip = 0 if window.frame_extents()[3] else INVISIBLE_BORDER_GRIP
    corner = (frame[0] + frame[2] - 1 + grip, frame[1] + frame[3] - 1 + grip)
    window.send("mousemove", *corner, "mousedown", "1")
    for step in range(1, DRAG_STEPS + 1):
        window.send("mousemove", corner[0] + DRAG[0] * step // DRAG_STEPS,
                    corner[1] + DRAG[1] * step // DRAG_STEPS)
    window.send("mouseup", "1")
    window.park_mouse()
    window.settle()
    return frame
