"""Weston inside a private X display (see x_session), the game as its native
Wayland client. Weston shows its output in an X window and takes that
window's X input as its seat's, so the test plays as on X11; screenshots
come from Weston itself. Everything started here ends with the X session."""

import os
import subprocess

from PIL import Image

from x_session import tool, wait_until

# A background no picture of the game holds, and no panel.
BACKGROUND = (0x33, 0x66, 0x99)
WESTON_CONFIG = """\
[core]
idle-time=0
[shell]
background-color=0xff{:02x}{:02x}{:02x}
panel-position=none
""".format(*BACKGROUND)
START_SECONDS = 20


class NestedWeston:
    def __init__(self, x_session, output_size, scale):
        self.x_session = x_session
        self.output_size = output_size
        self.scale = scale
        self.parked_left = False
        runtime = os.path.join(x_session.home, "wayland")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        self.env = {**x_session.env, "XDG_RUNTIME_DIR": runtime, "WAYLAND_DISPLAY": "wayland-e2e"}
        config = os.path.join(runtime, "weston.ini")
        with open(config, "w") as out:
            out.write(WESTON_CONFIG)
        width, height = output_size
        # --debug lets weston-screenshooter ask for the output's pixels.
        x_session.spawn([tool("weston"), "--backend=x11-backend.so", "--socket=wayland-e2e",
                          f"--config={config}", "--use-pixman", f"--width={width}",
                          f"--height={height}", f"--scale={scale}", "--debug"],
                         "weston.log", env=self.env)
        wait_until(lambda: os.path.exists(os.path.join(runtime, "wayland-e2e")), START_SECONDS,
                   "Weston to take its socket")
        self.window = wait_until(lambda: x_session.run(
            tool("xdotool"), "search", "--class", "Weston Compositor",
            check=False).split(), START_SECONDS, "Weston's output window")[0].decode()
        # Now and then Weston leaves its window unmapped, and X input then
        # never reaches it; and Weston takes pointer input only after the
        # pointer has come into its window, so it is brought in from outside.
        x_session.run(tool("xdotool"), "windowmap", "--sync", self.window)
        self.send("mousemove", "--sync", 0, 0)
        self.park_pointer()
        self.shots = os.path.join(runtime, "shots")
        os.makedirs(self.shots, exist_ok=True)
        # A window that comes before the shell is up loses the keyboard focus
        # to the shell's own surfaces once they come; the background is the
        # shell's first.
        wait_until(lambda: self.screenshot("background").getpixel((0, 0)) == BACKGROUND,
                   START_SECONDS, "Weston's shell to draw its background")

    def start_game(self, program, utc_time, env=None):
        """As XSession.start_game, as a client of this compositor."""
        wayland = {name: self.env[name] for name in ("XDG_RUNTIME_DIR", "WAYLAND_DISPLAY")}
        return self.x_session.start_game(
            program, utc_time, {**wayland, "QT_QPA_PLATFORM": "wayland", **(env or {})})

    def send(self, *steps):
        """xdotool steps; points are pixels of the output."""
        self.x_session.run(tool("xdotool"), *map(str, steps))

    def click(self, x, y):
        self.send("mousemove", "--window", self.window, x, y, "click", "1")

    def park_pointer(self):
        """Moves Weston's pointer, which its screenshots show, into the
        output's bottom-right corner, where it covers nothing of the game."""
        width, height = (size * self.scale for size in self.output_size)
        # A move onto where the X pointer already is tells Weston nothing,
        # and its window may have come under the pointer since: every call
        # moves it a pixel.
        self.parked_left = not self.parked_left
        self.send("mousemove", "--window", self.window, width - 1 - self.parked_left, height - 1)

    def screenshot(self, name):
        """The whole output in its own pixels, saved as name.png."""
        for old in os.listdir(self.shots):
            os.remove(os.path.join(self.shots, old))
        # It writes its picture into the folder it runs in.
        subprocess.run([tool("weston-screenshooter")], env=self.env, cwd=self.shots, check=True,
                       capture_output=True, timeout=30)
        (shot,) = os.listdir(self.shots)
        image = Image.open(os.path.join(self.shots, shot)).convert("RGB")
        image.save(os.path.join(self.x_session.artefacts, name + ".png"))
        return image
