#!/usr/bin/env python3
"""Folders and files named in any script, typed by the user into the program's file dialogs on
a virtual display: the example text opened, File > Export and File > Save As into the folder
"Projekte für Überprüfung 日本" under the name "zurück é"; each file must be on disk under the
name as typed (UTF-8), and the title and status bar name the project so. A screenshot of each
step is kept in the artifact folder.

    kalvex70_file_names_session.py program example.txt artifact-folder

Exits 77 (skipped) when a tool it needs is missing."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_session import X_Session, Session_Error, program_verdict, session_main  # noqa: E402

PROGRAM, EXAMPLE, ARTIFACTS = sys.argv[1], sys.argv[2], sys.argv[3]
APP = "kalvex70"
FRAME = r"^Kalvex( - \[.*\])?$"
FOLDER = "Projekte für Überprüfung 日本"
NAME = "zurück é"


def field_text(x):
    """The text of the file dialog's name field, read through the accessibility bus."""
    node = x.find_showing(APP, "text")
    bus = x._a11y_bus()
    if node is None or bus is None:
        return None
    answer = bus.call(node[0], node[1], "org.a11y.atspi.Text", "GetText", "ii", 0, -1)
    return answer[0] if answer else None


def run(scratch):
    os.makedirs(ARTIFACTS, exist_ok=True)
    folder = os.path.join(scratch, FOLDER)
    os.makedirs(folder)
    exported = os.path.join(folder, NAME + ".txt")
    saved = os.path.join(folder, NAME + ".TLM")
    step = [0]
    log_path = os.path.join(scratch, "program.log")
    with X_Session(scratch) as x, open(log_path, "w") as log:
        program = x.start([PROGRAM], log)

        def shot(what):
            step[0] += 1
            x.shot(os.path.join(ARTIFACTS, f"{step[0]:02d}-{what}.png"))

        def menu(*keys):
            x.focus(x.wait_window(FRAME))
            x.keys(*keys)

        def choose_file(path, dialog):
            x.focus(x.wait_window(dialog))
            # A letter xdotool loses now and then is typed again, as a user would on seeing it.
            for _ in range(5):
                x.keys("ctrl+a")
                x.type(path)
                if field_text(x) == path:
                    break
            shot("name-typed")
            x.keys("Return")
            x.wait_gone(dialog)

        def answer_boxes(limit=4):
            frame = x.wait_window(FRAME)
            for _ in range(limit):
                try:
                    found = x.wait_until(
                        lambda: next((w for w in x.visible_ids(APP) if w != frame), None),
                        "a box besides the frame", 3)
                except Session_Error:
                    return
                x.focus(found)
                shot("box")
                x.keys("Return", pause=0.8)

        try:
            x.wait_window(FRAME, 60)
            x.wait_until(lambda: x.status_panes(APP)[:1] == ["NONAME"], "start-up", 60)
            # File > Open of the example text, imported into a new project.
            menu("alt+f", "o")
            choose_file(EXAMPLE, "^Open")
            x.focus(x.wait_window("^Info$"))
            x.keys("Return")
            answer_boxes()

            # File > Export: its options, then the name typed into the file dialog.
            menu("ctrl+F2")
            x.wait_window("Export", 20)
            x.keys("Return")
            choose_file(exported, "^(Save As|Export)")
            answer_boxes()
            if not os.path.isfile(exported):
                raise Session_Error(f"no file {exported!r}; the folder holds "
                                    f"{os.listdir(folder)!r}")
            with open(exported, "rb") as text:
                if not text.read(19) == b"Tellum Neutral Text":
                    raise Session_Error("the export does not start with its first line")

            # File > Save As.
            menu("shift+F2")
            choose_file(saved, "^Save As")
            answer_boxes()
            if not os.path.isfile(saved):
                raise Session_Error(f"no file {saved!r}; the folder holds "
                                    f"{os.listdir(folder)!r}")
            x.wait_until(lambda: NAME in x.status_panes(APP)[:1], "the name in the status bar",
                         20)
            shot("saved")
            menu("alt+f", "x")
            status = program.wait(timeout=30)
        except (Session_Error, OSError) as failure:
            shot("failed")
            log.flush()
            print(f"FAILED: {failure}\n--- program output:\n" + open(log_path).read())
            return 1
    return program_verdict(status, log_path, ARTIFACTS)


if __name__ == "__main__":
    sys.exit(session_main(run))
