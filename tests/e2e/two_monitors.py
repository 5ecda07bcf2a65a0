"""Two monitors side by side on one X screen, as RandR describes them to
clients: the main window, and About opened from its menu, stand centred on
the monitor with the pointer, where GNOME, KDE and Xfce put a new window,
whichever monitor is the first."""

import os
import sys
import traceback

from deals import AFTERNOON
from game_window import GameWindow
from placement import centring_faults, frame_geometry
from x_session import SCREEN_HEIGHT, SCREEN_WIDTH, XSession, tool, wait_until

# (name, x, y, width, height) of each monitor, the first one first.
MONITORS = [("left", 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT),
            ("right", SCREEN_WIDTH, 0, SCREEN_WIDTH, SCREEN_HEIGHT)]
# Monitors of 96 dpi; their size in millimetres is all RandR asks besides.
MILLIMETRES_PER_PIXEL = 25.4 / 96
# How long the window manager may take to put a window in place.
PLACING_SECONDS = 15
# (name, the monitor the pointer is on as the game starts)
ROWS = [("pointer on the first monitor", 0), ("pointer on the second monitor", 1)]


def make_monitors(session):
    """Splits the screen into the monitors before the window manager starts,
    the first one taking the screen's output."""
    outputs = ["screen"] + ["none"] * (len(MONITORS) - 1)
    for (name, x, y, width, height), output in zip(MONITORS, outputs):
        geometry = (f"{width}/{round(width * MILLIMETRES_PER_PIXEL)}"
                    f"x{height}/{round(height * MILLIMETRES_PER_PIXEL)}+{x}+{y}")
        session.run(tool("xrandr"), "--setmonitor", name, geometry, output)
    return {}


def faults_on(monitor, frame):
    """What keeps a frame from standing centred on a monitor."""
    _, left, top, width, height = monitor
    return centring_faults((frame[0] - left, frame[1] - top, *frame[2:]), (width, height))


def wait_centred(window, monitor, identifier=None):
    """Nothing once the frame stands centred on the monitor; else why not."""
    try:
        wait_until(lambda: not faults_on(monitor, frame_geometry(window, identifier)),
                   PLACING_SECONDS, "the window to stand centred")
        return []
    except AssertionError:
        return faults_on(monitor, frame_geometry(window, identifier))


def row(program, artefacts, pointer_on):
    monitor = MONITORS[pointer_on]
    screen = (sum(m[3] for m in MONITORS), SCREEN_HEIGHT)
    with XSession(artefacts, screen_size=screen, desktop_settings=make_monitors) as session:
        _, left, top, width, height = monitor
        session.run(tool("xdotool"), "mousemove", str(left + width // 2), str(top + height // 2))
        window = GameWindow(session, session.start_game(program, AFTERNOON))
        faults = [f"main window: {fault}" for fault in wait_centred(window, monitor)]
        session.screenshot("main")
        about = window.open_about()
        faults += [f"About: {fault}" for fault in wait_centred(window, monitor, about)]
        session.screenshot("about")
        return faults


def main():
    program = sys.argv[1]
    failures = 0
    for name, pointer_on in ROWS:
        artefacts = os.path.join(os.getcwd(), name.replace(" ", "-"))
        try:
            faults = row(program, artefacts, pointer_on)
        except Exception:
            traceback.print_exc()
            faults = ["no window"]
        failures += bool(faults)
        print(f"{name}: " + ("; ".join(faults) if faults else "ok"))
    sys.exit(1 if failures else 0)


main()
