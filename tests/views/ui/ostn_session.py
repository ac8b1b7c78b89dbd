#!/usr/bin/env python3
"""A user in an OSTN window, with real keys on a virtual display. The example text is read
into a scratch project with kx_text; the driver opens the project's OSTN and keeps writing
where the client area and the boxes are and how many arcs the OSTN holds. The user presses T
for Add Transition Arc, picks the origin "Open" and the destination "Shipped" by typing in the
two lists, presses Create Arc, confirms the message, closes the dialog with Done, saves with F2
and leaves by File > Exit. The saved project, as kx_text writes it, must hold the new arc. A
screenshot of each step is kept in the artifact folder.

    ostn_session.py driver example.txt kx_text artifact-folder

Exits 77 (skipped) when a tool it needs is missing, except under CI=true, where that fails."""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "support"))
from x_session import X_Session, Session_Error, session_main  # noqa: E402

DRIVER, EXAMPLE, KX_TEXT, ARTIFACTS = sys.argv[1:5]
FRAME = "^Kalvex"
SETTLE = 1.5


def geometry(path):
    time.sleep(SETTLE)
    values = {}
    with open(path) as source:
        for line in source:
            key, _, rest = line.strip().partition(": ")
            values[key] = rest
    return values


def convert(source, target):
    result = subprocess.run([KX_TEXT, source, target], capture_output=True, text=True,
                            check=False)
    if result.returncode != 0:
        raise Session_Error(f"kx_text {source} failed ({result.returncode}): {result.stderr}")


def arcs_of(text):
    """(origin name, destination name) of every transition arc of the text."""
    pairs = re.findall(r"Transition Arc  \d+\n\s+Origin  #\d+  \(State, ([^)]*)\)\n"
                       r"\s+Destination  #\d+  \(State, ([^)]*)\)", text)
    return set(pairs)


def run(scratch):
    os.makedirs(ARTIFACTS, exist_ok=True)
    model = os.path.join(scratch, "Order_Handling.TLM")
    convert(EXAMPLE, model)
    before_path = os.path.join(scratch, "before.txt")
    convert(model, before_path)
    with open(before_path, encoding="cp1252") as source:
        before = arcs_of(source.read())
    if ("Open", "Shipped") in before or not before:
        raise Session_Error(f"unexpected arcs before the session: {sorted(before)}")
    geometry_path = os.path.join(scratch, "geometry.txt")
    step = [0]
    status = None
    with X_Session(scratch) as x, open(os.path.join(scratch, "driver.log"), "w") as log:

        def shot(what):
            step[0] += 1
            x.shot(os.path.join(ARTIFACTS, f"{step[0]:02d}-{what}.png"))

        program = x.start([DRIVER, model, geometry_path], log)
        try:
            x.wait_until(lambda: os.path.exists(geometry_path), "the driver's geometry", 120)
            x.focus(x.wait_window(FRAME))
            g = geometry(geometry_path)
            arcs = int(g["Arcs"])
            shot("ostn")
            # Click the empty client area so that the window has the keyboard.
            cx, cy, cw, ch = (int(v) for v in g["Client"].split(","))
            x.move(cx + cw * 9 // 10, cy + ch * 9 // 10)
            x.run("xdotool", "click", "1")
            time.sleep(0.5)
            x.keys("t")
            x.wait_window("^Add Transition Arc$")
            time.sleep(SETTLE)
            shot("arc-dialog")
            # The Origin list has the focus: "o" picks Open; Tab to the Destination list,
            # where "s" picks Shipped.
            x.keys("o", pause=0.5)
            x.keys("Tab", pause=0.5)
            x.keys("s", pause=0.5)
            shot("ends-chosen")
            x.keys("alt+c")
            x.wait_window("^Info$")
            shot("arc-made")
            x.keys("Return", pause=1)
            x.focus(x.wait_window("^Add Transition Arc$"))
            x.keys("alt+d", pause=1)
            time.sleep(SETTLE)
            x.focus(x.wait_window(FRAME))
            g = geometry(geometry_path)
            shot("relaid-out")
            if int(g["Arcs"]) != arcs + 1:
                raise Session_Error(f"the window shows {g['Arcs']} arcs, not {arcs + 1}")
            x.keys("F2", pause=2)
            shot("saved")
            x.keys("alt+f", "x", pause=1)
            status = program.wait(60)
        except (Session_Error, subprocess.TimeoutExpired) as error:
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
    after_path = os.path.join(scratch, "after.txt")
    convert(model, after_path)
    with open(after_path, encoding="cp1252") as source:
        after = arcs_of(source.read())
    if after != before | {("Open", "Shipped")}:
        print(f"FAILED: arcs after the session: {sorted(after)}; before: {sorted(before)}")
        return 1
    print(f"passed; screenshots in {ARTIFACTS}")
    return 0


if __name__ == "__main__":
    sys.exit(session_main(run))
