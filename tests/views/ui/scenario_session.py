#!/usr/bin/env python3
"""A user in a scenario window, with real mouse and keys on a virtual display. The driver
opens the first scenario of a copy of the example model and keeps writing where the client
area, the toolbar's zoom and font buttons and the boxes are. The user selects a box, takes a
linked box out of its links by dragging it onto empty space, links two boxes with a
Shift-click, rubber-bands two boxes, drags another linked box onto empty space, scrolls with
Ctrl+Right, presses the zoom and font buttons, right-clicks a junction and chooses XOR in its
pop-up, goes into a new decomposition with PgDn (naming it) and back with PgUp, finds an
element with F and Enter, deletes the unlinked box with Del and Yes, saves with F2 and leaves
by File > Exit. The saved project, as kx_text writes it, must hold the new link, the XOR
junction, no trace of the deleted box and no decomposition (the empty one goes on the way
back). A screenshot of each step is kept in the artifact folder.

    scenario_session.py driver example.TLM kx_text artifact-folder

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
# Long enough for the window to route and repaint after an edit, also under the sanitizers.
SETTLE = 1.5
LINE = re.compile(r"^(\w+?)(\d*): (-?\d+(?:,-?\d+)*)$")


class Geometry:
    def __init__(self, path):
        self.client = None
        self.buttons = {}
        self.boxes = {}
        self.links = {}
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
                elif key == "Boxuse":
                    self.boxes[int(number)] = numbers
                elif key == "Links":
                    self.links[int(number)] = numbers

    def box_centre(self, element):
        """The screen point at the middle of a box, which must be in view: a click meant for
        a box scrolled out of the window would land on whatever is at the window's edge."""
        left, top, right, bottom = self.boxes[element]
        x, y = (left + right) // 2, (top + bottom) // 2
        if not (0 <= x < self.client[2] and 0 <= y < self.client[3]):
            raise Session_Error(f"box {element} is out of view at {x},{y} of the client area")
        return self.client[0] + x, self.client[1] + y

    def empty_spot(self):
        """A screen point of the client area that no box covers, away from the edges."""
        x0, y0, width, height = self.client
        for fraction in (0.85, 0.75, 0.65):
            x, y = int(width * fraction), int(height * fraction)
            if not any(l - 10 <= x <= r + 10 and t - 10 <= y <= b + 10
                       for l, t, r, b in self.boxes.values()):
                return x0 + x, y0 + y
        raise Session_Error("no empty spot in the client area")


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
        self.x.run("xdotool", "mousemove", "--sync", str(x), str(y))

    def click(self, point, modifier=None):
        self.move(*point)
        if modifier:
            self.x.run("xdotool", "keydown", modifier)
        self.x.run("xdotool", "click", "1")
        if modifier:
            self.x.run("xdotool", "keyup", modifier)
        time.sleep(0.3)

    def right_click(self, point):
        self.move(*point)
        self.x.run("xdotool", "click", "3")
        time.sleep(0.8)

    def drag(self, start, end, steps=8):
        self.move(*start)
        self.x.run("xdotool", "mousedown", "1")
        for i in range(1, steps + 1):
            self.move(start[0] + (end[0] - start[0]) * i // steps,
                      start[1] + (end[1] - start[1]) * i // steps)
            time.sleep(0.05)
        self.x.run("xdotool", "mouseup", "1")
        time.sleep(0.3)


def element_named(text, name):
    """The id of the process occurrence of that process name in kx_text's output."""
    blocks = re.findall(r"Process  \d+  #(\d+)\n\s+Name:  ([^\n]+)", text)
    for element, found in blocks:
        if found.strip() == name:
            return int(element)
    raise Session_Error(f"no occurrence of {name!r} in the model")


def junction_of(text, label):
    """The id of the junction with that label (J1, J2, ...)."""
    match = re.search(r"Junction  (\d+)\n\s+ID  " + re.escape(label) + r"\n", text)
    if not match:
        raise Session_Error(f"no junction {label} in the model")
    return int(match.group(1))


def junction_type(text, element):
    match = re.search(r"Junction  " + str(element) + r"\n(?:.*\n){0,3}?\s+Type:  ([^\n]+)", text)
    return match.group(1).strip() if match else None


def scenarios_of(text):
    """The scenario list of kx_text's output (the pools before it name every process too)."""
    match = re.search(r"\nScenario List\n(.*)\nEnd  Scenario List\n", text, re.S)
    if not match:
        raise Session_Error("no scenario list in the model")
    return match.group(1)


def links_of(text):
    """(origin id, destination id) of every link of the text."""
    pairs = re.findall(r"Origin  #(\d+)[^\n]*\n\s+Destination  #(\d+)", text)
    return {(int(a), int(b)) for a, b in pairs}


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
    before = model_text(model, scratch, "before.txt")
    inspect = element_named(before, "Inspect Cabinet")
    assemble = element_named(before, "Assemble Cabinet")
    machine = element_named(before, "Machine Frame")
    receive = element_named(before, "Receive Parts")
    junction = junction_of(before, "J2")
    geometry_path = os.path.join(scratch, "geometry.txt")
    status = None
    with X_Session(scratch) as x, open(os.path.join(scratch, "driver.log"), "w") as log:
        user = User(x, x.start([DRIVER, model, geometry_path], log), geometry_path)
        try:
            x.wait_until(lambda: os.path.exists(geometry_path), "the driver's geometry", 120)
            x.focus(x.wait_window(FRAME))
            g = user.geometry()
            user.shot("scenario")
            user.click(g.box_centre(receive))
            user.shot("selected")
            # A linked box dragged onto empty space leaves its links.
            user.drag(g.box_centre(assemble), g.empty_spot())
            user.shot("unlinked-assemble")
            g = user.geometry()
            user.click(g.box_centre(inspect))
            # Shift-click: a link from the selected box to the clicked one, free now.
            user.click(g.box_centre(assemble), "shift")
            user.shot("linked")
            g = user.geometry()
            (rl, rt, rr, rb), (ml, mt, mr, mb) = g.boxes[receive], g.boxes[machine]
            cx, cy = g.client[:2]
            user.drag((cx + min(rl, ml) - 8, cy + min(rt, mt) - 8),
                      (cx + max(rr, mr) + 8, cy + max(rb, mb) + 8))
            user.shot("rubber-band")
            g = user.geometry()
            user.click(g.empty_spot())
            user.drag(g.box_centre(machine), g.empty_spot())
            user.shot("unlinked-machine")
            user.click(g.empty_spot())
            x.keys("ctrl+Right")
            user.shot("scrolled")
            g = user.geometry()
            for button in (341, 340, 344, 345):
                bx, by, bw, bh = g.buttons[button]
                user.click((bx + bw // 2, by + bh // 2))
                user.shot(f"button-{button}")
            # The junction's pop-up, then its XOR item by its mnemonic.
            g = user.geometry()
            user.click(g.box_centre(junction))
            user.right_click(g.box_centre(junction))
            user.shot("junction-menu")
            x.keys("x", pause=1)
            user.shot("junction-xor")
            # PgDn makes a decomposition of the selected process (named here) and shows it;
            # PgUp goes back and lets the empty decomposition go.
            g = user.geometry()
            user.click(g.box_centre(inspect))
            x.keys("Next")
            x.focus(x.wait_window("^Decomp Name$"))
            x.type("Inner steps")
            x.keys("Return", pause=1)
            time.sleep(SETTLE)
            user.shot("decomposition")
            x.focus(x.wait_window(FRAME))
            x.keys("Prior", pause=1)
            time.sleep(SETTLE)
            user.shot("parent")
            # Find: the first name of the pick list, found and selected.
            x.keys("f")
            x.wait_window("^Find Diagram Element$")
            user.shot("find")
            x.keys("Return", pause=1)
            time.sleep(SETTLE)
            user.shot("found")
            # Del on the unlinked box, Yes in the confirmation. Ctrl+Right left the box out of
            # view at the left: Ctrl+Left brings it back.
            x.focus(x.wait_window(FRAME))
            x.keys("ctrl+Left")
            g = user.geometry()
            user.shot("scrolled-back")
            user.click(g.box_centre(machine))
            x.keys("Delete")
            x.wait_window("^Confirm$")
            user.shot("confirm-delete")
            x.keys("alt+y", pause=1)
            time.sleep(SETTLE)
            user.shot("deleted")
            x.focus(x.wait_window(FRAME))
            x.keys("F2", pause=2)
            user.shot("saved")
            x.keys("alt+f", "x", pause=1)
            status = user.program.wait(60)
        except (Session_Error, subprocess.TimeoutExpired) as error:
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
    after_text = model_text(model, scratch, "after.txt")
    after = links_of(after_text)
    problems = []
    if junction_type(after_text, junction) != "XOR":
        problems.append(f"junction J2 is {junction_type(after_text, junction)!r}, not XOR")
    if re.search(r"Name:  Machine Frame\n", scenarios_of(after_text)):
        problems.append("Machine Frame still occurs in the scenario")
    if "Decomp. of Process" in after_text or "Inner steps" in after_text:
        problems.append("the empty decomposition is still there")
    if (inspect, assemble) not in after:
        problems.append("the new link Inspect Cabinet >> Assemble Cabinet is missing")
    if any(machine in pair for pair in after):
        problems.append("Machine Frame still has links")
    if problems:
        print("FAILED: " + "; ".join(problems) + f"\nlinks: {sorted(after)}")
        return 1
    print(f"passed; screenshots in {ARTIFACTS}")
    return 0


if __name__ == "__main__":
    sys.exit(session_main(run))
