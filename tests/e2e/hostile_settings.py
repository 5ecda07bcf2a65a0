"""Settings no desktop means, which any user or X client can make: absurd
scale factors and DPIs, XSETTINGS larger than any desktop's, a Wayland
socket that takes the connection and never answers, and one whose backlog is
full, as a frozen compositor's is. The game still opens its window on X11,
in seconds, at the largest whole factor at which it fits the screen, or at
1. On an X server it cannot draw on, it says so and ends. A window manager
that tells frames no window can have gets the window centred as if it had
told none."""

import os
import socket
import subprocess
import sys
import tempfile
import time
import traceback

from Xlib import X

import x_connection
from deals import AFTERNOON
from game_facts import GRID_WIDTH
from game_window import STARTUP_SECONDS, GameWindow
from lying_frame_manager import asked_frame, lying_frame_manager, wait_for_manager
from placement import centring_faults, frame_geometry
from x_session import XSession, wait_until

LARGEST = "the largest that fits"
SILENT_SOCKET = "nukutama-silent"
FULL_SOCKET = "nukutama-full"


def huge_dpi_resources(session):
    session.load_resources("Xft.dpi: 100000\n")


def xsettings_manager(dpi, size):
    """A desktop whose XSETTINGS hold Xft/DPI at dpi, padded to size bytes."""
    def start(session):
        script = os.path.join(os.path.dirname(__file__), "xsettings_manager.py")
        session.spawn([sys.executable, "-B", script, str(dpi), str(size)], "xsettings.log")
        connection = x_connection.connect(session)
        try:
            selection = connection.intern_atom("_XSETTINGS_S0")
            wait_until(lambda: connection.get_selection_owner(selection) != X.NONE, 20,
                       "the XSETTINGS manager")
        finally:
            connection.close()
    return start


# (name, what the desktop does first, environment, factor)
ROWS = [
    ("QT_SCALE_FACTOR=1000", None, {"QT_SCALE_FACTOR": "1000"}, LARGEST),
    ("QT_SCALE_FACTOR=99999999999", None, {"QT_SCALE_FACTOR": "99999999999"}, LARGEST),
    ("QT_SCALE_FACTOR=inf", None, {"QT_SCALE_FACTOR": "inf"}, 1),
    ("QT_SCREEN_SCALE_FACTORS=inf", None, {"QT_SCREEN_SCALE_FACTORS": "inf"}, 1),
    ("Xft.dpi: 100000", huge_dpi_resources, {}, LARGEST),
    ("XSETTINGS of 192 DPI", xsettings_manager(192, 0), {}, 2),
    # Past what the game reads: another client may keep such settings
    # growing, and reading them through would never end.
    ("XSETTINGS of 192 DPI, 2 MiB long", xsettings_manager(192, 2 << 20), {}, 1),
    ("a Wayland socket that never answers", None, {"WAYLAND_DISPLAY": SILENT_SOCKET}, 1),
    ("a Wayland socket whose backlog is full", None, {"WAYLAND_DISPLAY": FULL_SOCKET}, 1),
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

# (name, the X server's colour depth, what the game says as it ends)
REFUSALS = [
    # Qt makes the window and draws nothing in it: it stays black.
    ("an X server of 8-bit colour", 8, "nukutama: cannot draw on a screen of 8-bit colour\n"),
]


def filled_backlog(path):
    """A socket listened on and never read, with as many connections waiting
    as the kernel keeps for it: one more blocks in connect()."""
    listener = socket.socket(socket.AF_UNIX)
    listener.bind(path)
    listener.listen(0)
    sockets = [listener]
    while True:
        client = socket.socket(socket.AF_UNIX)
        client.setblocking(False)
        try:
            client.connect(path)
        except BlockingIOError:
            client.close()
            return sockets
        sockets.append(client)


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


def row(program, artefacts, desktop, env, factor):
    with XSession(artefacts) as session, tempfile.TemporaryDirectory() as runtime:
        if desktop:
            desktop(session)
        # Listened on and never read: the kernel takes each connection.
        silent = socket.socket(socket.AF_UNIX)
        silent.bind(os.path.join(runtime, SILENT_SOCKET))
        silent.listen(4)
        sockets = [silent, *filled_backlog(os.path.join(runtime, FULL_SOCKET))]
        started = time.monotonic()
        process = session.start_game(program, AFTERNOON, {
            "QT_QPA_PLATFORM": None, "XDG_RUNTIME_DIR": runtime, **env})
        window = GameWindow(session, process)
        seconds = time.monotonic() - started
        window.screenshot("window")
        for held in sockets:
            held.close()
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


def refusal(program, artefacts, depth, line):
    with XSession(artefacts, screen_depth=depth) as session:
        process = session.start_game(program, AFTERNOON)
        try:
            status = process.wait(STARTUP_SECONDS)
        except subprocess.TimeoutExpired:
            return [f"still running after {STARTUP_SECONDS} s"]
        with open(os.path.join(artefacts, "game.log"), encoding="utf-8") as log:
            said = log.read()
    faults = [f"status {status}, not 1"] if status != 1 else []
    if said != line:
        faults.append(f"said {said!r}")
    return faults


def main():
    program = sys.argv[1]
    failures = 0
    for name, depth, line in REFUSALS:
        artefacts = os.path.join(os.getcwd(), name.replace(" ", "-"))
        try:
            faults = refusal(program, artefacts, depth, line)
        except Exception:
            traceback.print_exc()
            faults = ["no answer"]
        failures += bool(faults)
        print(f"{name}: " + ("; ".join(faults) if faults else "ok, ended with its line"))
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
