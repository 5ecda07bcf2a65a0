"""The game's windows under each desktop's window manager, side by side: runs
desktop_check.py for every desktop at once (nested mutter after the others),
each on a display of its own, writes the table of what they saw to
desktops.md and fails when it is not the table in docs/desktops.md.

    python3 desktop_table.py GAME DESKTOPS_MD"""

import json
import os
import subprocess
import sys
import time

DESKTOPS = [
    ("openbox", "openbox"),
    ("Xfce (xfwm4)", "xfwm4"),
    ("GNOME (mutter --x11)", "mutter"),
    ("Ubuntu's GNOME boxes (mutter --x11)", "mutter-ubuntu"),
    ("KDE (kwin_x11, Breeze)", "kwin"),
    ("GNOME (mutter --nested --wayland, XWayland)", "mutter-wayland"),
]
COLUMNS = [
    ("client", "Client area"),
    ("frame", "Frame"),
    ("maximise", "Maximise"),
    ("centred", "Centred"),
    ("start", "At start"),
    ("icon", "Icon"),
    ("title", "Caption in the title bar"),
    ("task bar", "Icon name (class)"),
    ("task bar shows", "Task bar"),
    ("about", "About: type; boxes; modality; closers"),
]
# Nested mutter draws its output in software, slowly beside the other four
# on two busy cores, so it runs once they are done.
RUNS_ALONE = {"mutter-wayland"}
# Each Debian release has a table of its own, named by its code name.
START_MARK = "<!-- desktop table for {}: written by tests/e2e/desktop_table.py -->"
END_MARK = "<!-- end of desktop table for {} -->"
DESKTOP_SECONDS = 240


def observe(program, desktops):
    """Runs desktop_check.py for each of desktops at once; their rows."""
    here = os.path.dirname(os.path.abspath(__file__))
    runs = []
    for desktop in desktops:
        folder = os.path.join(os.getcwd(), desktop)
        os.makedirs(folder, exist_ok=True)
        log = open(os.path.join(folder, "check.log"), "wb")
        runs.append((desktop, folder, subprocess.Popen(
            [sys.executable, "-B", os.path.join(here, "desktop_check.py"), program, desktop,
             "observed.json"], cwd=folder, stdout=log, stderr=subprocess.STDOUT)))
        log.close()
    rows = {}
    for desktop, folder, process in runs:
        try:
            process.wait(timeout=DESKTOP_SECONDS)
        except subprocess.TimeoutExpired:
            process.terminate()
            process.wait()
        path = os.path.join(folder, "observed.json")
        if os.path.exists(path):
            with open(path, encoding="utf-8") as observed:
                rows[desktop] = json.load(observed)
        else:
            rows[desktop] = {"failed": f"no observation, see {folder}/check.log"}
    return rows


def observe_all(program):
    desktops = [desktop for _, desktop in DESKTOPS]
    rows = observe(program, [desktop for desktop in desktops if desktop not in RUNS_ALONE])
    for desktop in desktops:
        if desktop in RUNS_ALONE:
            rows.update(observe(program, [desktop]))
    return rows


def table(rows):
    lines = ["| Desktop | " + " | ".join(title for _, title in COLUMNS) + " |",
             "|---" * (len(COLUMNS) + 1) + "|"]
    for name, desktop in DESKTOPS:
        row = rows[desktop]
        cells = [row.get(key, row.get("failed", "not observed")) for key, _ in COLUMNS]
        lines.append(f"| {name} | " + " | ".join(cells) + " |")
    return "\n".join(lines)


def release():
    """The code name of the Debian release the test runs on."""
    with open("/etc/os-release", encoding="utf-8") as text:
        fields = dict(line.rstrip("\n").split("=", 1) for line in text if "=" in line)
    return fields.get("VERSION_CODENAME", "").strip('"')


def readme_table(readme, name):
    with open(readme, encoding="utf-8") as text:
        content = text.read()
    start, end = START_MARK.format(name), END_MARK.format(name)
    if start not in content or end not in content:
        return None
    return content.split(start, 1)[1].split(end, 1)[0].strip()


def main():
    program, readme = sys.argv[1:3]
    started = time.monotonic()
    observed = table(observe_all(program))
    with open("desktops.md", "w", encoding="utf-8") as out:
        out.write(observed + "\n")
    print(observed)
    print(f"observed in {time.monotonic() - started:.1f} s; written to "
          f"{os.path.join(os.getcwd(), 'desktops.md')}")
    name = release()
    expected = readme_table(readme, name)
    if expected is None:
        print(f"FAILED: docs/desktops.md has no desktop table for {name}")
        sys.exit(1)
    if expected != observed:
        print(f"FAILED: docs/desktops.md's desktop table for {name} says otherwise:")
        print(expected)
        sys.exit(1)


if __name__ == "__main__":
    main()
