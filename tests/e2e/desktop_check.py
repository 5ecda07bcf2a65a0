"""Observes how the game's windows behave under one desktop's window manager
and writes what it saw, behaviour by behaviour, as JSON:

    python3 desktop_check.py GAME DESKTOP OUTPUT.json

Each behaviour is one short phrase; a behaviour that could not be observed
says why, so that the table shows it instead of the run stopping."""

import json
import os
import sys
import time
import traceback

from PIL import ImageChops

from deals import AFTERNOON, DEALS
from game_facts import (ABOUT_OK_BUTTON, CARDS, GRID_HEIGHT, GRID_WIDTH, TITLE_PATTERN,
                        caption)
from gnome_settings import UBUNTU_LAYOUT, publish, x11_session_settings
from game_window import (OUTLINE, PARKING_SPOT, REACTION_SECONDS, GameWindow, button_steps,
                         measured_menu_height)
from mutter_nested import START_SECONDS, start_nested_mutter
from nested_display import NestedDisplay, NestedGameWindow
from placement import (centring_faults, drag_corner, frame_geometry, inside_screen,
                       title_bar_point)
from title_bar import ink, whole_caption_faults
from x_session import XSession, tool, wait_until, wait_until_steady
from x_windows import WindowManagerView

TITLE_TURNS = (0, 9, 10, 123)
# Two cards of different pictures, next to each other in the focus order: a
# turn of them and turning both back again leaves the board as it was, one
# turn on, and the focus where it was.
MISMATCH = (1, 7)
assert DEALS[AFTERNOON][MISMATCH[0] - 1] != DEALS[AFTERNOON][MISMATCH[1] - 1]
PROGRAM_NAME = "nukutama"
# How long a window manager may take over a request it will carry out.
WINDOW_MANAGER_SECONDS = 3
# How long a maximised window may take to be drawn whole: nested mutter
# draws its output in software, and on a busy machine it was seen to take
# longer than a reaction.
MAXIMISED_DRAWING_SECONDS = 60
# How long the reference caption may take to come out the same twice: every
# look waits for the title bar to stand still, with and without the caption.
REFERENCE_SECONDS = 60
# How far right of the main window's frame the About window is moved to see
# whether the main window takes clicks.
ABOUT_ASIDE = 16
CAPTION_SETTLE_SECONDS = 0.3
# How many looks in a row a title bar must come out the same in to count as
# drawn.
STEADY_LOOKS = 3
# How far a pointer's image may reach from its hot spot.
POINTER_REACH = 32
# GNOME's window manager with a GNOME session's title bar settings: GNOME's
# own boxes (None), or Ubuntu's.
GNOME_LAYOUTS = {"mutter": None, "mutter-ubuntu": UBUNTU_LAYOUT, "mutter-wayland": None}


def observed(row, behaviour, observe, session):
    try:
        row[behaviour] = observe()
    except Exception as fault:  # the table shows what went wrong
        traceback.print_exc()
        session.screenshot(f"fault-{behaviour.replace(' ', '-')}")
        row[behaviour] = f"not observed: {(str(fault) or repr(fault)).splitlines()[0][:80]}"


def title_bar_box(wm, identifier):
    x, y, width, _ = wm.client_geometry(identifier)
    left, right, top, _ = wm.frame_extents(identifier)
    return x - left, y - top, x + width + right, y


def steady_screenshot(session, box, shot=None):
    """A screenshot taken once the title bar has stopped changing: window
    managers redraw it in their own time, some fading windows in, and a busy
    machine may hold a redraw back past one look."""
    looks = [session.screenshot()]
    while True:
        time.sleep(CAPTION_SETTLE_SECONDS)
        looks = looks[-(STEADY_LOOKS - 1):] + [session.screenshot(shot)]
        crops = {tuple(look.image.crop(box).getdata()) for look in looks}
        if len(looks) == STEADY_LOOKS and len(crops) == 1:
            return looks[-1]


def caption_ink(session, wm, identifier, text, shot):
    """The ink of caption text in a window's title bar; the window's own
    caption is put back afterwards."""
    box = title_bar_box(wm, identifier)
    wm.set_caption(identifier, text)
    with_caption = steady_screenshot(session, box, shot)
    wm.set_caption(identifier, "")
    without_caption = steady_screenshot(session, box)
    wm.set_caption(identifier, text)
    return ink(with_caption, without_caption, box)


