#!/usr/bin/env python3
"""A user giving a process its simulation objects, with real mouse and keys on a virtual
display. In the first scenario of a copy of the example model the user right-clicks a process
and chooses Objects; in "Process Objects" Add opens "Objects", where two new objects are made
with Create New, each of the simulation type picked with the mouse from the open Type list:
"Incoming Lot" a Location, "Second Lot" an Entity (the first entry, picked back after
Location). OK hands both to "Process Objects", Done closes it, F2 saves and File > Exit leaves.
The saved project, as kx_text writes it, must hold both objects with the types picked. A
screenshot of each step is kept in the artifact folder.

    simulation_objects_session.py driver example.TLM kx_text artifact-folder

Exits 77 (skipped) when a tool it needs is missing, except under CI=true, where that fails."""
import os
import re
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support"))
sys.path.insert(0, HERE)
from x_session import X_Session, Session_Error, session_main  # noqa: E402
from scenario_session import User, element_named, model_text  # noqa: E402

DRIVER, EXAMPLE, KX_TEXT, ARTIFACTS = sys.argv[1:5]
APP = "kx_scenario_driver"
FRAME = "^Kalvex"
# The Type list's entries by the words the neutral text writes for them.
KINDS = {"Entity": "Entity", "Dedicated Resource": "Location", "Shared Resource": "Resource",
         "Queue": "Queue", "Transport": "Transport", "Logical": "Logical"}
PICKS = (("Incoming Lot", "Location"), ("Second Lot", "Entity"))


def simulation_kind(text, name):
    """The simulation type kx_text writes for the object of that name, or None."""
    match = re.search(r"\nObject  \d+\n\s+Name:  " + re.escape(name) + r"\n(.*?)\nEnd  Object",
                      text, re.S)
    if not match:
        return None
    kinds = [KINDS[k] for k in re.findall(r"Type:  ([^\n]+)", match.group(1)) if k in KINDS]
    return kinds[-1] if kinds else None


def run(scratch):
    os.makedirs(ARTIFACTS, exist_ok=True)
    model = os.path.join(scratch, "Assembly.TLM")
    shutil.copyfile(EXAMPLE, model)
    receive = element_named(model_text(model, scratch, "before.txt"), "Receive Parts")
    geometry_path = os.path.join(scratch, "geometry.txt")
    status = None
    with X_Session(scratch) as x, open(os.path.join(scratch, "driver.log"), "w") as log:
        user = User(x, x.start([DRIVER, model, geometry_path], log), geometry_path)

        def centre(node):
            left, top, width, height = x.extents(node)
            return left + width // 2, top + height // 2

        def pick_type(current, wanted):
            """Opens the Type list with a click and picks an entry with another."""
            combo = x.wait_until(lambda: next(iter(x.widgets(APP, "combo box", current)), None),
                                 f"the Type list showing {current}", 20)
            user.click(centre(combo))
            time.sleep(1)
            user.shot(f"type-list-open-for-{wanted.lower()}")
            item = x.wait_until(lambda: next(iter(x.widgets(APP, "list item", wanted)), None),
                                f"the entry {wanted} in the open list", 20)
            user.click(centre(item))
            x.wait_until(lambda: next(iter(x.widgets(APP, "combo box", wanted)), None),
                         f"the Type list to show {wanted} after the pick", 20)

        try:
            x.wait_until(lambda: os.path.exists(geometry_path), "the driver's geometry", 120)
            x.focus(x.wait_window(FRAME))
            g = user.geometry()
            user.click(g.box_centre(receive))
            user.right_click(g.box_centre(receive))
            user.shot("process-menu")
            x.keys("o", pause=1)
            x.focus(x.wait_window("^Process Objects$"))
            user.shot("process-objects")
            x.click_button(APP, "Add")
            x.focus(x.wait_window("^Objects$"))
            current = "Entity"
            for name, kind in PICKS:
                x.type(name)
                pick_type(current, kind)
                current = kind
                x.click_button(APP, "Create New")
                x.wait_until(lambda: next(iter(x.widgets(APP, "list item",
                                                         f"{name}  [{kind}]")), None),
                             f"{name} listed as a {kind}", 20)
                user.shot(f"created-{kind.lower()}")
            x.click_button(APP, "OK")
            x.wait_gone("^Objects$")
            user.shot("process-objects-filled")
            x.click_button(APP, "Done")
            x.wait_gone("^Process Objects$")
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
    after = model_text(model, scratch, "after.txt")
    problems = [f"{name} is {simulation_kind(after, name)!r}, not {kind}"
                for name, kind in PICKS if simulation_kind(after, name) != kind]
    if problems:
        print("FAILED: " + "; ".join(problems))
        return 1
    print(f"passed; screenshots in {ARTIFACTS}")
    return 0


if __name__ == "__main__":
    sys.exit(session_main(run))
