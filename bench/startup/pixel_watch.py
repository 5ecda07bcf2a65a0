#!/usr/bin/python3
"""Times one program's start by the pixels on screen, polled.

    pixel_watch.py [-t SECONDS] [-s MILLISECONDS] PROGRAM [ARGS...]

A check of startup_watch by other means: it listens for no events, but asks
the window manager's client list for the program's window (by _NET_WM_PID)
and reads the window's pixels back as fast as it can. The window counts as
mapped at the first look that finds it viewable, as first painted at the
first look whose pixels differ from the first viewable ones (the background
the server clears to), and as fully drawn at the first look from which on
the pixels stay as they are at the end, once they have not changed for the
settle time. It prints the watcher's line:

    map_ms=12.345 paint_ms=23.456 drawn_ms=34.567 hwm_kib=31000 private_dirty_kib=12000
"""

import argparse
import os
import signal
import sys
import time

from Xlib import X, display, error


def proc_kib(pid, name, key):
    try:
        with open(f"/proc/{pid}/{name}") as lines:
            for line in lines:
                if line.startswith(key):
                    return int(line.split()[1])
    except OSError:
        pass
    return -1


def program_window(x, client_list, pid_atom, pid):
    clients = x.screen().root.get_full_property(client_list, X.AnyPropertyType)
    for window_id in clients.value if clients else []:
        window = x.create_resource_object("window", window_id)
        owner = window.get_full_property(pid_atom, X.AnyPropertyType)
        if owner and owner.value and owner.value[0] == pid:
            return window
    return None


def end(pid):
    try:
        os.killpg(pid, signal.SIGTERM)
        for _ in range(200):
            if os.waitpid(pid, os.WNOHANG)[0] == pid:
                break
            time.sleep(0.01)
        else:
            os.killpg(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
    except (ProcessLookupError, ChildProcessError):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("-t", type=float, default=20)
    parser.add_argument("-s", type=float, default=450)
    parser.add_argument("program", nargs=argparse.REMAINDER)
    arguments = parser.parse_args()
    if not arguments.program:
        parser.error("no program")

    x = display.Display()
    start = time.monotonic()
    pid = os.fork()
    if pid == 0:
        os.setpgid(0, 0)
        try:
            os.execvp(arguments.program[0], arguments.program)
        finally:
            os._exit(127)
    try:
        return watch(x, arguments, pid, start)
    finally:
        end(pid)


def watch(x, arguments, pid, start):
    client_list = x.intern_atom("_NET_CLIENT_LIST")
    pid_atom = x.intern_atom("_NET_WM_PID")

    def ms():
        return (time.monotonic() - start) * 1e3

    window = None
    map_ms = paint_ms = changed_ms = None
    first = last = None
    while ms() < arguments.t * 1e3:
        if os.waitpid(pid, os.WNOHANG)[0] == pid:
            print(f"pixel_watch: {arguments.program[0]} ended first", file=sys.stderr)
            return 1
        if window is None:
            window = program_window(x, client_list, pid_atom, pid)
            if window is None:
                time.sleep(0.001)
                continue
        at = ms()
        try:
            if map_ms is None:
                if window.get_attributes().map_state != X.IsViewable:
                    continue
            geometry = window.get_geometry()
            pixels = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap,
                                      0xFFFFFFFF).data
        except error.XError:  # not viewable yet, or gone
            continue
        if map_ms is None:
            map_ms, first, last, changed_ms = at, pixels, pixels, at
            continue
        if pixels != last:
            last, changed_ms = pixels, at
            if paint_ms is None and pixels != first:
                paint_ms = at
        elif at - changed_ms >= arguments.s:
            if paint_ms is None:  # drawn before the first look
                paint_ms = changed_ms
            hwm = proc_kib(pid, "status", "VmHWM:")
            dirty = proc_kib(pid, "smaps_rollup", "Private_Dirty:")
            print(f"map_ms={map_ms:.3f} paint_ms={paint_ms:.3f} drawn_ms={changed_ms:.3f} "
                  f"hwm_kib={hwm} private_dirty_kib={dirty}")
            return 0
    print(f"pixel_watch: no settled window from {arguments.program[0]}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