def framed_wide_window(wm):
    """A wide window with its frame round it. A window manager that has only
    just started may miss a window mapped in its first moments; another is
    made then."""
    for _ in range(3):
        reference = wm.wide_window(caption(0))
        try:
            wait_until(lambda: wm.prop(reference, "_NET_FRAME_EXTENTS"), WINDOW_MANAGER_SECONDS,
                       "the reference window's frame")
            return reference
        except AssertionError:
            wm.display.create_resource_object("window", int(reference)).destroy()
    raise AssertionError("the window manager put no frame round a window of its own")


def reference_inks(session, wm):
    """Measured before the game starts: some window managers tell windows of
    one caption apart by adding to it."""
    reference = framed_wide_window(wm)

    def settled_ink(turns):
        # The window may come on screen between the two screenshots of a
        # measurement, and a window manager may draw its background late,
        # so the ink counts once two measurements have come out the same.
        # A stray one (the frame remade while it was measured) then only
        # costs one more look, and each look takes seconds on a busy machine.
        seen = []

        def measured():
            try:
                ink = caption_ink(session, wm, reference, caption(turns), f"reference-{turns}")
            except AssertionError:
                # A window manager that is still starting (mutter) may put
                # the window into a new frame while it is measured.
                return None
            if not ink[0]:
                return None
            if ink in seen:
                return ink
            seen.append(ink)
            return None

        return wait_until(measured, REFERENCE_SECONDS,
                          f"the reference window's caption at {turns} turns to settle")

    inks = {turns: settled_ink(turns) for turns in TITLE_TURNS}
    wm.display.create_resource_object("window", int(reference)).destroy()
    wm.display.flush()
    return inks


def play_turns(window, turns):
    """Plays turns with the keyboard, from the focus on the first card of
    MISMATCH: keys are never taken for a double click, however fast."""
    if turns:
        window.press_keys(*["space", "Tab", "space", "shift+Tab"] * 2 * turns)


def observe_title(window, wm, references):
    played = 0
    cut = []
    for turns in TITLE_TURNS:
        play_turns(window, turns - played)
        played = turns
        window.wait_for_title(caption(turns))
        window.park_mouse()
        shown = caption_ink(window.session, wm, window.window, caption(turns), f"title-{turns}")
        faults = whole_caption_faults(shown, references[turns])
        if faults:
            print(f"at {turns} turns: {faults[0]}")
            cut.append(str(turns))
    if not cut:
        return "whole at " + ", ".join(map(str, TITLE_TURNS))
    return "cut at " + ", ".join(cut)


def grid_below_menu_bar(window, seen):
    """Whether the screen shows the grid of face-down cards filling the
    client area below a menu bar; measures the menu bar on the way."""
    image = window.screenshot("start")
    menu_height = measured_menu_height(window, image)
    if menu_height is None:  # not drawn yet: some window managers fade windows in
        return False
    window.menu_height = menu_height
    _, _, width, height = window.client_geometry()
    seen["size"] = f"{width} × {height}"
    seen["fits"] = ((width, height) == (GRID_WIDTH, GRID_HEIGHT + window.menu_height)
                    and not window.card_faults(image))
    return seen["fits"]


def last_look(looks_right, timeout):
    """Looks until looks_right(seen) holds or the wait is over; what the last
    look put into seen."""
    seen = {}
    try:
        wait_until(lambda: looks_right(seen), timeout, "")
    except AssertionError:
        pass
    return seen


def observe_client(window):
    # A client area the compositor shows before the game has drawn it (black,
    # or part drawn) gives no menu bar or a false one: what it shows counts
    # once it is the grid below a menu bar, or when the wait is over.
    seen = last_look(lambda seen: grid_below_menu_bar(window, seen), REACTION_SECONDS)
    if not seen:
        raise AssertionError(f"no cards on the screen after {REACTION_SECONDS} s")
    if not seen["fits"]:
        return f"{seen['size']}, not the grid and menu bar"
    return f"{seen['size']}: grid and menu bar"


