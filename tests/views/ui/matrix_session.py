#!/usr/bin/env python3
"""A user in the process-by-object matrix window, with real mouse and keys on a virtual
display. The driver opens the matrix of the example model's first scenario and keeps writing
where the client area and the cells are, which cells are set and what pop-up is open. The user
adds an object by its key (named in the prompt), clicks the cell of the first process and the
new object, which sets it, right-clicks the object's column label, which must show the
object pop-up with the six kinds, closes it, saves with F2 and leaves by File > Exit. The saved
project, as kx_text writes it, must show the object and one object occurrence more than the
example had. A screenshot of each step is kept in the artifact folder.

    matrix_session.py driver example.TLM kx_text artifact-folder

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
SETTLE = 1.5
LINE = re.compile(r"^(\w+): (-?\d+(?:,-?\d+)*)$")
OBJECT_NAME = "Gearbox"


class Geometry:
    def __init__(self, path):
        self.client = None
        self.grid = None
        self.size = None
        self.set_cells = set()
        self.popup = (0, 0, 0)
        with open(path) as source:
            for line in source:
                match = LINE.match(line.strip())
                if not match:
                    continue
                key = match.group(1)
                numbers = [int(v) for v in match.group(2).split(",")]
                if key == "Client":
                    self.client = numbers
                elif key == "Grid":
                    self.grid = numbers
                elif key == "Size":
                    self.size = tuple(numbers)
                elif key == "Set":
                    self.set_cells.add(tuple(numbers))
                elif key == "Popup":
                    self.popup = tuple(numbers)

    def cell_point(self, row, column):
        x0, y0 = self.client[:2]
        left, top, width, height = self.grid
        return x0 + left + width * column + width // 2, y0 + top + height * row + height // 2

    def column_label_point(self, column):
        x, _ = self.cell_point(0, column)
        _, top, _, height = self.grid
        return x, self.client[1] + top - height - 20


def occurrences(text):
    """The lines inside the object occurrence lists of kx_text's output."""
    count = 0
    inside = False
    for line in text.splitlines():
        stripped = line.strip()
        if stripped == "Object Occurrence List":
            inside = True
        elif stripped == "End  Object Occurrence List":
            inside = False
        elif inside and stripped:
            count += 1
    return count


def model_text(model, scratch, name):
    out = os.path.join(scratch, name)
    result = subprocess.run([KX_TEXT, model, out], capture_output=True, text=True, check=False)
    if result.returncode != 0:
        raise Session_Error(f"kx_text failed ({result.returncode}): {result.stderr}")
    with open(out, encoding="cp1252") as source:
        return source.read()


def run(scratch):
    os.makedirs(ARTIFACTS, exist_ok=True)
    model = os.path.join(scratch, "Assembly.TLM")
    shutil.copyfile(EXAMPLE, model)
    before = occurrences(model_text(model, scratch, "before.txt"))
    geometry_path = os.path.join(scratch, "geometry.txt")
    step = [0]
    status = None
    with X_Session(scratch) as x, open(os.path.join(scratch, "driver.log"), "w") as log:
        program = x.start([DRIVER, model, geometry_path], log)

        def shot(what):
            step[0] += 1
            x.shot(os.path.join(ARTIFACTS, f"{step[0]:02d}-{what}.png"))

        def wait_for(predicate, what, timeout=30):
            end = time.time() + timeout
            while time.time() < end:
                g = Geometry(geometry_path)
                if g.client and predicate(g):
                    return g
                time.sleep(0.3)
            raise Session_Error(f"timed out waiting for {what}")

        def click(point, button="1"):
            x.move(*point)
            x.run("xdotool", "click", button)
            time.sleep(0.3)

        try:
            x.wait_until(lambda: os.path.exists(geometry_path), "the driver's geometry", 120)
            x.focus(x.wait_window(FRAME))
            g = wait_for(lambda h: h.size is not None, "the matrix")
            rows, columns = g.size
            if rows == 0:
                raise Session_Error("the first scenario has no process use")
            shot("matrix")
            x.keys("o", pause=1.5)
            x.type(OBJECT_NAME)
            x.keys("Return")
            g = wait_for(lambda h: h.size[1] == columns + 1, "the new object's column")
            time.sleep(SETTLE)
            shot("object-added")
            # Columns sort by name; the new one is the only column here when the pool was empty.
            column = 0 if columns == 0 else None
            if column is None:
                raise Session_Error("the example is expected to start without objects")
            click(g.cell_point(0, column))
            g = wait_for(lambda h: (0, column) in h.set_cells, "the cell to be set")
            time.sleep(SETTLE)
            shot("cell-set")
            click(g.column_label_point(column), button="3")
            g = wait_for(lambda h: h.popup[0] > 0, "the column's pop-up")
            shot("kind-popup")
            if g.popup[1] != 1:
                raise Session_Error(f"the pop-up does not list the six kinds: {g.popup}")
            x.keys("Escape", pause=1)
            x.focus(x.wait_window(FRAME))
            x.keys("F2", pause=2)
            shot("saved")
            x.keys("alt+f", "x", pause=1)
            status = program.wait(60)
        except (Session_Error, subprocess.TimeoutExpired, ValueError, IndexError) as error:
            shot("failure")
            program.kill()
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
    if OBJECT_NAME not in text:
        print(f"FAILED: the saved model has no object {OBJECT_NAME}")
        return 1
    after = occurrences(text)
    if after <= before:
        print(f"FAILED: no new object occurrence ({before} lines before, {after} after)")
        return 1
    print(f"passed; screenshots in {ARTIFACTS}")
    return 0


if __name__ == "__main__":
    sys.exit(session_main(run))
