#!/usr/bin/env python3
"""A decomposition made in one window of a scenario while a second window shows it, with real
keys and drags on a virtual display (under openbox where it is installed): a new scenario with
two processes (P), a second window on it (F5, "Create New Window"), Window > Tile Horizontal;
the first window decomposes the selected process (Shift+F7, a process in the decomposition, PgUp
back). The second window is laid out again only when it is activated, so until then it shows the
process without its shadow; the first window is dragged half of the way across it and back, and
the second window must then hold the pixels it had: a part painted again after the drag must not
draw the new shadow there alone; activated, it shows the whole shadow. A screenshot of each step
is kept in the artifact folder.

    kalvex70_shadow_session.py program artifact-folder

Exits 77 (skipped) when a tool it needs is missing."""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_session import X_Session, Session_Error, program_verdict, session_main  # noqa: E402

PROGRAM, ARTIFACTS = sys.argv[1], sys.argv[2]
APP = "kalvex70"
FRAME = r"^Kalvex( - \[.*\])?$"
SCENARIO = "Build a Cabinet"
CAPTION = "Scenario: " + SCENARIO
# The title bar of a child window, measured from the window's top edge.
TITLE_BAR_Y = 10


class User:
    def __init__(self, x, program):
        self.x = x
        self.program = program
        self.step = 0
        self.frame = None

    def shot(self, what):
        self.step += 1
        path = os.path.join(ARTIFACTS, f"{self.step:02d}-{what}.png")
        self.x.shot(path)
        return path

    def menu(self, *keys):
        self.x.focus(self.frame)
        self.x.keys(*keys)

    def title(self):
        return self.x.run("xdotool", "getwindowname", self.frame).strip()

    def wait_title(self, wanted, when):
        self.x.wait_until(lambda: self.title() == f"Kalvex - [{wanted}]", when, 20)

    def dialog(self, pattern):
        found = self.x.wait_window(pattern)
        self.x.focus(found)
        return found

    def windows(self):
        """Where the showing child windows of the scenario stand: (x, y, width, height) each."""
        x = self.x
        root = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
        found = []

        def walk(node, depth):
            if depth > 14:
                return
            for child in x._children(node):
                if x._role(child) == "frame" and x._name(child) == CAPTION:
                    extents = x.extents(child)
                    if extents and extents[2] > 0:
                        found.append(tuple(extents))
                    continue
                walk(child, depth + 1)
        for app in x._children(root):
            if x._name(app) == APP:
                for top in x._children(app):
                    walk(top, 0)
        return found


def crop(shot, box, out):
    left, top, width, height = box
    subprocess.run(["convert", shot, "-crop", f"{width}x{height}+{left}+{top}", "+repage", out],
                   check=True)


def title_bar_active(shot, box):
    """The window's title bar has the active colour, a blue (the inactive one is a grey)."""
    left, top = box[0], box[1]
    colour = subprocess.run(["convert", shot, "-format",
                             f"%[fx:int(255*p{{{left + 40},{top + TITLE_BAR_Y}}}.b)] "
                             f"%[fx:int(255*p{{{left + 40},{top + TITLE_BAR_Y}}}.r)]", "info:"],
                            capture_output=True, text=True, check=True).stdout.split()
    blue, red = int(colour[0]), int(colour[1])
    return blue - red > 60


def differing_pixels(first, second):
    """How many pixels of two images of one size differ (ImageMagick's AE metric)."""
    result = subprocess.run(["compare", "-metric", "AE", first, second, "null:"],
                            capture_output=True, text=True, check=False)
    return int(float(result.stderr.split()[0]))


