"""GNOME's compositor as a Wayland compositor nested in a test's Xvfb, with
the X server it runs for X clients. Its output window covers the whole Xvfb
screen, so a point of its X server's screen is the same point of the
Xvfb's."""

import glob
import os
import re
import shutil

from gnome_settings import keyfile_lines, write_keyfile
from x_session import tool, wait_until

START_SECONDS = 30
# Settings of the compositor's own, kept in a file of the test's: Num Lock
# stays as the test sets it (it marks the end of each run of input), and
# windows open and close without fading.
SETTINGS = """[org/gnome/desktop/peripherals/keyboard]
remember-numlock-state=false

[org/gnome/desktop/interface]
enable-animations=false
"""


def start_nested_mutter(x_session, layout=None):
    """Starts the compositor in x_session, which must have a session bus of
    its own, with GNOME's title bar boxes or those of layout, and returns the
    display name and Xauthority file of its X server. It ends with the X
    session."""
    width, height = x_session.screen_size
    runtime = os.path.join(x_session.home, "mutter-runtime")
    # The cookie of an earlier run that did not end cleanly would pass for
    # this run's.
    shutil.rmtree(runtime, ignore_errors=True)
    os.makedirs(runtime, mode=0o700)
    write_keyfile(x_session, SETTINGS + keyfile_lines(layout))
    env = {**x_session.env, "XDG_RUNTIME_DIR": runtime, "GSETTINGS_BACKEND": "keyfile",
           # The size of the nested output window.
           "MUTTER_DEBUG_DUMMY_MODE_SPECS": f"{width}x{height}"}
    x_session.spawn([tool("mutter"), "--nested", "--wayland", "--sm-disable",
                     "--wayland-display=wayland-e2e"], "mutter-wayland.log", env=env)
    log = os.path.join(x_session.artefacts, "mutter-wayland.log")

    def x_server():
        with open(log, encoding="utf-8", errors="replace") as text:
            found = re.search(r"Using public X11 display (:\d+)", text.read())
        cookies = glob.glob(os.path.join(runtime, ".mutter-Xwaylandauth.*"))
        return found and cookies and (found.group(1), cookies[0])

    display, authority = wait_until(x_server, START_SECONDS, "mutter's X server")
    wayland = {"XDG_RUNTIME_DIR": runtime, "WAYLAND_DISPLAY": "wayland-e2e"}
    return display, authority, wayland
