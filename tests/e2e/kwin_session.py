"""KDE's compositor, kwin_wayland, on its virtual (headless) backend, started
in a bare X session (see x_session) whose X display stands for a Plasma
session's XWayland: the game sees both displays and chooses for itself.
KWin is asked over the session bus for screenshots and for what it knows of
a window, and takes input through its own input injection interface (its
headless backend has no devices). Everything started here ends with the X
session."""

import glob
import os
import re
import shutil
import subprocess

from gi.repository import Gio, GLib
from PIL import Image

from screen_image import ScreenImage
from x_session import _die_with_test, tool, wait_until

START_SECONDS = 30
OUTPUT_SIZE = (1024, 768)
SOCKET = "wayland-e2e"
KWIN = "org.kde.KWin"
SCREENSHOTS = ("/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2")
# What KWin grants only to clients whose launcher entries ask for it, or to
# every client under these: screenshots, and the input injection interface.
OPEN_TO_TESTS = {"KWIN_SCREENSHOT_NO_PERMISSION_CHECKS": "1",
                 "KWIN_WAYLAND_NO_PERMISSION_CHECKS": "1"}
DBUS_TIMEOUT_MS = 30000
# Windows open, close and change without animation, so that a screenshot
# that holds still shows what is there.
SETTINGS = {"kdeglobals": "[KDE]\nAnimationDurationFactor=0\n"}


def _data_folder(home, desktop_entry, icons):
    """A data folder with the game's launcher entry and icons, as the
    package installs them: KWin finds the entry by the window's app id, and
    the icon by the entry."""
    data = os.path.join(home, "share")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(os.path.join(data, "applications"))
    shutil.copy(desktop_entry, os.path.join(data, "applications"))
    app_id = os.path.basename(desktop_entry)[:-len(".desktop")]
    for png in glob.glob(os.path.join(icons, "icon-*.png")):
        size = re.search(r"icon-(\d+)\.png$", png).group(1)
        folder = os.path.join(data, "icons", "hicolor", f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        shutil.copy(png, os.path.join(folder, app_id + ".png"))
    return data, app_id


class NoScreenshots(Exception):
    """KWin composites without OpenGL here, and takes no screenshots: its
    virtual backend of Plasma 6 draws through OpenGL only on a GPU's render
    node, where Plasma 5's did so through Mesa's software renderer."""


class KWinWayland:
    def __init__(self, x_session, fake_input, desktop_entry, icons):
        self.x_session = x_session
        runtime = os.path.join(x_session.home, "kwin-runtime")
        shutil.rmtree(runtime, ignore_errors=True)
        os.makedirs(runtime, mode=0o700)
        data, self.app_id = _data_folder(x_session.home, desktop_entry, icons)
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
        # with; a copy has none, and the headless compositor needs none.
        kwin = os.path.join(x_session.home, "kwin_wayland")
        shutil.copy(tool("kwin_wayland"), kwin)
        width, height = OUTPUT_SIZE
        kwin_env = {name: value for name, value in {**self.env, **OPEN_TO_TESTS}.items()
                    if name != "DISPLAY"}
        x_session.spawn([kwin, "--virtual", f"--socket={SOCKET}", f"--width={width}",
                         f"--height={height}", "--no-lockscreen", "--no-global-shortcuts",
                         "--no-kactivities"], "kwin_wayland.log", env=kwin_env)
        self.bus = Gio.DBusConnection.new_for_address_sync(
            x_session.env["DBUS_SESSION_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        supported = wait_until(self._screenshots_supported, START_SECONDS,
                               "KWin to answer over the session bus")
        if supported == "no":
            raise NoScreenshots()
        wait_until(self._answers_screenshots, START_SECONDS, "KWin to take screenshots")
        # The device comes before any client, so that every client's seat
        # has a pointer and keyboard from the start.
        self.input = subprocess.Popen([fake_input], env=self.env, stdin=subprocess.PIPE,
                                      stdout=subprocess.PIPE, text=True,
                                      preexec_fn=_die_with_test)
        x_session.processes.append(self.input)
        if self.input.stdout.readline().strip() != "ready":
            raise AssertionError("KWin offers no input injection, see kwin_wayland.log")

    def _screenshots_supported(self):
        """"yes" or "no" once KWin can tell; its screenshots need OpenGL
        compositing."""
        try:
            reply = self.bus.call_sync(KWIN, "/Effects", "org.kde.kwin.Effects",
                                       "isEffectSupported", GLib.Variant("(s)", ("screenshot",)),
                                       GLib.VariantType("(b)"), Gio.DBusCallFlags.NONE,
                                       DBUS_TIMEOUT_MS, None)
        except GLib.Error:
            return None
        return "yes" if reply.unpack()[0] else "no"

    def _answers_screenshots(self):
        try:
            self.capture("CaptureWorkspace")
            return True
        except GLib.Error:
            return False

    def capture(self, method, *arguments):
        """A screenshot of KWin's ScreenShot2 interface, without the pointer:
        the image and what KWin tells of it."""
        read_end, write_end = os.pipe()
        fds = Gio.UnixFDList.new()
        handle = fds.append(write_end)
        os.close(write_end)
        options = {"include-cursor": GLib.Variant("b", False),
                   "native-resolution": GLib.Variant("b", True)}
        signature = "(" + "s" * len(arguments) + "a{sv}h)"
        try:
            reply, _ = self.bus.call_with_unix_fd_list_sync(
                KWIN, *SCREENSHOTS, method, GLib.Variant(signature, (*arguments, options, handle)),
                GLib.VariantType("(a{sv})"), Gio.DBusCallFlags.NONE, DBUS_TIMEOUT_MS, fds, None)
        except GLib.Error:
            os.close(read_end)
            raise
        del fds
        (facts,) = reply.unpack()
        # KWin writes the pixels from a thread of its own once it has replied.
        with os.fdopen(read_end, "rb") as pixels:
            data = pixels.read()
        image = Image.frombuffer("RGBA", (facts["width"], facts["height"]), data, "raw", "BGRA",
                                 facts["stride"], 1)
        return image.convert("RGB"), facts

    def screenshot(self, name=None):
        """The whole workspace, in its own pixels; saved as name.png when named."""
        image = ScreenImage(self.capture("CaptureWorkspace")[0])
        if name:
            image.save_png(os.path.join(self.x_session.artefacts, name + ".png"))
        return image

    def active_window(self):
        """KWin's identifier of the active window; None while none is."""
        try:
            return self.capture("CaptureActiveWindow")[1].get("windowId")
        except GLib.Error:
            return None

    def window_info(self, window):
        """What KWin knows of a window: caption, app id, frame and more."""
        reply = self.bus.call_sync(KWIN, "/KWin", "org.kde.KWin", "getWindowInfo",
                                   GLib.Variant("(s)", (window,)), GLib.VariantType("(a{sv})"),
                                   Gio.DBusCallFlags.NONE, DBUS_TIMEOUT_MS, None)
        return reply.unpack()[0]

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
