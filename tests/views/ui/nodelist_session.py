#!/usr/bin/env python3
"""A user in the process-flow node window, with real mouse and keys on a virtual display. The
driver opens the node window on a copy of the example model and keeps writing where the
client area, the mode buttons and the visible rows are. The user selects the first scenario,
expands it with Space, shows the list as a vertical and as a horizontal tree and back as a
list, adds a second scenario by its key, drags the first scenario's first process use onto the
new scenario's node and drops it there,
selects a scenario and opens it with F5, saves with F2 and leaves by File > Exit. The saved
project, as kx_text writes it, must show the use in the other scenario. A screenshot of each
step, one per mode among them, is kept in the artifact folder.

    nodelist_session.py driver example.TLM kx_text artifact-folder

Exits 77 (skipped) when a tool it needs is missing, except under CI=true, where that fails."""
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "support"))
from x_session import X_Session, Session_Error, session_main  # noqa: E402

DRIVER, EXAMPLE, KX_TEXT, ARTIFACTS = sys.argv[1:5]
FRAME = "^Kalvex"
# Long enough for the window to refresh and repaint after an action, also under the sanitizers.
SETTLE = 1.5
LINE = re.compile(r"^(\w+?)(\d*): (-?\d+(?:,-?\d+)*)$")
SCENARIO_WINDOW = 50


class Row:
    def __init__(self, numbers):
        self.left, self.top, self.right, self.bottom, self.key, open_, flow = numbers
        self.expanded = open_ == 1
        self.flow = flow == 1


class Geometry:
    def __init__(self, path):
        self.client = None
        self.buttons = {}
        self.rows = []
        self.mode = None
        self.active = None
        with open(path) as source:
            for line in source:
                match = LINE.match(line.strip())
                if not match:
                    continue
                key, number, values = match.group(1), match.group(2), match.group(3)
                numbers = [int(v) for v in values.split(",")]
                if key == "Client":
                    self.client = numbers
                elif key == "Button":
                    self.buttons[int(number)] = numbers
                elif key == "Mode":
                    self.mode = numbers[0]
                elif key == "Active":
                    self.active = numbers[0]
                elif key == "Row":
                    self.rows.append(Row(numbers))

    def text_point(self, row):
        """A screen point on the row's text, right of the marker and icon columns."""
        x0, y0 = self.client[:2]
        return x0 + row.left + 110, y0 + (row.top + row.bottom) // 2

    def button_centre(self, command):
        if command not in self.buttons:
            raise Session_Error(f"toolbar button {command} is not shown")
        bx, by, bw, bh = self.buttons[command]
        return bx + bw // 2, by + bh // 2

    def row_of(self, key):
        for row in self.rows:
            if row.key == key:
                return row
        raise Session_Error(f"no visible row for #{key}")