def observe_frame(window, wm):
    frame = drag_corner(window)
    after = frame_geometry(window)
    if after[2:] != frame[2:]:
        return f"resizes to {after[2]} × {after[3]}"
    return "fixed, offers resizing" if "RESIZE" in wm.allowed_actions(window.window) else "fixed"


def double_click_title_bar(window):
    """What a player does to maximise a window, and to restore it."""
    window.send("mousemove", *title_bar_point(window), *button_steps(2))
    window.park_mouse()


def maximised(wm, window):
    return {"MAXIMIZED_HORZ", "MAXIMIZED_VERT"} <= wm.window_state(window.window)


def grid_on_background(window, seen):
    """Whether the maximised window shows the grid at its top left and
    nothing but background beside and below it."""
    image = window.screenshot("maximised")
    left, top, width, height = window.client_geometry()
    seen["backs"] = not window.card_faults(image)
    background = image.rgb(left + width - 1, top + window.menu_height)
    # A compositor may draw the pointer into the screen, over the window
    # when it covers the whole screen.
    beyond = {image.rgb(x, y) for x in range(left + GRID_WIDTH + 1, left + width, 7)
              for y in range(top + window.menu_height, top + height, 7)
              if max(abs(x - PARKING_SPOT[0]), abs(y - PARKING_SPOT[1])) > POINTER_REACH}
    seen["background"] = beyond == {background}
    return seen["backs"] and seen["background"]


def title_bar_redrawn(window, wm, before):
    """Whether the title bar that the window has now shows on the screen over
    most of what the screenshot before showed there."""
    box = title_bar_box(wm, window.window)
    difference = ImageChops.difference(window.screenshot().image.crop(box),
                                       before.image.crop(box)).convert("L")
    changed = sum(1 for value in difference.getdata() if value)
    return changed > difference.width * difference.height // 2


def observe_maximise(window, wm):
    """Maximises the window and restores it by double clicks on its title
    bar, as a player does."""
    if "MAXIMIZE_HORZ" not in wm.allowed_actions(window.window):
        return "not offered"
    restored = frame_geometry(window)
    before = window.screenshot()
    double_click_title_bar(window)
    try:
        wait_until(lambda: maximised(wm, window) and window.client_geometry()[2] > GRID_WIDTH,
                   WINDOW_MANAGER_SECONDS, "the window to maximise")
    except AssertionError:
        frame = frame_geometry(window)
        return (f"offered, not maximised: frame {frame[2]} × {frame[3]} at {frame[:2]}"
                if frame[2:] != restored[2:] else "offered, does nothing")
    # The window manager and the game draw the larger window in their own
    # time; what it shows counts once it is the grid on background, or when
    # the wait is over.
    seen = last_look(lambda seen: grid_on_background(window, seen), MAXIMISED_DRAWING_SECONDS)
    frame = frame_geometry(window)
    inside = inside_screen(frame)
    # A player double-clicks the title bar once it shows and stands still.
    # mutter 48 has the window maximised before it draws the frame at the new
    # size, and took no double click in the first 0.15 s after that.
    try:
        wait_until(lambda: title_bar_redrawn(window, wm, before), MAXIMISED_DRAWING_SECONDS, "")
        steady_screenshot(window.session, title_bar_box(wm, window.window))
    except AssertionError:
        pass
    double_click_title_bar(window)
    try:
        wait_until(lambda: not maximised(wm, window) and frame_geometry(window)[2:] == restored[2:]
                   and not centring_faults(frame_geometry(window)), WINDOW_MANAGER_SECONDS,
                   "the window to come back centred at its size")
    except AssertionError:
        pass
    window.screenshot("restored")
    faults = [] if inside else [f"frame {frame[2]} × {frame[3]} at {frame[:2]} past the screen"]
    if not seen["backs"] or not seen["background"]:
        faults.append("grid moves or the rest is not background")
    if maximised(wm, window):
        faults.append("stays maximised")
    elif frame_geometry(window)[2:] != restored[2:]:
        faults.append("restores to {} × {}".format(*frame_geometry(window)[2:]))
    else:
        faults += [f"restores with its {fault}" for fault in centring_faults(frame_geometry(window))]
    return "; ".join(faults) or "grid at top left; restores centred"