def run(scratch):
    os.makedirs(ARTIFACTS, exist_ok=True)
    for old in os.listdir(ARTIFACTS):
        if old.endswith(".png"):
            os.remove(os.path.join(ARTIFACTS, old))
    with X_Session(scratch) as x, open(os.path.join(scratch, "program.log"), "w") as log:
        # Under a window manager where there is one, as a user has; the child windows are the
        # program's own and are dragged the same without one.
        if shutil.which("openbox") is not None:
            x.start(["openbox"], subprocess.DEVNULL)
        user = User(x, x.start([PROGRAM], log))
        try:
            user.frame = x.wait_window(FRAME, 60)
            x.wait_until(lambda: x.status_panes(APP)[:1] == ["NONAME"], "start-up", 60)

            # A new scenario, opened, with two processes; the last one made stays selected.
            user.menu("F5")
            user.dialog("^Scenarios$")
            x.type(SCENARIO)
            x.keys("alt+c")
            x.click_button(APP, "OK")
            x.wait_gone("^Scenarios$")
            user.wait_title(CAPTION, "the scenario window")
            for name in ("Receive", "Ship"):
                user.menu("p")
                user.dialog("^Process Name$")
                x.type(name)
                x.keys("Return")
                x.wait_gone("^Process Name$")
            user.shot("two-processes")

            # A second window on the scenario, then both tiled.
            user.menu("F5")
            user.dialog("^Scenarios$")
            x.click_button(APP, "Create New Window", role="radio button")
            x.click_button(APP, "OK")
            x.wait_gone("^Scenarios$")
            x.wait_until(lambda: len(user.windows()) == 2, "the second window", 20)
            user.menu("alt+w", "h")
            # Tiled one above the other: two windows with two different tops.
            x.wait_until(lambda: len({box[1] for box in user.windows()}) == 2,
                         "the windows tiled", 10)
            time.sleep(1)
            user.shot("tiled")

            # The first window (Window list item 1) decomposes its selected process.
            user.menu("alt+w", "1")
            time.sleep(1)
            shot = user.shot("first-window-active")
            boxes = user.windows()
            active = [box for box in boxes if title_bar_active(shot, box)]
            if len(active) != 1:
                raise Session_Error(f"no single active window among {boxes}")
            first = active[0]
            second = [box for box in boxes if box != first][0]
            user.menu("shift+F7")
            user.dialog("^Decomp Name$")
            x.type("Ship detail")
            x.keys("Return")
            user.wait_title("Decomp: Ship detail", "the decomposition")
            user.menu("p")
            user.dialog("^Process Name$")
            x.type("Pack")
            x.keys("Return")
            x.wait_gone("^Process Name$")
            user.menu("Prior")
            user.wait_title(CAPTION, "back in the scenario")
            x.move(x.width - 1, x.height - 1)
            time.sleep(1)
            before = user.shot("decomposed-in-the-first")

            # The first window dragged by its title bar half of the way over the second, so that
            # it covers the lower part of the process and of its place beside it, and back.
            left, top, width, height = first
            grab = (left + width // 3, top + TITLE_BAR_Y)
            step = (second[1] - first[1]) // 6
            x.move(*grab)
            x.run("xdotool", "mousedown", "1")
            for k in [1, 2, 3, 2, 1, 0]:
                x.move(grab[0], grab[1] + k * step)
                time.sleep(0.15)
                if k == 3:
                    user.shot("dragged-across")
            x.run("xdotool", "mouseup", "1")
            x.move(x.width - 1, x.height - 1)
            time.sleep(1)
            after = user.shot("dragged-back")

            # The second window's client area (below its title bar) is unchanged.
            s_left, s_top, s_width, s_height = second
            area = (s_left, s_top + 2 * TITLE_BAR_Y, s_width, s_height - 2 * TITLE_BAR_Y)
            crop(before, area, os.path.join(scratch, "before.png"))
            crop(after, area, os.path.join(scratch, "after.png"))
            changed = differing_pixels(os.path.join(scratch, "before.png"),
                                       os.path.join(scratch, "after.png"))
            print(f"pixels of the second window changed by the drag: {changed}")
            if changed != 0:
                raise Session_Error(f"{changed} pixels of the second window changed where the "
                                    "first was dragged across it")

            # Activated, the second window is laid out again and shows the decomposition.
            x.click_at(s_left + s_width // 3, s_top + TITLE_BAR_Y)
            x.move(x.width - 1, x.height - 1)
            time.sleep(1)
            activated = user.shot("second-activated")
            crop(activated, area, os.path.join(scratch, "activated.png"))
            if differing_pixels(os.path.join(scratch, "after.png"),
                                os.path.join(scratch, "activated.png")) == 0:
                raise Session_Error("the second window, activated, shows no change")

            user.menu("alt+f", "x")
            time.sleep(1)
            if [w for w in x.visible_ids(APP) if w != user.frame]:
                x.keys("alt+n")
            status = user.program.wait(60)
        except Session_Error as error:
            user.shot("failure")
            user.program.kill()
            log.flush()
            print(f"FAILED: {error}\n--- program output:\n" + open(log.name).read())
            return 1
    return program_verdict(status, os.path.join(scratch, "program.log"), ARTIFACTS)


if __name__ == "__main__":
    sys.exit(session_main(run))
