"""KDE's compositor, kwin_wayland, on its windowed backend: its output is a
window on a bare X display of the test's own (see x_session), which also
stands for a Plasma session's XWayland, so the game sees both displays and
chooses for itself. KWin paints that window with QPainter on every Debian
release (its virtual backend of Plasma 6 takes screenshots only through
OpenGL, which it runs only on a GPU's render node), and the test reads the
output from the X screen. KWin is asked over the session bus what it knows
of a window, through a script of its own for the active one, and takes
input through its own input injection interface. Everything started here
ends with the X session."""

import glob
import itertools
import os
import re
import shutil
import subprocess

from gi.repository import Gio, GLib
from Xlib import X

import x_connection

from x_session import _die_with_test, tool, wait_until

START_SECONDS = 30
SOCKET = "wayland-e2e"
KWIN = "org.kde.KWin"
# What KWin grants only to clients whose launcher entries ask for it, or to
# every client under this: the input injection interface.
OPEN_TO_TESTS = {"KWIN_WAYLAND_NO_PERMISSION_CHECKS": "1",
                 # What KWin's scripts print shows in its log only so.
                 "QT_LOGGING_RULES": "kwin_scripting.debug=true"}
DBUS_TIMEOUT_MS = 30000
# Windows open, close and change without animation, so that a screenshot
# that holds still shows what is there.
SETTINGS = {"kdeglobals": "[KDE]\nAnimationDurationFactor=0\n"}
# Plasma 6 names a window workspace.activeWindow, Plasma 5 activeClient.
ACTIVE_WINDOW_SCRIPT = """const window = workspace.activeWindow || workspace.activeClient;
print("{marker}", window ? String(window.internalId) : "none");
"""


def takes_client_icons():
    """Whether this KWin takes a window's icon from the client, through the
    toplevel-icon protocol: KWin 6 does, 5.27 does not."""
    version = subprocess.run(["dpkg-query", "--show", "--showformat=${Version}", "kwin-wayland"],
                             capture_output=True, text=True, check=True).stdout
    return int(re.match(r"(?:\d+:)?(\d+)\.", version).group(1)) >= 6


