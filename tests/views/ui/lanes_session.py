#!/usr/bin/env python3
"""Swim lanes edited with real mouse and keys on a virtual display. The driver opens the
first scenario of a copy of the example model in presentation mode, with two horizontal
lanes "Sales" and "Stores" given to it, and keeps writing where the client area and the lane
labels are. The user right-clicks the label of "Sales" and chooses Move Down in its pop-up,
then double-clicks the label of "Sales" (now the second lane) and renames the lane
"Sales East" in the lane dialog, saves with F2 and leaves by File > Exit. The saved project,
as kx_text writes it, must hold the lanes in the order "Stores", "Sales East". A screenshot
of each step is kept in the artifact folder.

    lanes_session.py driver example.TLM kx_text artifact-folder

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
LINE = re.compile(r"^(Client|Lane)(\d*): (-?\d+(?:,-?\d+)*)$")


def read_geometry(path):
    client, lanes = None, {}
    with open(path) as source:
        for line in source:
            match = LINE.match(line.strip())
            if not match:
                continue
            numbers = [int(v) for v in match.group(3).split(",")]
            if match.group(1) == "Client":
                client = numbers
            else:
                lanes[int(match.group(2))] = numbers
    if client is None or len(lanes) != 2:
        raise Session_Error(f"expected the client area and two lanes, got {client} {lanes}")
    return client, lanes


def label_centre(client, lanes, index):
    left, top, right, bottom = lanes[index]
    if right <= left or bottom <= top:
        raise Session_Error(f"lane {index} has no label on the screen: {lanes[index]}")
    return client[0] + (left + right) // 2, client[1] + (top + bottom) // 2


def lane_labels(text):
    """The labels of the horizontal lanes in the first lane property of the text."""
    block = text.split("Qx3_Wrapper_Swim_Lane", 1)
    if len(block) < 2:
        return []
    body = block[1].split("End Qx3_Wrapper_Swim_Lane", 1)[0]
    return [label.strip() for label in re.findall(r"Label:  ([^\n]*)", body)]


def model_text(model, scratch, name):
    out = os.path.join(scratch, name)
    result = subprocess.run([KX_TEXT, model, out], capture_output=True, text=True, check=False)
    if result.returncode != 0:
        raise Session_Error(f"kx_text failed ({result.returncode}): {result.stderr}")
    with open(out, encoding="cp1252") as source:
        return source.read()


def run(scratch):
    # Shots of an earlier run would be taken for this one's.
    shutil.rmtree(ARTIFACTS, ignore_errors=True)
    os.makedirs(ARTIFACTS, exist_ok=True)
    model = os.path.join(scratch, "Assembly.TLM")
    shutil.copyfile(EXAMPLE, model)
    geometry = os.path.join(scratch, "geometry.txt")
    step = [0]
    status = None
    with X_Session(scratch) as x, open(os.path.join(scratch, "driver.log"), "w") as log:
        program = x.start([DRIVER, model, geometry, "Sales", "Stores"], log)

        def shot(what):
            step[0] += 1
            x.shot(os.path.join(ARTIFACTS, f"{step[0]:02d}-{what}.png"))

        def mouse(point, *actions):
            x.move(*point)
            x.run("xdotool", *actions)
            time.sleep(0.8)

        try:
            x.wait_until(lambda: os.path.exists(geometry), "the driver's geometry", 120)
            x.focus(x.wait_window(FRAME))
            time.sleep(SETTLE)
            client, lanes = read_geometry(geometry)
            shot("two-lanes")
            # The first lane's pop-up: Move Down by its mnemonic, which Delete shares, so the
            # key only highlights the item and Return chooses it.
            mouse(label_centre(client, lanes, 0), "click", "1")
            mouse(label_centre(client, lanes, 0), "click", "3")
            shot("lane-menu")
            x.keys("d")
            shot("move-down-highlighted")
            x.keys("Return", pause=1)
            time.sleep(SETTLE)
            shot("moved-down")
            client, lanes = read_geometry(geometry)
            # "Sales" is the second lane now: a double click on its label edits it.
            mouse(label_centre(client, lanes, 1), "click", "--repeat", "2", "--delay", "80",
                  "1")
            dialog = x.wait_window("^Edit Swim Lane$")
            shot("lane-dialog")
            x.focus(dialog)
            x.keys("ctrl+a")
            x.type("Sales East")
            shot("renamed")
            x.keys("Return", pause=1)
            x.wait_gone("^Edit Swim Lane$")
            time.sleep(SETTLE)
            shot("after-rename")
            x.focus(x.wait_window(FRAME))
            x.keys("F2", pause=2)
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
    labels = lane_labels(model_text(model, scratch, "after.txt"))
    if labels != ["Stores", "Sales East"]:
        print(f"FAILED: the saved lanes are {labels}, not ['Stores', 'Sales East']")
        return 1
    print(f"passed; screenshots in {ARTIFACTS}")
    return 0


if __name__ == "__main__":
    sys.exit(session_main(run))
