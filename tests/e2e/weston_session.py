"""A private Wayland compositor for one test: a headless Weston drawing in
memory, with the game as a native Wayland client; everything started here is
ended here by its PID."""

import os
import subprocess

from PIL import Image

from x_session import tool, wait_until, _die_with_test

# A background no picture of the game holds, and no panel.
WESTON_CONFIG = """\
[core]
idle-time=0
[shell]
background-color=0xff336699
panel-position=none
"""
START_SECONDS = 20


class WestonSession:
    def __init__(self, artefacts, screen_size, scale):
        self.artefacts = os.path.abspath(artefacts)
        self.runtime = os.path.join(self.artefacts, "wayland-runtime")
        os.makedirs(self.runtime, mode=0o700, exist_ok=True)
        os.chmod(self.runtime, 0o700)
        self.screen_size = screen_size
        self.scale = scale
        self.socket = f"nukutama-e2e-{os.getpid()}"
        self.processes = []
        self.env = {
            "PATH": "/usr/bin:/bin",
            "HOME": self.runtime,
            "XDG_RUNTIME_DIR": self.runtime,
            "LANG": "C.UTF-8",
            "WAYLAND_DISPLAY": self.socket,
        }

    def __enter__(self):
        try:
            self._start_compositor()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *_):
        self.close()

    def _spawn(self, argv, log_name, env):
        with open(os.path.join(self.artefacts, log_name), "wb") as log:
            process = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=log,
                                       stderr=subprocess.STDOUT, env=env,
                                       preexec_fn=_die_with_test)
        self.processes.append(process)
        return process

    def _start_compositor(self):
        config = os.path.join(self.runtime, "weston.ini")
        with open(config, "w") as out:
            out.write(WESTON_CONFIG)
        width, height = self.screen_size
        # --debug lets weston-screenshooter ask for the output's pixels; the
        # pixman renderer gives them.
        self._spawn([tool("weston"), "--backend=headless-backend.so", f"--socket={self.socket}",
                     f"--config={config}", "--use-pixman", f"--width={width}",
                     f"--height={height}", f"--scale={self.scale}", "--debug"],
                    "weston.log", self.env)
        wait_until(lambda: os.path.exists(os.path.join(self.runtime, self.socket)),
                   START_SECONDS, "Weston to take its socket")

    def start_game(self, program, env=None):
        return self._spawn([os.path.abspath(program)], "game.log",
                           {**self.env, "QT_QPA_PLATFORM": "wayland", **(env or {})})

    def screenshot(self, name):
        """The whole output in its own pixels, saved as name.png."""
        folder = os.path.join(self.runtime, "shots")
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            os.remove(os.path.join(folder, old))
        # It writes its picture into the folder it runs in.
        subprocess.run([tool("weston-screenshooter")], env=self.env, cwd=folder, check=True,
                       capture_output=True, timeout=30)
        (shot,) = os.listdir(folder)
        image = Image.open(os.path.join(folder, shot)).convert("RGB")
        image.save(os.path.join(self.artefacts, name + ".png"))
        return image

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.processes.clear()