class User:
    def __init__(self, x, program, geometry_path):
        self.x = x
        self.program = program
        self.geometry_path = geometry_path
        self.step = 0

    def shot(self, what):
        self.step += 1
        self.x.shot(os.path.join(ARTIFACTS, f"{self.step:02d}-{what}.png"))

    def geometry(self):
        time.sleep(SETTLE)
        return Geometry(self.geometry_path)

    def move(self, x, y):
        self.x.move(x, y)

    def click(self, point):
        self.move(*point)
        self.x.run("xdotool", "click", "1")
        time.sleep(0.3)

    def drag(self, start, end, steps=10):
        self.move(*start)
        self.x.run("xdotool", "mousedown", "1")
        for i in range(1, steps + 1):
            self.move(start[0] + (end[0] - start[0]) * i // steps,
                      start[1] + (end[1] - start[1]) * i // steps)
            time.sleep(0.05)
        time.sleep(0.3)
        self.x.run("xdotool", "mouseup", "1")
        time.sleep(0.3)


def flow_of_use(text, use):
    """The id of the process flow whose block lists the process use #use in kx_text's output;
    None when no flow lists it."""
    owner = None
    for line in text.splitlines():
        flow = re.match(r"\s*(?:Scenario|Decomposition)\s+(\d+)\s*$", line)
        if flow:
            owner = int(flow.group(1))
            continue
        if re.match(rf"\s*Process\s+\d+\s+#{use}\b", line):
            return owner
    return None


def model_text(model, scratch, name):
    out = os.path.join(scratch, name)
    result = subprocess.run([KX_TEXT, model, out], capture_output=True, text=True, check=False)
    if result.returncode != 0:
        raise Session_Error(f"kx_text failed ({result.returncode}): {result.stderr}")
    with open(out, encoding="cp1252") as source:
        return source.read()


def wait_for(user, predicate, what, timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        g = Geometry(user.geometry_path)
        if predicate(g):
            return g
        time.sleep(0.3)
    raise Session_Error(f"timed out waiting for {what}")


def run(scratch):
    os.makedirs(ARTIFACTS, exist_ok=True)
    model = os.path.join(scratch, "Assembly.TLM")
    shutil.copyfile(EXAMPLE, model)
    geometry_path = os.path.join(scratch, "geometry.txt")
    status = None
    moved = target = None
    with X_Session(scratch) as x, open(os.path.join(scratch, "driver.log"), "w") as log:
        user = User(x, x.start([DRIVER, model, geometry_path], log), geometry_path)
        try:
            x.wait_until(lambda: os.path.exists(geometry_path), "the driver's geometry", 120)
            x.focus(x.wait_window(FRAME))
            g = user.geometry()
            user.shot("list")
            first = [row for row in g.rows if row.flow][0]
            # A second scenario to drop on: Add Scenario by its key, named in the prompt.
            x.keys("s", pause=1.5)
            x.type("Rework")
            x.keys("Return")
            g = wait_for(user, lambda h: len([r for r in h.rows if r.flow]) == 2,
                         "the new scenario")
            user.shot("scenario-added")
            user.click(g.text_point(first))
            user.shot("selected")
            x.keys("space")
            g = wait_for(user, lambda h: h.row_of(first.key).expanded, "the scenario to expand")
            user.shot("expanded")
            for command, mode, name in ((355, 1, "vertical-tree"), (356, 2, "horizontal-tree"),
                                        (354, 0, "list-again")):
                user.click(g.button_centre(command))
                g = wait_for(user, lambda h, m=mode: h.mode == m, f"mode {mode}")
                time.sleep(SETTLE)
                user.shot(name)
            g = user.geometry()
            index = [row.key for row in g.rows].index(first.key)
            uses = []
            for row in g.rows[index + 1:]:
                if row.flow:
                    break
                uses.append(row)
            if not uses:
                raise Session_Error("the first scenario shows no process use")
            moved = uses[0].key
            others = [row for row in g.rows if row.flow and row.key != first.key]
            target = others[0].key
            user.drag(g.text_point(g.row_of(moved)), g.text_point(g.row_of(target)))
            g = wait_for(user, lambda h: any(r.key == moved for r in h.rows[
                [r.key for r in h.rows].index(target) + 1:]), "the use under its new scenario")
            user.shot("dropped")
            user.click(g.text_point(g.row_of(target)))
            x.keys("F5", pause=1)
            g = wait_for(user, lambda h: h.active == SCENARIO_WINDOW, "the scenario window")
            time.sleep(SETTLE)
            user.shot("scenario-opened")
            x.focus(x.wait_window(FRAME))
            x.keys("F2", pause=2)
            user.shot("saved")
            x.keys("alt+f", "x", pause=1)
            status = user.program.wait(60)
        except (Session_Error, subprocess.TimeoutExpired, ValueError, IndexError) as error:
            user.shot("failure")
            user.program.kill()
            log.flush()
            print(f"FAILED: {error}\n--- driver output:\n" +
                  open(os.path.join(scratch, "driver.log")).read())
            return 1
    output = open(os.path.join(scratch, "driver.log")).read()
    if status != 0 or "Sanitizer" in output:
        print(f"FAILED: the driver ended with {status}\n--- driver output:\n{output}")
        return 1
    text = model_text(model, scratch, "after.txt")
    shutil.copyfile(os.path.join(scratch, "after.txt"), os.path.join(ARTIFACTS, "after.txt"))
    owner = flow_of_use(text, moved)
    if owner != target:
        print(f"FAILED: use #{moved} stands in #{owner}, not in the scenario #{target}")
        return 1
    print(f"passed; screenshots in {ARTIFACTS}")
    return 0


if __name__ == "__main__":
    sys.exit(session_main(run))
