"""A private X display for one test: Xvfb, a window manager (openbox unless
told otherwise), a session bus where the window manager or the test asks for
one, the accessibility bus where the test does, and the game, all started
here, all ended here by their PIDs, even when the test fails or is killed."""

import ctypes
import os
import secrets
import shutil
import signal
import socket
import struct
import subprocess
import sys
import sysconfig
import time

from gi.repository import GLib
from Xlib import X
from Xlib.protocol import event

import x_connection
from accessible_cards import accessibility_bus
from screen_image import ScreenImage

SCREEN_WIDTH = 1024
SCREEN_HEIGHT = 768

# The library of this machine's own architecture, where the distribution
# puts it: under the multiarch triplet that the interpreter was built for.
FAKETIME_LIBRARY = os.path.join("/usr/lib", sysconfig.get_config_var("MULTIARCH") or "",
                                "faketime", "libfaketime.so.1")
# Nine hours east of UTC, written so that it needs no time zone database: the
# deal has to come out the same whatever the local zone is.
FAR_EAST_ZONE = "JST-9"
FAR_EAST_OFFSET_HOURS = 9
ACCESSIBILITY_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

# libfaketime shares the stopped clock with the game's own children through
# POSIX shared memory named after the game's PID, and removes it only when
# the game ends by returning from main or calling exit; a game ended by a
# signal leaves it behind.
SHARED_MEMORY = "/dev/shm"


def fake_clock_leftovers(pid):
    """The files libfaketime made for process pid that are still there."""
    names = (f"faketime_shm_{pid}", f"sem.faketime_sem_{pid}")
    return [path for path in (os.path.join(SHARED_MEMORY, name) for name in names)
            if os.path.exists(path)]


_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def tool(name):
    """The Debian build of a tool, not whatever comes first on PATH."""
    path = shutil.which(name, path="/usr/bin:/bin")
    if path is None:
        sys.exit(f"{name} is missing: install the packages in scripts/packages/e2e.txt")
    return path


def _die_with_test():
    # A test killed by its time limit cannot run its clean-up; the kernel
    # then ends what it started.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


def _end_on_signal(signum, _frame):
    raise SystemExit(128 + signum)