def _data_folder(home, desktop_entry, icons, installed):
    """A data folder with the game's launcher entry and icons, as the
    package installs them, or without them, as for a game run from its build
    folder: KWin finds the entry by the window's app id, and the icon by the
    entry."""
    data = os.path.join(home, "share")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(os.path.join(data, "applications"))
    app_id = os.path.basename(desktop_entry)[:-len(".desktop")]
    if not installed:
        return data, app_id
    shutil.copy(desktop_entry, os.path.join(data, "applications"))
    for png in glob.glob(os.path.join(icons, "icon-*.png")):
        size = re.search(r"icon-(\d+)\.png$", png).group(1)
        folder = os.path.join(data, "icons", "hicolor", f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        shutil.copy(png, os.path.join(folder, app_id + ".png"))
    return data, app_id


class KWinWayland:
    def __init__(self, x_session, fake_input, desktop_entry, icons, installed=True):
        self.x_session = x_session
        runtime = os.path.join(x_session.home, "kwin-runtime")
        shutil.rmtree(runtime, ignore_errors=True)
        os.makedirs(runtime, mode=0o700)
        data, self.app_id = _data_folder(x_session.home, desktop_entry, icons, installed)
        self.wayland = {"XDG_RUNTIME_DIR": runtime, "WAYLAND_DISPLAY": SOCKET,
                        "XDG_SESSION_TYPE": "wayland"}
        self.env = {**x_session.env, **self.wayland,
                    "XDG_DATA_DIRS": f"{data}:/usr/share"}
        for name, text in SETTINGS.items():
            os.makedirs(x_session.env["XDG_CONFIG_HOME"], exist_ok=True)
            with open(os.path.join(x_session.env["XDG_CONFIG_HOME"], name), "w",
                      encoding="utf-8") as out:
                out.write(text)
        # Debian gives kwin_wayland a file capability, which a machine that
        # cannot grant it (many containers) refuses to start the program
        # with; a copy has none, and the compositor needs none. KWin takes
        # its platform plugin only in a program of that name.
        kwin = os.path.join(x_session.home, "kwin_wayland")
        shutil.copy(tool("kwin_wayland"), kwin)
        width, height = x_session.screen_size
        kwin_env = {name: value for name, value in {**self.env, **OPEN_TO_TESTS}.items()
                    if name != "DISPLAY"}
        self.log = os.path.join(x_session.artefacts, "kwin_wayland.log")
        x_session.spawn([kwin, f"--x11-display={x_session.display}", f"--socket={SOCKET}",
                         f"--width={width}", f"--height={height}", "--no-lockscreen",
                         "--no-global-shortcuts", "--no-kactivities"], "kwin_wayland.log",
                        env=kwin_env)
        self.bus = Gio.DBusConnection.new_for_address_sync(
            x_session.env["DBUS_SESSION_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        wait_until(self._output_shown, START_SECONDS,
                   "KWin's output to cover the X screen")
        wait_until(self._answers, START_SECONDS, "KWin to answer over the session bus")
        self.scripts = itertools.count()
        # The device comes before any client, so that every client's seat
        # has a pointer and keyboard from the start.
        self.input = subprocess.Popen([fake_input], env=self.env, stdin=subprocess.PIPE,
                                      stdout=subprocess.PIPE, text=True,
                                      preexec_fn=_die_with_test)
        x_session.processes.append(self.input)
        if self.input.stdout.readline().strip() != "ready":
            raise AssertionError("KWin offers no input injection, see kwin_wayland.log")

    def _output_shown(self):
        """Whether KWin's output window stands over the whole X screen, so
        that the screen's pixels are the output's, point for point."""
        connection = x_connection.connect(self.x_session)
        try:
            for window in connection.screen().root.query_tree().children:
                geometry = window.get_geometry()
                if (window.get_attributes().map_state == X.IsViewable
                        and (geometry.x, geometry.y, geometry.width, geometry.height)
                        == (0, 0, *self.x_session.screen_size)):
                    return True
            return False
        finally:
            connection.close()

    def _answers(self):
        try:
            self._call("/KWin", "org.kde.KWin", "activeOutputName", None, "(s)")
            return True
        except GLib.Error:
            return False

    def _call(self, path, interface, method, arguments, reply_type):
        return self.bus.call_sync(KWIN, path, interface, method, arguments,
                                  GLib.VariantType(reply_type), Gio.DBusCallFlags.NONE,
                                  DBUS_TIMEOUT_MS, None).unpack()

    def screenshot(self, name=None):
        """KWin's whole output; saved as name.png when named."""
        return self.x_session.screenshot(name)

    def active_window(self):
        """KWin's identifier of the active window; None while none is. A
        script of its own tells it in KWin's log, under a marker of its own."""
        marker = f"active-window-{next(self.scripts)}"
        path = os.path.join(self.x_session.home, marker + ".js")
        with open(path, "w", encoding="utf-8") as out:
            out.write(ACTIVE_WINDOW_SCRIPT.format(marker=marker))
        (number,) = self._call("/Scripting", "org.kde.kwin.Scripting", "loadScript",
                               GLib.Variant("(ss)", (path, marker)), "(i)")
        try:
            self._run_script(number)
            answer = wait_until(lambda: self._printed(marker), START_SECONDS,
                                f"KWin's script {marker} to answer")
        finally:
            self._call("/Scripting", "org.kde.kwin.Scripting", "unloadScript",
                       GLib.Variant("(s)", (marker,)), "(b)")
            os.remove(path)
        return None if answer == "none" else answer

    def _run_script(self, number):
        # Plasma 6 keeps a loaded script under /Scripting, Plasma 5 at the
        # top of its objects.
        for path in (f"/Scripting/Script{number}", f"/{number}"):
            try:
                self._call(path, "org.kde.kwin.Script", "run", None, "()")
                return
            except GLib.Error as error:
                if not error.matches(Gio.dbus_error_quark(), Gio.DBusError.UNKNOWN_OBJECT):
                    raise
        raise AssertionError(f"KWin shows no script {number} over the session bus")

    def _printed(self, marker):
        """What the script of that marker printed, once it is in the log."""
        with open(self.log, encoding="utf-8", errors="replace") as log:
            for line in log:
                before, found, after = line.partition(marker + " ")
                if found:
                    return after.strip()
        return None

    def window_info(self, window):
        """What KWin knows of a window: caption, app id, frame and more."""
        return self._call("/KWin", "org.kde.KWin", "getWindowInfo",
                          GLib.Variant("(s)", (window,)), "(a{sv})")[0]

    def frame(self, window):
        """The window's frame as whole pixels (left, top, width, height)."""
        info = self.window_info(window)
        return tuple(round(info[key]) for key in ("x", "y", "width", "height"))

    def send(self, *steps):
        """Input steps of kwin_fake_input, each taken by KWin before the next."""
        for step in steps:
            self.input.stdin.write(" ".join(map(str, step)) + "\n")
            self.input.stdin.flush()
            if self.input.stdout.readline().strip() != "done":
                raise AssertionError(f"KWin did not take the input step {step}")

    def click(self, x, y):
        self.send(("move", x, y), ("click",))

    def game_env(self):
        """The environment that takes the game to this compositor, with the
        X display still named, and Qt left to choose the platform."""
        return {**self.wayland, "QT_QPA_PLATFORM": None}

    def start_window(self, program, log_name, *arguments):
        return self.x_session.spawn([program, *map(str, arguments)], log_name,
                                    env={**self.env, "QT_QPA_PLATFORM": "wayland"})
