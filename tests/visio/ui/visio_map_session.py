#!/usr/bin/env python3
"""A user in the export's "Visio Mapping Options", with real clicks on a virtual display. The
default export map in the driver's program folder names the shipped stencil and no pairs, so
the dialog opens with the twelve element kinds and the stencil's masters. The user pairs
"Junction Sync And" with the master "JunctionSyncAnd" by clicking both and "<->", then clicks
the new mapping and "Remove", and leaves with Cancel. After each step the driver's lists must
show what the user did; a screenshot of each step is kept in the artifact folder.

    visio_map_session.py driver stencil artifact-folder

Exits 77 (skipped) when a tool it needs is missing, except under CI=true, where that fails."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "support"))
from x_session import X_Session, Session_Error, program_verdict, session_main  # noqa: E402

DRIVER, STENCIL, ARTIFACTS = sys.argv[1:4]
TITLE = "^Visio Mapping Options$"
KINDS, MASTERS, MAPPING = 911, 912, 910
PAIR, REMOVE, CANCEL = 914, 916, 2
KIND, MASTER = "Junction Sync And", "JunctionSyncAnd"
PAIR_LINE = KIND + "     <--->     " + MASTER


def read_geometry(path):
    buttons, lists = {}, {MAPPING: [], KINDS: [], MASTERS: []}
    with open(path) as source:
        for line in source:
            key, _, rest = line.rstrip("\n").partition(": ")
            if key.startswith("Button"):
                buttons[int(key[6:])] = tuple(int(v) for v in rest.split(","))
            elif key.startswith("Row"):
                list_id = int(key[3:].partition("_")[0])
                place, _, text = rest.partition("|")
                rect = tuple(int(v) for v in place.split(",")) if place else None
                lists[list_id].append((text, rect))
    return buttons, lists


def texts(lists, list_id):
    return [text for text, _ in lists[list_id]]


def run(scratch):
    os.makedirs(ARTIFACTS, exist_ok=True)
    with open(os.path.join(scratch, "vornmap_export.txt"), "w", newline="\r\n") as defaults:
        defaults.write(f"Option: Visio_Export\nStencil: {STENCIL}\n")
    geometry_path = os.path.join(scratch, "geometry.txt")
    step = [0]
    with X_Session(scratch) as x, open(os.path.join(scratch, "driver.log"), "w") as log:

        def shot(what):
            step[0] += 1
            x.shot(os.path.join(ARTIFACTS, f"{step[0]:02d}-{what}.png"))

        def state(predicate, what):
            def check():
                try:
                    found = read_geometry(geometry_path)
                except (OSError, ValueError):
                    return None
                return found if predicate(*found) else None
            return x.wait_until(check, what, 20)

        def click_rect(rect):
            left, top, width, height = rect
            x.click_at(left + width // 2, top + height // 2)

        def click_row(lists, list_id, text):
            for row_text, rect in lists[list_id]:
                if row_text == text:
                    if rect is None:
                        raise Session_Error(f"{text!r} of list {list_id} is out of view")
                    click_rect(rect)
                    return
            raise Session_Error(f"{text!r} is not in list {list_id}: {texts(lists, list_id)}")

        program = x.start([DRIVER, scratch, geometry_path], log)
        try:
            x.focus(x.wait_window(TITLE, timeout=60))
            buttons, lists = state(lambda b, l: len(l[KINDS]) == 12 and len(l[MASTERS]) == 11,
                                   "the twelve kinds and the stencil's eleven masters")
            if texts(lists, MAPPING):
                raise Session_Error(f"pairs before the session: {texts(lists, MAPPING)}")
            time.sleep(1.0)
            shot("opened")
            click_row(lists, KINDS, KIND)
            click_row(lists, MASTERS, MASTER)
            click_rect(buttons[PAIR])
            buttons, lists = state(lambda b, l: texts(l, MAPPING) == [PAIR_LINE],
                                   "the new pair in the mapping list")
            if KIND in texts(lists, KINDS) or MASTER not in texts(lists, MASTERS):
                raise Session_Error(f"after pairing: kinds {texts(lists, KINDS)}, "
                                    f"masters {texts(lists, MASTERS)}")
            shot("paired")
            click_row(lists, MAPPING, PAIR_LINE)
            click_rect(buttons[REMOVE])
            buttons, lists = state(lambda b, l: not texts(l, MAPPING) and len(l[KINDS]) == 12,
                                   "the pair removed and its kind back")
            shot("removed")
            click_rect(buttons[CANCEL])
            x.wait_gone(TITLE)
            status = program.wait(timeout=30)
        finally:
            if program.poll() is None:
                shot("left-running")
                program.kill()
                program.wait()
    with open(geometry_path + ".result") as result:
        lines = result.read().splitlines()
    if lines[0] != "Result: 2":
        raise Session_Error(f"the dialog ended with {lines[0]!r}, not Cancel")
    return program_verdict(status, os.path.join(scratch, "driver.log"), ARTIFACTS)


if __name__ == "__main__":
    sys.exit(session_main(run))