def observe_centring(window):
    return "; ".join(centring_faults(frame_geometry(window))) or "yes"


def observe_start(window):
    # The focused button alone has the black outline along its top edge.
    image = window.screenshot()
    left, top, _, _ = window.client_geometry()
    outlined = [card for card in range(1, CARDS + 1)
                if image.rgb(left + window.card_origin(card)[0] + 20,
                             top + window.card_origin(card)[1]) == OUTLINE]
    focus = "Bt1 focused" if outlined == [1] else f"outline on cards {outlined}"
    return f"{focus}, window active"


def observe_task_bar_name(window, wm):
    net = wm.prop(window.window, "_NET_WM_ICON_NAME").strip('"')
    old = wm.prop(window.window, "WM_ICON_NAME").strip('"')
    wm_class = wm.prop(window.window, "WM_CLASS")
    name = net if net == old else f"{net} / {old}"
    return f"{name} (class {wm_class.split(',')[0].strip()})"


TINT2_CONFIG = """panel_items = T
panel_position = bottom center horizontal
panel_size = 100% 30
task_text = 1
task_icon = 1
task_maximum_size = 300 30
"""


def panel_shot(session, box, shot=None):
    return list(steady_screenshot(session, box, shot).image.crop(box).getdata())


def observe_tint2(window, wm):
    """What a task bar (tint2) shows for the game: whether its entry changes
    when a turn changes the caption."""
    config = os.path.join(window.session.home, "tint2rc")
    with open(config, "w", encoding="utf-8") as out:
        out.write(TINT2_CONFIG)
    window.session.spawn([tool("tint2"), "-c", config], "tint2.log")
    panel = wait_until(lambda: window.run_xdotool("search", "--class", "tint2",
                                                  check=False).split(), REACTION_SECONDS,
                       "tint2's panel")[0]
    x, y, width, height = wm.client_geometry(panel)
    box = (x, y, x + width, y + height)
    shown = panel_shot(window.session, box, "tint2")
    turns = int(TITLE_PATTERN.fullmatch(window.title()).group(1))
    play_turns(window, 1)
    window.wait_for_title(caption(turns + 1))
    try:
        wait_until(lambda: panel_shot(window.session, box) != shown, REACTION_SECONDS,
                   "the task bar to change")
        follows_caption = True
    except AssertionError:
        follows_caption = False
    return "tint2 shows the caption" if follows_caption else "tint2 shows a fixed name"


def covers(window, about, point):
    """Whether the About window, frame included, stands over a screen point."""
    x, y, width, height = frame_geometry(window, about)
    return x <= point[0] < x + width and y <= point[1] < y + height


def observe_modality(window, about):
    """Whether two cards stay as they are when clicked while About is open.
    About opens over the whole main window, so it is moved aside first, as a
    player would drag it, until both cards are in sight: a click on About
    itself would show nothing."""
    main_x, main_y, main_width, _ = window.client_geometry()
    left, right, _, _ = window.frame_extents(about)
    window.run_xdotool("windowmove", about, main_x + main_width + left + right + ABOUT_ASIDE,
                       main_y)
    cards = [(main_x + x, main_y + y) for x, y in map(window.card_centre, MISMATCH)]
    try:
        wait_until(lambda: not any(covers(window, about, card) for card in cards),
                   WINDOW_MANAGER_SECONDS, "the About window to move aside")
    except AssertionError:
        return "modality not seen (About stays over the cards)"
    title = window.title()
    window.click_cards(*MISMATCH)
    time.sleep(CAPTION_SETTLE_SECONDS)
    return "modal" if window.about_window() and window.title() == title else "not modal"


