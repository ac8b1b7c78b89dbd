#!/usr/bin/env python3
"""A user runs the cost analysis of the example model with real mouse and keys on a virtual
display. The driver opens the first scenario of a copy of the example and keeps writing where
the process boxes, the rows of the node window, the controls of an open dialog and the items of
an open pop-up are. The user enters a duration, a cost and a value for every process through
its pop-up's "Edit Analysis Info...", then runs Analysis > Perform Analysis in the scenario
window (three runs, a text report and a CSV file, results viewed), selects a row of the
results, opens Analysis > View Analysis Reports, and "View Analysis Summary..." of a process.
Then the same analysis and reports from the matrix window's Analysis menu and from the node
window's pop-up of the scenario; saves with F2 and leaves by File > Exit. Every report file
must be written and name every process of the flow. A screenshot of each step is kept in the
artifact folder, the reports beside them.

    analysis_session.py driver example.TLM artifact-folder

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

DRIVER, EXAMPLE, ARTIFACTS = sys.argv[1:4]
FRAME = "^Kalvex"
SETTLE = 1.0
# Dialogs and their controls.
PROCESS_COST, CONSTANT = 600, 606
SET_DURATION, SET_COST, SET_VALUE, CONSTANT_VALUE = 791, 792, 793, 582
OPTIONS, TEXT_FORMAT, TEXT_PATH, CSV_FORMAT, CSV_PATH, RUNS = 604, 766, 126, 787, 128, 801
REPORT, REPORT_LIST, DONE = 605, 111, 123
SUMMARY = 614
OK, CANCEL = 1, 2
SCENARIO, NODE_LIST, MATRIX = 50, 52, 55
LINE = re.compile(r"^(\w+?)(\d*): (.*)$")


class Geometry:
    def __init__(self, path):
        self.active = 0
        self.view = None
        self.uses = {}
        self.names = {}
        self.rows = []
        self.dialog = 0
        self.controls = {}
        self.counts = {}
        self.modal = None
        self.text = ""
        self.items = []
        with open(path, encoding="utf-8", errors="replace") as source:
            for line in source:
                match = LINE.match(line.rstrip("\n"))
                if not match:
                    continue
                key, number, value = match.groups()
                if key == "Active":
                    self.active = int(value)
                elif key == "View":
                    self.view = [int(v) for v in value.split(",")]
                elif key == "Use":
                    self.uses[int(number)] = [int(v) for v in value.split(",")]
                elif key == "Name":
                    self.names[int(number)] = value
                elif key == "Row":
                    self.rows.append([int(v) for v in value.split(",")])
                elif key == "Dialog":
                    self.dialog = int(value)
                elif key == "Control":
                    self.controls[int(number)] = [int(v) for v in value.split(",")]
                elif key == "Count":
                    self.counts[int(number)] = [int(v) for v in value.split(",")]
                elif key == "Modal":
                    self.modal = value
                elif key == "Text":
                    self.text = value
                elif key == "Item":
                    x, y, w, h, enabled, text = value.split(",", 5)
                    self.items.append((int(x), int(y), int(w), int(h), enabled == "1", text))


def centre(rect):
    x, y, w, h = rect[:4]
    return x + w // 2, y + h // 2


def check_report(path, names, what):
    if not os.path.exists(path) or os.path.getsize(path) == 0:
        raise Session_Error(f"{what}: {path} was not written")
    text = open(path, encoding="cp1252", errors="replace").read()
    missing = [name for name in names if name not in text]
    if missing:
        raise Session_Error(f"{what}: {os.path.basename(path)} names no {missing}")
    shutil.copyfile(path, os.path.join(ARTIFACTS, os.path.basename(path)))


def run(scratch):
    os.makedirs(ARTIFACTS, exist_ok=True)
    for old in os.listdir(ARTIFACTS):
        os.remove(os.path.join(ARTIFACTS, old))
    model = os.path.join(scratch, "Assembly.TLM")
    shutil.copyfile(EXAMPLE, model)
    geometry_path = os.path.join(scratch, "geometry.txt")
    log_path = os.path.join(scratch, "driver.log")
    step = [0]
    status = None
    with X_Session(scratch) as x, open(log_path, "w") as log:
        program = x.start([DRIVER, model, geometry_path], log)

        def shot(what):
            step[0] += 1
            x.shot(os.path.join(ARTIFACTS, f"{step[0]:02d}-{what}.png"))

        def wait_for(predicate, what, timeout=60):
            end = time.time() + timeout
            while time.time() < end:
                if os.path.exists(geometry_path):
                    g = Geometry(geometry_path)
                    if predicate(g):
                        return g
                time.sleep(0.3)
            raise Session_Error(f"timed out waiting for {what}")

        def click(point, button="1"):
            x.move(*point)
            x.run("xdotool", "click", button)
            time.sleep(0.3)

        def dialog(resource, timeout=60):
            return wait_for(lambda g: g.dialog == resource, f"dialog {resource}", timeout)

        def no_dialog(timeout=60):
            return wait_for(lambda g: g.dialog == 0 and g.modal is None, "the dialog to close",
                            timeout)

        def press(g, control):
            if control not in g.controls:
                raise Session_Error(f"dialog {g.dialog} shows no control {control}")
            click(centre(g.controls[control]))

        def type_into(g, control, text):
            press(g, control)
            x.keys("ctrl+a", pause=0.2)
            x.type(text)
            time.sleep(0.2)

        def choose(point, text):
            """Right-clicks the point and chooses the pop-up's item of that text."""
            click(point, button="3")
            g = wait_for(lambda h: any(item[5] == text for item in h.items),
                         f"a pop-up offering {text}")
            item = next(item for item in g.items if item[5] == text)
            if not item[4]:
                raise Session_Error(f"{text} is greyed")
            return item

        def pick(item):
            click(centre(item))

        def reveal(use):
            """Scrolls the diagram with the arrow keys, as a user does, until the use's box is
            whole in the window; answers the box. The diagram is wider than the window."""
            for _ in range(80):
                g = wait_for(lambda h: h.view and use in h.uses, "the scenario's boxes")
                (left, top, width, height), (vx, vy, vw, vh) = g.uses[use], g.view
                if left >= vx and left + width <= vx + vw and top >= vy and top + height <= vy + vh:
                    return g.uses[use]
                key = ("Right" if left + width > vx + vw else "Left" if left < vx else
                       "Down" if top + height > vy + vh else "Up")
                x.focus(x.wait_window(FRAME))
                x.keys(key, pause=0.2)
                wait_for(lambda h: h.uses.get(use) != g.uses[use], f"the diagram to scroll {key}",
                         10)
            raise Session_Error(f"the box of {g0.names[use]} was not scrolled into the window")

        def enter_costs(use, first):
            pick(choose(centre(reveal(use)), "Edit Analysis Info..."))
            g = dialog(PROCESS_COST)
            if first:
                shot("process-cost-dialog")
            for button, value in ((SET_DURATION, "2.5"), (SET_COST, "40"), (SET_VALUE, "55")):
                press(g, button)
                h = dialog(CONSTANT)
                type_into(h, CONSTANT_VALUE, value)
                if first and button == SET_DURATION:
                    shot("duration-constant")
                press(h, OK)
                g = dialog(PROCESS_COST)
            time.sleep(0.3)
            if first:
                shot("process-cost-entered")
            press(g, OK)
            no_dialog()

        def perform(where, base, runs):
            g = dialog(OPTIONS)
            press(g, TEXT_FORMAT)
            type_into(g, TEXT_PATH, os.path.join(scratch, base + ".txt"))
            press(g, CSV_FORMAT)
            type_into(g, CSV_PATH, os.path.join(scratch, base + ".csv"))
            type_into(g, RUNS, str(runs))
            time.sleep(0.3)
            shot(f"{where}-options")
            press(g, OK)
            g = wait_for(lambda h: h.dialog == REPORT or h.modal is not None,
                         "the results after the analysis", 240)
            if g.modal is not None:
                shot(f"{where}-message")
                raise Session_Error(f"the analysis answered {g.modal}: {g.text}")
            look_at_report(f"{where}-results")
            for suffix in (".txt", ".csv"):
                check_report(os.path.join(scratch, base + suffix), names, where)

        def look_at_report(what):
            """Selects the third line of the report's list, shows it, and closes with Done."""
            g = dialog(REPORT)
            lines, _ = g.counts.get(REPORT_LIST, (0, -1))
            if lines < 3:
                raise Session_Error(f"{what}: the report lists {lines} lines")
            left, top, width, _ = g.controls[REPORT_LIST]
            click((left + width // 3, top + 8))
            x.keys("Down", "Down", pause=0.3)
            wait_for(lambda h: h.counts.get(REPORT_LIST, (0, -1))[1] == 2,
                     "the third line to be selected")
            time.sleep(SETTLE)
            shot(what)
            press(dialog(REPORT), DONE)
            no_dialog()

        def menu(*keys):
            x.focus(x.wait_window(FRAME))
            x.keys(*keys, pause=0.6)

        try:
            g0 = wait_for(lambda g: g.active == SCENARIO and g.uses, "the scenario window", 120)
            names = sorted(set(g0.names.values()))
            x.focus(x.wait_window(FRAME))
            time.sleep(SETTLE)
            shot("scenario")
            for index, use in enumerate(sorted(g0.uses)):
                enter_costs(use, index == 0)

            # The scenario window: its Analysis menu, then a process's summary.
            menu("alt+a")
            shot("scenario-analysis-menu")
            x.keys("p", pause=0.6)
            perform("scenario", "scenario-report", 3)
            menu("alt+a", "i")
            look_at_report("scenario-view-reports")
            first = sorted(g0.uses)[0]
            pick(choose(centre(reveal(first)), "View Analysis Summary..."))
            g = dialog(SUMMARY)
            time.sleep(SETTLE)
            shot("analysis-summary")
            press(g, OK)
            no_dialog()

            # The matrix window of the scenario, from the Project menu.
            menu("alt+r", "m")
            g = wait_for(lambda h: h.dialog != 0, "the diagram picker")
            press(g, OK)
            wait_for(lambda h: h.active == MATRIX and h.dialog == 0, "the matrix window")
            time.sleep(SETTLE)
            shot("matrix")
            menu("alt+a", "p")
            perform("matrix", "matrix-report", 2)
            menu("alt+a", "i")
            look_at_report("matrix-view-reports")

            # The node window, from the Project menu: the scenario's pop-up.
            menu("alt+r", "n")
            wait_for(lambda h: h.active == NODE_LIST and h.rows, "the node window")
            time.sleep(SETTLE)
            # Where the rows are once the window has settled (it is maximised after activation).
            g = wait_for(lambda h: h.active == NODE_LIST and h.rows, "the node window")
            shot("node-window")
            scenario_row = next(row for row in g.rows if row[4] == 1)
            pick(choose(centre(scenario_row), "&Perform Analysis..."))
            perform("node-window", "node-report", 4)
            pick(choose(centre(scenario_row), "V&iew Analysis Reports..."))
            look_at_report("node-window-view-reports")

            menu("F2")
            shot("saved")
            menu("alt+f", "x")
            status = program.wait(60)
        except (Session_Error, subprocess.TimeoutExpired, ValueError, IndexError,
                StopIteration, KeyError) as error:
            shot("failure")
            program.kill()
            log.flush()
            print(f"FAILED: {error!r}\n--- driver output:\n" + open(log_path).read())
            return 1
    output = open(log_path).read()
    if status != 0 or "Sanitizer" in output:
        print(f"FAILED: the driver ended with {status}\n--- driver output:\n{output}")
        return 1
    print(f"passed; screenshots and reports in {ARTIFACTS}")
    return 0


if __name__ == "__main__":
    sys.exit(session_main(run))
