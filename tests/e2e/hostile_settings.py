"""Settings no desktop means, which any user or X client can make: absurd
scale factors and DPIs, and a Wayland socket that takes the connection and
never answers. The game still opens its window on X11, in seconds, at the
largest whole factor at which it fits the screen, or at 1. A window manager
that tells frames no window can have gets the window centred as if it had
told none."""

import os
import socket
import sys
import tempfile
import time
import traceback

from deals import AFTERNOON
from game_facts import GRID_WIDTH
from game_window import GameWindow
from lying_frame_manager import asked_frame, lying_frame_manager, wait_for_manager
from placement import centring_faults, frame_geometry
from x_session import XSession

LARGEST = "the largest that fits"
SILENT_SOCKET = "nukutama-silent"
# (name, X resources, environment, factor)
ROWS = [
    ("QT_SCALE_FACTOR=1000", None, {"QT_SCALE_FACTOR": "1000"}, LARGEST),
    ("QT_SCALE_FACTOR=99999999999", None, {"QT_SCALE_FACTOR": "99999999999"}, LARGEST),
    ("QT_SCALE_FACTOR=inf", None, {"QT_SCALE_FACTOR": "inf"}, 1),
    ("QT_SCREEN_SCALE_FACTORS=inf", None, {"QT_SCREEN_SCALE_FACTORS": "inf"}, 1),
    ("Xft.dpi: 100000", "Xft.dpi: 100000\n", {}, LARGEST),
    ("a Wayland socket that never answers", None, {"WAYLAND_DISPLAY": SILENT_SOCKET}, 1),
]

NO_FRAME = (0, 0, 0, 0)
# (name, frame widths the window manager tells: left, right, top, bottom,
# their format, the frame the game centres by)
FRAME_ROWS = [
    ("frame of 2^31", (2**31,) * 4, 32, NO_FRAME),
    ("frame of 2^32 - 1", (2**32 - 1,) * 4, 32, NO_FRAME),
    ("frame of 65535", (65535,) * 4, 32, NO_FRAME),
    ("frame of 5000", (5000,) * 4, 32, NO_FRAME),
    ("frame wider than the screen", (512, 513, 30, 4), 32, NO_FRAME),
    ("frame as bytes", (40, 40, 60, 40), 8, NO_FRAME),
    ("frame that could be", (40, 40, 60, 40), 32, (40, 40, 60, 40)),
]


def factor_faults(window, screen_size, factor):
    x, y, width, height = window.client_geometry()
    n = width // GRID_WIDTH
    if n < 1 or width != GRID_WIDTH * n or height % n:
        return [f"a client area of {width} x {height} is no whole factor of the plain one"]
    faults = []
    left, top, frame_width, frame_height = frame_geometry(window)
    if left < 0 or top < 0 or left + frame_width > screen_size[0] or \
            top + frame_height > screen_size[1]:
        faults.append(f"the frame at ({left}, {top}), {frame_width} x {frame_height}, "
                      f"runs past the screen")
    plain_height = height // n
    larger_fits = GRID_WIDTH * (n + 1) <= screen_size[0] and \
        plain_height * (n + 1) <= screen_size[1]
    if factor == LARGEST and larger_fits:
        faults.append(f"factor {n}, though {n + 1} fits")
    elif factor != LARGEST and n != factor:
        faults.append(f"factor {n}, not {factor}")
    return faults


def row(program, artefacts, resources, env, factor):
    with XSession(artefacts) as session, tempfile.TemporaryDirectory() as runtime:
        if resources:
            session.load_resources(resources)
        # Listened on and never read: the kernel takes each connection.
        silent = socket.socket(socket.AF_UNIX)
        silent.bind(os.path.join(runtime, SILENT_SOCKET))
        silent.listen(4)
        started = time.monotonic()
        process = session.start_game(program, AFTERNOON, {
            "QT_QPA_PLATFORM": None, "XDG_RUNTIME_DIR": runtime, **env})
        window = GameWindow(session, process)
        seconds = time.monotonic() - started
        window.screenshot("window")
        return factor_faults(window, session.screen_size, factor), seconds


def frame_row(program, artefacts, widths, format, believed):
    """The game asks for its window to stand in the middle of the screen with
    the frame it had to believe."""
    with XSession(artefacts, window_manager=lying_frame_manager(widths, format)) as session:
        started = time.monotonic()
        window = GameWindow(session, session.start_game(program, AFTERNOON))
        seconds = time.monotonic() - started
        # The game has placed its window once it has taken in what it was
        # sent after it was shown, and the manager has carried out the moves.
        window.settle()
        wait_for_manager(session)
        window.screenshot("window")
        frame = asked_frame(session, window.window, believed)
        return centring_faults(frame, session.screen_size), seconds


def main():
    program = sys.argv[1]
    failures = 0
    rows = [(name, row, (resources, env, factor)) for name, resources, env, factor in ROWS]
    rows += [(name, frame_row, rest) for name, *rest in FRAME_ROWS]
    for name, check, arguments in rows:
        artefacts = os.path.join(os.getcwd(), name.replace(" ", "-").replace(":", ""))
        try:
            faults, seconds = check(program, artefacts, *arguments)
        except Exception:
            traceback.print_exc()
            faults = ["no window"]
        failures += bool(faults)
        print(f"{name}: " + ("; ".join(faults) if faults else f"ok, window in {seconds:.1f} s"))
    sys.exit(1 if failures else 0)


main()