def wait_until(condition, timeout, what, interval=0.02):
    """Polls condition until it returns something true; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


def wait_until_steady(measure, timeout, what, interval=0.02):
    """Polls measure() until it gives the same value twice in a row; a value
    of None (nothing to see yet) starts the count again."""
    last = []

    def steady():
        value = measure()
        same = value is not None and last == [value]
        last[:] = [value]
        return value if same else None

    return wait_until(steady, timeout, what, interval)


def _write_any_display_cookie(path):
    """An Xauthority file whose one cookie fits any display number of this
    machine, so it can be written before Xvfb has chosen its display."""
    def field(data):
        return struct.pack(">H", len(data)) + data

    family_local = 256
    cookie = secrets.token_bytes(16)
    with open(path, "wb") as out:
        # An empty display number matches every display.
        out.write(struct.pack(">H", family_local) + field(socket.gethostname().encode())
                  + field(b"") + field(b"MIT-MAGIC-COOKIE-1") + field(cookie))
    os.chmod(path, 0o600)


def withdraw(connection, window):
    """Takes a window away as a client must: unmapped, with the synthetic
    UnmapNotify that tells the manager even when the window was not mapped
    yet."""
    root = connection.screen().root
    window.unmap()
    root.send_event(event.UnmapNotify(window=window, event=root, from_configure=False),
                    event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    connection.flush()


class WindowManager:
    def __init__(self, name, argv, wants_bus=False, env=None):
        self.name = name
        self.argv = argv
        self.wants_bus = wants_bus
        self.env = env or {}


# Each desktop's window manager as its desktop starts it, with its own
# default theme; compositing stays off where it can, so that screenshots of
# the root window show what is on the screen.
WINDOW_MANAGERS = {
    "openbox": WindowManager("openbox", ["openbox", "--sm-disable"]),
    "xfwm4": WindowManager("xfwm4", ["xfwm4", "--compositor=off", "--sm-client-disable"],
                           wants_bus=True),
    "mutter": WindowManager("mutter", ["mutter", "--x11", "--replace", "--sm-disable"],
                            wants_bus=True),
    "kwin": WindowManager("kwin_x11", ["kwin_x11", "--replace"], wants_bus=True,
                          env={"KWIN_COMPOSE": "N", "QT_QPA_PLATFORM": "xcb"}),
}


class XDisplay:
    """An X server as its clients reach it: the display's name, the
    environment that takes a client there, and the accessibility bus where
    the display has one."""

    def __init__(self, display=None, env=None):
        self.display = display
        self.env = env
        self.accessibility_bus = None

    def run(self, *argv, check=True, input=None):
        """Runs an X client to its end and returns its standard output."""
        result = subprocess.run(argv, env=self.env, input=input, capture_output=True,
                                timeout=30)
        if check and result.returncode != 0:
            raise AssertionError(f"{' '.join(argv[:3])}... failed: {result.stderr.decode()}")
        return result.stdout


class XSession(XDisplay):
    """Use as a context manager; everything it started is gone afterwards."""

    def __init__(self, artefacts, window_manager="openbox",
                 screen_size=(SCREEN_WIDTH, SCREEN_HEIGHT), desktop_settings=None,
                 screen_depth=24, accessible=False):
        """desktop_settings(session), where given, hands out the desktop's
        settings before the window manager starts and returns what the
        manager's environment takes from them. An accessible session has the
        accessibility bus, as a desktop with a screen reader switched on."""
        super().__init__()
        self.accessible = accessible
        self.desktop_settings = desktop_settings
        self.screen_size = screen_size
        self.screen_depth = screen_depth
        # None: a bare display with a session bus, for a nested compositor
        # that covers it all. A WindowManager of the test's own goes as it is.
        if isinstance(window_manager, str):
            window_manager = WINDOW_MANAGERS[window_manager]
        self.window_manager = window_manager
        self.artefacts = os.path.abspath(artefacts)
        os.makedirs(self.artefacts, exist_ok=True)
        # Screenshots of an earlier run would pass for this run's.
        for name in os.listdir(self.artefacts):
            if name.endswith(".png"):
                os.remove(os.path.join(self.artefacts, name))
        self.home = os.path.join(self.artefacts, "home")
        os.makedirs(self.home, mode=0o700, exist_ok=True)
        self.processes = []
        self.fake_clocks = []
        # What games that had ended on their own left of their stopped
        # clocks, removed all the same.
        self.clocks_left_behind = []

    def __enter__(self):
        for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(signum, _end_on_signal)
        try:
            self._start_server()
            if not self.window_manager or self.window_manager.wants_bus or self.accessible:
                self._start_session_bus()
            if self.accessible:
                self._start_accessibility_bus()
            if self.window_manager:
                self._start_window_manager()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *_):
        self.close()

    def spawn(self, argv, log_name, env=None, **kwargs):
        log = open(os.path.join(self.artefacts, log_name), "wb")
        process = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=log,
                                   stderr=subprocess.STDOUT, env=env or self.env,
                                   preexec_fn=_die_with_test, **kwargs)
        log.close()
        self.processes.append(process)
        return process

    def _start_server(self):
        authority = os.path.join(self.home, "Xauthority")
        _write_any_display_cookie(authority)
        read_end, write_end = os.pipe()
        # -displayfd lets the server take the first free display itself and
        # tell us which one once it accepts connections.
        server = self.spawn(
            [tool("Xvfb"), "-displayfd", str(write_end), "-auth", authority,
             "-screen", "0", "{}x{}x{}".format(*self.screen_size, self.screen_depth),
             "-nolisten", "tcp", "-noreset"],
            "xvfb.log", env=dict(os.environ), pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as announcement:
            number = announcement.readline().strip()
        if not number.isdigit():
            raise AssertionError(f"Xvfb did not start (exit {server.poll()}), see xvfb.log")
        self.display = ":" + number
        self.env = {
            "PATH": "/usr/bin:/bin",
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
            "XDG_RUNTIME_DIR": self.home,
            # The locale of the whole desktop: C.UTF-8, or the one a run
            # names in E2E_LANG (ja_JP.UTF-8, as most players have it), found
            # through LOCPATH where the test made it.
            "LANG": os.environ.get("E2E_LANG", "C.UTF-8"),
            "DISPLAY": self.display,
            "XAUTHORITY": authority,
        }
        # The locales the test made, and the modules the build wrote for the
        # managers written in Python.
        for name in ("LOCPATH", "PYTHONPATH"):
            if name in os.environ:
                self.env[name] = os.environ[name]

    def _start_session_bus(self):
        read_end, write_end = os.pipe()
        self.spawn([tool("dbus-daemon"), "--session", "--nofork", "--nopidfile",
                     f"--address=unix:path={self.home}/bus", f"--print-address={write_end}"],
                    "dbus.log", pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as announcement:
            address = announcement.readline().strip()
        if not address:
            raise AssertionError("the session bus did not start, see dbus.log")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_accessibility_bus(self):
        if not os.path.exists(ACCESSIBILITY_BUS_LAUNCHER):
            sys.exit("the accessibility bus is missing: install the packages in "
                     "scripts/packages/packaging.txt")
        self.spawn([ACCESSIBILITY_BUS_LAUNCHER, "--launch-immediately", "--a11y=1"], "at-spi.log")

        def connected():
            try:
                return accessibility_bus(self.env["DBUS_SESSION_BUS_ADDRESS"])
            except GLib.Error:
                return None

        self.accessibility_bus = wait_until(connected, 20, "the accessibility bus")

    def _start_window_manager(self):
        manager = self.window_manager
        settings = self.desktop_settings(self) if self.desktop_settings else {}
        self.spawn([tool(manager.argv[0]), *manager.argv[1:]], f"{manager.name}.log",
                    env={**self.env, **manager.env, **settings})
        wait_until(lambda: b"_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.run(
            tool("xprop"), "-root", "_NET_SUPPORTING_WM_CHECK", check=False),
            20, f"{manager.name} to manage the screen")
        self._wait_for_managed_window(manager.name)

    def _wait_for_managed_window(self, manager_name):
        """A window manager names itself on the root before it has finished
        starting, and a window mapped in between may never be managed: a
        probe window is mapped, again for as long as it stays unmanaged,
        until the manager gives it its WM_STATE and maps it. It is then
        withdrawn, as a client takes a window away, and destroyed once the
        manager has let it go: kwin, given a window destroyed while it was
        still taking it in, went on drawing its frame and drew no other
        window."""
        connection = x_connection.connect(self)
        try:
            screen = connection.screen()
            probe = screen.root.create_window(0, 0, 16, 16, 0, screen.root_depth)
            wm_state = connection.intern_atom("WM_STATE")

            def state():
                """Normal (1) or iconic (3) while managed; withdrawn (0) or
                none at all otherwise."""
                found = probe.get_full_property(wm_state, 0)
                return found.value[0] if found else 0

            def managed():
                if not state():
                    probe.map()
                    connection.flush()
                    return False
                # Mapped by the manager too: until then it may still be
                # taking the window in.
                return probe.get_attributes().map_state == X.IsViewable

            wait_until(managed, 20, f"{manager_name} to manage a new window")
            withdraw(connection, probe)
            wait_until(lambda: not state(), 20, f"{manager_name} to let a withdrawn window go")
            probe.destroy()
            connection.sync()
        finally:
            connection.close()

    def load_resources(self, text):
        """Merges X resources (such as Xft.dpi) for clients started later."""
        self.run(tool("xrdb"), "-merge", "-nocpp", input=text.encode())

    def start_game(self, program, utc_time, env=None):
        """Starts the game with its wall clock stopped at utc_time
        ("HH:MM:SS.mmm", UTC) while the local zone is nine hours ahead, with
        env added to its environment (a value of None takes a variable out)."""
        hours, rest = utc_time.split(":", 1)
        local_hours = (int(hours) + FAR_EAST_OFFSET_HOURS) % 24
        extra_env = env
        env = dict(self.env)
        env.update({
            "LD_PRELOAD": FAKETIME_LIBRARY,
            # Read in the local zone; a fourth fraction digit keeps the
            # library's float parsing from landing a millisecond early.
            "FAKETIME": f"2026-12-18 {local_hours:02d}:{rest}1",
            # Qt's timers run on the monotonic clock, which must keep going.
            "FAKETIME_DONT_FAKE_MONOTONIC": "1",
            # Keeps fontconfig from taking its caches for stale.
            "NO_FAKE_STAT": "1",
            "TZ": FAR_EAST_ZONE,
            "QT_QPA_PLATFORM": "xcb",
            **(extra_env or {}),
        })
        env = {name: value for name, value in env.items() if value is not None}
        if not os.path.exists(FAKETIME_LIBRARY):
            sys.exit("libfaketime is missing: install the packages in scripts/packages/e2e.txt")
        game = self.spawn([os.path.abspath(program)], "game.log", env=env)
        self.fake_clocks.append(game.pid)
        return game

    def screenshot(self, name=None):
        """The whole screen; saved as a PNG in the test's folder when named."""
        image = ScreenImage(x_connection.grab_screen(self))
        if name:
            image.save_png(os.path.join(self.artefacts, name + ".png"))
        return image

    def close(self):
        ended_before = {process.pid for process in self.processes if process.poll() is not None}
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.processes.clear()
        for pid in self.fake_clocks:
            for path in fake_clock_leftovers(pid):
                if pid in ended_before:
                    self.clocks_left_behind.append(path)
                os.remove(path)
        self.fake_clocks.clear()
