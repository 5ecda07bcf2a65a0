"""GNOME's title bar settings as a GNOME session hands them out: mutter up to
43 reads the button layout from GSettings; later mutter draws X11 frames with
GTK, which reads it, and the title font, from the XSETTINGS that GNOME's
settings daemon publishes (Gtk/DecorationLayout from the layout,
Gtk/FontName from the interface font). Both come from the release's own
GSettings defaults, except where a desktop's layout is asked for."""

import os
import subprocess

from Xlib import X

from x_connection import connect
from x_session import tool, wait_until

# What Ubuntu's GNOME shows: minimise, maximise and close on the right.
UBUNTU_LAYOUT = ":minimize,maximize,close"
START_SECONDS = 10


def default(schema, key):
    """The release's default of a GSettings key, as text."""
    value = subprocess.run([tool("gsettings"), "get", schema, key], capture_output=True,
                           check=True, text=True, env={"GSETTINGS_BACKEND": "memory",
                                                       "PATH": "/usr/bin:/bin"}).stdout
    return value.strip().strip("'")


def button_layout(layout=None):
    return layout or default("org.gnome.desktop.wm.preferences", "button-layout")


def keyfile_lines(layout=None):
    """The layout as GSettings' keyfile backend holds it."""
    return f"[org/gnome/desktop/wm/preferences]\nbutton-layout='{button_layout(layout)}'\n"


def write_keyfile(session, text):
    """Keeps GSettings for programs run with GSETTINGS_BACKEND=keyfile."""
    folder = os.path.join(session.env["XDG_CONFIG_HOME"], "glib-2.0", "settings")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "keyfile"), "w", encoding="utf-8") as out:
        out.write(text)


def publish(session, display, layout=None):
    """Starts an XSETTINGS manager on display (an X server of session's) with
    the layout and the interface font, and waits until it owns the screen's
    settings."""
    config = os.path.join(session.home, "xsettingsd" + display.display.replace(":", "-"))
    font = default("org.gnome.desktop.interface", "font-name")
    with open(config, "w", encoding="utf-8") as out:
        out.write(f'Gtk/DecorationLayout "{button_layout(layout)}"\nGtk/FontName "{font}"\n')
    session.spawn([tool("xsettingsd"), "-c", config], "xsettingsd.log", env=display.env)
    connection = connect(display)
    try:
        selection = connection.intern_atom("_XSETTINGS_S0")
        wait_until(lambda: connection.get_selection_owner(selection) != X.NONE, START_SECONDS,
                   "the XSETTINGS manager")
    finally:
        connection.close()


def x11_session_settings(session, layout=None):
    """A GNOME session's title bar settings for mutter --x11 on session's
    display; the environment mutter takes them from."""
    write_keyfile(session, keyfile_lines(layout))
    publish(session, session, layout)
    return {"GSETTINGS_BACKEND": "keyfile"}
