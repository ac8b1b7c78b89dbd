#!/usr/bin/env python3
"""File > Import From > Database Import with real clicks on a virtual display: the example
model, written into a copy of the template database by kx_db_export, is read into the new
untitled project through "Source Database", "Retrieve Data from Database Project..." and
"Import Options"; the example's Unknown item is left where it is, and the import ends with its
one closing box. A screenshot of each step is
kept in the artifact folder.

    kalvex70_database_import.py program kx_db_export template example.txt artifact-folder

Exits 77 (skipped) when a tool it needs is missing."""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_session import X_Session, Session_Error, program_verdict, session_main  # noqa: E402

PROGRAM, EXPORTER, TEMPLATE, EXAMPLE, ARTIFACTS = sys.argv[1:6]
APP = "kalvex70"
FRAME = r"^Kalvex( - \[.*\])?$"  # the frame names its active window


def run(scratch):
    os.makedirs(ARTIFACTS, exist_ok=True)
    database = os.path.join(scratch, "Order_Handling.mdb")
    made = subprocess.run([EXPORTER, TEMPLATE, EXAMPLE, database], capture_output=True,
                          text=True, check=False)
    if made.returncode != 0:
        print(f"FAILED: kx_db_export ended with {made.returncode}: {made.stderr}")
        return 1
    step = 0
    with X_Session(scratch) as x, open(os.path.join(scratch, "program.log"), "w") as log:
        program = x.start([PROGRAM], log)

        def shot(what):
            nonlocal step
            step += 1
            x.shot(os.path.join(ARTIFACTS, f"{step:02d}-{what}.png"))

        try:
            frame = x.wait_window(FRAME, 60)
            x.wait_until(lambda: x.status_panes(APP)[:1] == ["NONAME"], "start-up", 60)
            shot("main-window")

            x.focus(frame)
            x.keys("alt+f", "f", "i")
            x.wait_window("^Source Database$")
            x.click_button(APP, "Existing Database", role="radio button")
            x.keys("Tab")
            x.type(database)
            shot("source-database")
            x.click_button(APP, "OK")

            x.wait_window("^Retrieve Data from Database Project")
            shot("stored-projects")
            x.click_button(APP, "Ok")

            x.wait_window("^Import Options$")
            x.click_button(APP, "Combine Incoming With Current", role="radio button")
            shot("import-options")
            x.click_button(APP, "OK")

            # The read runs under the job box. The example's one Unknown item is offered for
            # moving to another pool (left as it is); a clean read then ends with the success
            # box alone.
            box = x.wait_window("^Move Pool Items$", 120)
            x.focus(box)
            shot("unknown-items")
            x.keys("Escape")
            x.wait_gone("^Move Pool Items$")
            box = x.wait_window("^Info$", 60)
            x.focus(box)
            shot("closing-box")
            x.keys("Return")
            x.wait_gone("^Info$")
            x.wait_until(lambda: [bool(re.match(FRAME, name))
                                  for name in x.visible_windows(APP)] == [True],
                         "the frame to be the only window", 10)
            shot("after-import")

            x.focus(frame)
            x.keys("alt+f", "x")
            x.keys("alt+n")
            status = program.wait(60)
        except Session_Error as error:
            shot("failure")
            program.kill()
            log.flush()
            print(f"FAILED: {error}\n--- program output:\n" + open(log.name).read())
            return 1
    return program_verdict(status, os.path.join(scratch, "program.log"), ARTIFACTS)


if __name__ == "__main__":
    sys.exit(session_main(run))
