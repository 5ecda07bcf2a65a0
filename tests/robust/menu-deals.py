#!/usr/bin/python3
"""Plays game after game through the menu, as a player would: on an Xvfb of
its own with openbox, one turn (two cards) and then File, New game, with
real input from the X server's test extension. It waits for what each step
shows (the title, the menu's window), never for a fixed time, and notes the
program's resident size as it goes; at the end it picks File's second
command, which quits. A measurement, not a test.

Usage: menu-deals.py [--kill] GAMES EVERY ARTEFACTS PROGRAM [ARGUMENT...]
    --kill ends the window's process with SIGKILL instead, so that a heap
    profiler around it reports all that is still allocated at that point;
    notes VmRSS every EVERY games into ARTEFACTS/resident.txt; PROGRAM may
    be a wrapper such as heaptrack that starts the window's process itself.
    PYTHONPATH names the end-to-end tests' modules in the build folder
    (build/ci/tests/e2e/modules)."""

import os
import re
import signal
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from Xlib import X  # noqa: E402
from Xlib.ext import xtest  # noqa: E402

import x_connection  # noqa: E402
from x_session import XSession, wait_until  # noqa: E402

# The game's title and the bare window's both end with the turn count.
TURNS_IN_TITLE = re.compile(r"\( ([0-9]+)(?: 回)? \)$")
STARTUP_SECONDS = 30
REACTION_SECONDS = 15
CLICK_GAP_MS = 10
CARD_PITCH = 40
GRID_ROWS = 4


class Player:
    def __init__(self, session):
        self.connection = x_connection.connect(session)
        self.root = self.connection.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.atoms = {name: self.connection.intern_atom(name)
                      for name in ("_NET_ACTIVE_WINDOW", "_NET_CLIENT_LIST", "_NET_WM_NAME", "_NET_WM_PID",
                                   "UTF8_STRING")}
        self.window = wait_until(self._main_window, STARTUP_SECONDS, "the program's window")
        self.window.change_attributes(event_mask=X.PropertyChangeMask)
        self.pid = self.window.get_full_property(self.atoms["_NET_WM_PID"],
                                                 X.AnyPropertyType).value[0]
        wait_until(lambda: self.turns() == 0, STARTUP_SECONDS, "the first deal")
        # A click that comes before the window has the focus may be lost.
        wait_until(self._has_focus, STARTUP_SECONDS, "the window to take the focus")
        origin = self.window.translate_coords(self.root, 0, 0)
        self.left, self.top = -origin.x, -origin.y
        height = self.window.get_geometry().height
        self.menu_height = height - CARD_PITCH * GRID_ROWS

    def _main_window(self):
        clients = self.root.get_full_property(self.atoms["_NET_CLIENT_LIST"], X.AnyPropertyType)
        for window_id in clients.value if clients else []:
            window = self.connection.create_resource_object("window", window_id)
            if self._title(window) is not None:
                return window
        return None

    def _has_focus(self):
        active = self.root.get_full_property(self.atoms["_NET_ACTIVE_WINDOW"],
                                             X.AnyPropertyType)
        return bool(active) and active.value[0] == self.window.id

    def _title(self, window):
        name = window.get_full_property(self.atoms["_NET_WM_NAME"], self.atoms["UTF8_STRING"])
        if not name:
            return None
        text = name.value.decode() if isinstance(name.value, bytes) else name.value
        found = TURNS_IN_TITLE.search(text)
        return int(found.group(1)) if found else None

    def turns(self):
        return self._title(self.window)

    def click(self, x, y):
        # Faked motion is queued with the buttons, so the click lands here.
        # Qt drops a click that comes in the same millisecond as the one
        # before; the server holds this one back by a hand's quickest gap.
        xtest.fake_input(self.connection, X.MotionNotify, x=x, y=y, time=CLICK_GAP_MS)
        xtest.fake_input(self.connection, X.ButtonPress, 1)
        xtest.fake_input(self.connection, X.ButtonRelease, 1)
        self.connection.flush()

    def click_card(self, card):
        row, column = divmod(card - 1, 6)
        self.click(self.left + CARD_PITCH * column + CARD_PITCH // 2,
                   self.top + self.menu_height + CARD_PITCH * row + CARD_PITCH // 2)

    def next_event(self, wanted, what):
        deadline = time.monotonic() + REACTION_SECONDS
        while True:
            while self.connection.pending_events():
                found = wanted(self.connection.next_event())
                if found:
                    return found
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {what}")
            time.sleep(0.0005)

    def wait_for_turns(self, turns):
        self.next_event(lambda event: event.type == X.PropertyNotify
                        and event.atom == self.atoms["_NET_WM_NAME"]
                        and self.turns() == turns, f"the title to count {turns} turns")

    def choose_from_file_menu(self, item, items):
        """Opens File, the first title on the menu bar, and clicks its item."""
        self.click(self.left + 15, self.top + self.menu_height // 2)
        menu = self.next_event(lambda event: event.type == X.MapNotify
                               and event.override and event.window, "the File menu")
        geometry = menu.get_geometry()
        self.click(geometry.x + geometry.width // 2,
                   geometry.y + geometry.height * (2 * item + 1) // (2 * items))
        return menu

    def play_one_game(self):
        self.click_card(1)
        self.click_card(2)
        self.wait_for_turns(1)
        menu = self.choose_from_file_menu(0, 2)
        # The menu closes and the new deal shows, in either order.
        awaited = {"menu open", "old deal"}

        def done(event):
            if event.type == X.UnmapNotify and event.window == menu:
                awaited.discard("menu open")
            elif event.type == X.PropertyNotify and self.turns() == 0:
                awaited.discard("old deal")
            return not awaited

        self.next_event(done, "the File menu to close on a new deal")

    def resident_kib(self):
        with open(f"/proc/{self.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return -1


def main():
    arguments = sys.argv[1:]
    kill = arguments[:1] == ["--kill"]
    arguments = arguments[1:] if kill else arguments
    if len(arguments) < 4:
        sys.exit(__doc__)
    games, every = int(arguments[0]), int(arguments[1])
    artefacts, program = arguments[2], arguments[3:]
    with XSession(artefacts, "openbox") as session:
        process = session.spawn(program, "program.log",
                                env={**session.env, "QT_QPA_PLATFORM": "xcb"})
        player = Player(session)
        started = time.monotonic()
        with open(os.path.join(artefacts, "resident.txt"), "w") as notes:
            for game in range(1, games + 1):
                try:
                    player.play_one_game()
                except AssertionError:
                    session.screenshot(f"game-{game}")
                    raise
                if game % every == 0:
                    notes.write(f"{game} {player.resident_kib()}\n")
                    notes.flush()
        seconds = time.monotonic() - started
        print(f"{games} games in {seconds:.1f} s, {games / seconds:.1f} a second")
        if kill:
            os.kill(player.pid, signal.SIGKILL)
        else:
            player.choose_from_file_menu(1, 2)
        process.wait(timeout=600)
        print(f"the program ended with status {process.returncode}")


if __name__ == "__main__":
    main()