def observe_about(window, wm):
    about = window.open_about()
    kind = ", ".join(sorted(atom.replace("_NET_WM_WINDOW_TYPE_", "").lower()
                            for atom in wm.atoms(about, "_NET_WM_WINDOW_TYPE")))
    actions = wm.allowed_actions(about)
    boxes = [box for box, action in (("minimise", "MINIMIZE"), ("maximise", "MAXIMIZE_HORZ"),
                                     ("resize", "RESIZE"), ("close", "CLOSE"))
             if action in actions]
    window.screenshot("about")
    modal = observe_modality(window, about)
    closers = []

    def click_ok():
        # The window is centred again once it is on screen, so the click
        # waits until it stands still.
        wait_until_steady(lambda: window.client_geometry(about), REACTION_SECONDS,
                          "the About window to stand still", interval=CAPTION_SETTLE_SECONDS)
        window.send(*window.click_steps(*ABOUT_OK_BUTTON, window=about))

    for closer, close in (("Esc", lambda: window.press_keys("Escape")),
                          ("O K", click_ok),
                          ("close box", lambda: wm.request_close(about))):
        about = window.about_window() or window.open_about()
        close()
        try:
            wait_until(lambda: not window.about_window(), REACTION_SECONDS, f"{closer} to close")
            closers.append(closer)
        except AssertionError:
            window.press_keys("Escape")
    return f"{kind}; {', '.join(boxes)}; {modal}; closes by {', '.join(closers)}"


def observe(program, desktop, session, input_session, window_kind):
    """The row for one desktop; input_session takes the faked input."""
    row = {}
    wm = WindowManagerView(session)
    input_session.run(tool("xdotool"), "mousemove", *map(str, PARKING_SPOT))
    references = reference_inks(session, wm)
    window = window_kind(session, session.start_game(program, AFTERNOON))
    observed(row, "client", lambda: observe_client(window), session)
    observed(row, "centred", lambda: observe_centring(window), session)
    observed(row, "start", lambda: observe_start(window), session)
    observed(row, "icon", lambda: ", ".join(f"{size} px" for size in
                                            wm.icon_sizes(window.window)), session)
    observed(row, "task bar", lambda: observe_task_bar_name(window, wm), session)
    observed(row, "title", lambda: observe_title(window, wm, references), session)
    # tint2 is the task bar that goes with openbox; the other desktops
    # bring their own, which need a whole desktop session.
    if desktop == "openbox":
        observed(row, "task bar shows", lambda: observe_tint2(window, wm), session)
    else:
        row["task bar shows"] = "its own desktop's, not run here"
    observed(row, "about", lambda: observe_about(window, wm), session)
    observed(row, "frame", lambda: observe_frame(window, wm), session)
    observed(row, "maximise", lambda: observe_maximise(window, wm), session)
    return row


def observe_x11(program, desktop):
    manager, settings = desktop, None
    if desktop in GNOME_LAYOUTS:
        manager = "mutter"
        settings = lambda session: x11_session_settings(session, GNOME_LAYOUTS[desktop])
    with XSession(os.getcwd(), manager, desktop_settings=settings) as session:
        return observe(program, desktop, session, session, GameWindow)


def observe_mutter_wayland(program, desktop):
    with XSession(os.getcwd(), None) as outer:
        display, authority, wayland = start_nested_mutter(outer, GNOME_LAYOUTS[desktop])
        # The game finds no title bars offered to Wayland clients, and goes
        # to the compositor's X server of its own accord.
        session = NestedDisplay(outer, display, authority, {**wayland, "QT_QPA_PLATFORM": None})
        wait_until(lambda: b"_NET_SUPPORTING_WM_CHECK(WINDOW)" in session.run(
            tool("xprop"), "-root", "_NET_SUPPORTING_WM_CHECK", check=False),
            START_SECONDS, "mutter to manage its X server's screen")
        publish(outer, session, GNOME_LAYOUTS[desktop])
        return observe(program, desktop, session, outer, NestedGameWindow)


NESTED = {"mutter-wayland": observe_mutter_wayland}


def main():
    program, desktop, output = sys.argv[1:4]
    started = time.monotonic()
    try:
        row = NESTED.get(desktop, observe_x11)(program, desktop)
    except Exception as fault:
        traceback.print_exc()
        row = {"failed": str(fault).splitlines()[0]}
    with open(output, "w", encoding="utf-8") as out:
        json.dump(row, out, ensure_ascii=False, indent=1)
    print(f"{desktop} observed in {time.monotonic() - started:.1f} s: {row}")


if __name__ == "__main__":
    main()
