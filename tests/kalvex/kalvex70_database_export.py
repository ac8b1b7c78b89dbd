#!/usr/bin/env python3
"""File > Generate > Database Export with real clicks on a virtual display: the example model is
opened. First "Target Database" offers the registered data sources under "Existing Data
Source": the one the user registered, never a data source an import left behind; the first
source stands chosen, and the user's is picked from the open list with the mouse. Then it makes
a new database file from the template next to the program. Each time "Save Project in Database
As:" stores the project under its proposed name and version, and the export ends on its
success box, with no box after it; both databases hold the project row. A screenshot of each
step is kept in the artifact folder.

    kalvex70_database_export.py program example.txt artifact-folder

Exits 77 (skipped) when a tool it needs is missing."""
import os
import shutil
import sqlite3
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_session import X_Session, Session_Error, program_verdict, session_main  # noqa: E402

PROGRAM, EXAMPLE, ARTIFACTS = (os.path.abspath(path) for path in sys.argv[1:4])
APP = "kalvex70"
FRAME = r"^Kalvex( - \[.*\])?$"  # the frame names its active window
USER_SOURCE = "Kx Plant Database"
LEFTOVER = "Kalvex 32-bit Database Import"
SUCCESS = "The export operation was successful; no errors reported."


def register_sources(sources, scratch):
    """The user's own data source over a copy of the template, and the one a Database Import
    cut short leaves behind, over a file of a folder that is gone."""
    existing = os.path.join(scratch, "Existing.mdb")
    shutil.copyfile(os.path.join(os.path.dirname(PROGRAM), "KalxDB32.TTE"), existing)
    gone = os.path.join(scratch, "gone", "Imported.mdb")
    with open(sources, "w") as ini:
        for name, path in ((USER_SOURCE, existing), (LEFTOVER, gone)):
            ini.write(f"[{name}]\nDriver=Microsoft Access Driver (*.mdb)\n"
                      f"DBQ={path}\nDatabase={path}\n\n")
    return existing


def run(scratch):
    os.makedirs(ARTIFACTS, exist_ok=True)
    database = os.path.join(scratch, "Exported.mdb")
    step = 0
    with X_Session(scratch) as x, open(os.path.join(scratch, "program.log"), "w") as log:
        # The driver manager keeps user data sources under the account's home, the session's
        # HOME is a folder of its own: both are pointed at one file there.
        sources = os.path.join(x.env["HOME"], ".odbc.ini")
        x.env["ODBCINI"] = sources
        existing = register_sources(sources, scratch)
        program = x.start([PROGRAM], log)
        frame = None

        def shot(what):
            nonlocal step
            step += 1
            x.shot(os.path.join(ARTIFACTS, f"{step:02d}-{what}.png"))

        def window(pattern, timeout=20):
            found = x.wait_window(pattern, timeout)
            x.focus(found)
            return found

        def answer_messages(limit=4):
            """Closes the boxes that follow opening a text with their default button."""
            for _ in range(limit):
                def other():
                    ids = [w for w in x.visible_ids(APP) if w != frame]
                    return ids[0] if ids else None
                try:
                    box = x.wait_until(other, "a box besides the frame", 3)
                except Session_Error:
                    return
                x.focus(box)
                x.keys("Return", pause=0.8)

        try:
            frame = x.wait_window(FRAME, 60)
            x.wait_until(lambda: x.status_panes(APP)[:1] == ["NONAME"], "start-up", 60)
            x.focus(frame)
            x.keys("alt+f", "o")
            x.focus(x.wait_window("^Open"))
            x.keys("ctrl+a")
            x.type(EXAMPLE)
            x.keys("Return")
            x.wait_gone("^Open")
            box = window("^(Info|Question|Confirm|Save.*)$", 20)
            if x.run("xdotool", "getwindowname", box).strip() != "Info":
                x.keys("alt+n")
                window("^Info$")
            x.keys("Return")
            answer_messages()
            shot("example-open")

            def ends_on_success(what):
                """The closing box is the success box, and nothing follows it."""
                window("^Info$", 180)
                shot(f"{what}-done")
                texts = " ".join(x.active_texts(APP))
                if SUCCESS not in texts or "Unable" in texts:
                    raise Session_Error(f"{what}: the closing box reads {texts!r}")
                x.keys("Return")
                x.wait_gone("^Info$")
                time.sleep(2)
                after = [x.run("xdotool", "getwindowname", w).strip()
                         for w in x.visible_ids(APP) if w != frame]
                if after:
                    shot(f"{what}-after-success")
                    raise Session_Error(f"{what}: after the success box came {after!r}")

            # An existing data source, picked from the open list with the mouse.
            x.focus(x.wait_window(FRAME))
            x.keys("alt+f", "g", "d")
            window("^Target Database$")
            x.click_button(APP, "Existing Data Source", role="radio button")
            combo = x.wait_until(lambda: next(iter(x.widgets(APP, "combo box", USER_SOURCE)),
                                              None),
                                 "the first source chosen in the list", 20)
            shot("data-source-chosen")
            left, top, width, height = x.extents(combo)
            x.click_at(left + width // 2, top + height // 2)
            time.sleep(1)
            shot("data-source-list-open")
            offered = [x._name(item) for item in x.widgets(APP, "list item", USER_SOURCE)]
            if not offered:
                raise Session_Error("the open list does not show the user's data source")
            if next(iter(x.widgets(APP, "list item", LEFTOVER)), None) is not None:
                raise Session_Error("the list offers the data source an import left behind")
            item = next(iter(x.widgets(APP, "list item", USER_SOURCE)))
            left, top, width, height = x.extents(item)
            x.click_at(left + width // 2, top + height // 2)
            time.sleep(1)
            shot("data-source-picked")
            x.click_button(APP, "OK")
            window("^Save Project in Database As:$", 60)
            x.click_button(APP, "Ok")
            ends_on_success("existing-source")

            x.focus(x.wait_window(FRAME))
            x.keys("alt+f", "g", "d")
            window("^Target Database$")
            x.click_button(APP, "New Database", role="radio button")
            x.keys("Tab")
            x.type(database)
            shot("target-database")
            x.click_button(APP, "OK")

            window("^Save Project in Database As:$", 60)
            shot("project-name")
            x.click_button(APP, "Ok")

            ends_on_success("new-database")

            x.focus(x.wait_window(FRAME))
            x.keys("alt+f", "x")
            window("^(Save\\?|Question|Confirm|Info)$")
            x.keys("alt+n")
            status = program.wait(60)
        except Session_Error as error:
            shot("failure")
            program.kill()
            log.flush()
            print(f"FAILED: {error}\n--- program output:\n" + open(log.name).read())
            return 1
    if os.path.exists(sources) and "[Kalvex 32-bit Database Export]" in open(sources).read():
        print("FAILED: the export's own data source is still registered")
        return 1
    for path, version in ((existing, 1), (database, 2)):
        rows = sqlite3.connect(path).execute(
            "SELECT Project_Name, Project_Version FROM Project").fetchall()
        if len(rows) != 1 or rows[0][1] != version:
            print(f"FAILED: {path} holds the project rows {rows!r}")
            return 1
    return program_verdict(status, os.path.join(scratch, "program.log"), ARTIFACTS)


if __name__ == "__main__":
    sys.exit(session_main(run))
