#!/usr/bin/env python3
"""File > Generate > Database Export with real clicks on a virtual display: the example model is
opened, "Target Database" makes a new database file from the template next to the program and
"Save Project in Database As:" stores the project under its proposed name and version; the
export ends with its success box, and the new file holds the project row. A screenshot of each
step is kept in the artifact folder.

    kalvex70_database_export.py program example.txt artifact-folder

Exits 77 (skipped) when a tool it needs is missing."""
import os
import sqlite3
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_session import X_Session, Session_Error, program_verdict, session_main  # noqa: E402

PROGRAM, EXAMPLE, ARTIFACTS = (os.path.abspath(path) for path in sys.argv[1:4])
APP = "kalvex70"
FRAME = r"^Kalvex( - \[.*\])?$"  # the frame names its active window


def run(scratch):
    os.makedirs(ARTIFACTS, exist_ok=True)
    database = os.path.join(scratch, "Exported.mdb")
    step = 0
    with X_Session(scratch) as x, open(os.path.join(scratch, "program.log"), "w") as log:
        # The driver manager keeps user data sources under the account's home, the session's
        # HOME is a folder of its own: both are pointed at one file there.
        sources = os.path.join(x.env["HOME"], ".odbc.ini")
        x.env["ODBCINI"] = sources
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

            box = window("^Info$", 180)
            shot("export-done")
            x.keys("Return")
            x.wait_gone("^Info$")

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
    rows = sqlite3.connect(database).execute(
        "SELECT Project_Name, Project_Version FROM Project").fetchall()
    if len(rows) != 1 or rows[0][1] != 1:
        print(f"FAILED: the new database holds the project rows {rows!r}")
        return 1
    return program_verdict(status, os.path.join(scratch, "program.log"), ARTIFACTS)


if __name__ == "__main__":
    sys.exit(session_main(run))
