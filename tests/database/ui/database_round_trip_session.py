#!/usr/bin/env python3
"""A database round trip with real keys and clicks on a virtual display. The example model is
opened; File > Generate > Database Export writes it into a new database file made from the
template ("Target Database", "New Database"), stored under the proposed name and version; a
second export into the same file stores it again under the version the name dialog proposes
next. File > New gives an empty project, File > Import From > Database Import reads the
stored project back ("Source Database", "Retrieve Data from Database Project...", "Import
Options"), and Open Scenario shows its first diagram. A screenshot of each step, the
imported diagram among them, is kept in the artifact folder. Each export's closing box names
the cost data the database has no place for and the simulation objects it does not give back. The file must then
hold both versions and the property value "90 s" of the process "Turn".

    database_round_trip_session.py program example.txt artifact-folder

Exits 77 (skipped) when a tool it needs is missing, except under CI=true, where that fails."""
import os
import re
import sqlite3
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "support"))
from x_session import X_Session, Session_Error, program_verdict, session_main  # noqa: E402

PROGRAM, EXAMPLE, ARTIFACTS = (os.path.abspath(path) for path in sys.argv[1:4])
APP = "kalvex70"
FRAME = r"^Kalvex( - \[.*\])?$"  # the frame names its active window


class User:
    def __init__(self, x):
        self.x = x
        self.frame = None
        self.step = 0

    def shot(self, what):
        self.step += 1
        self.x.shot(os.path.join(ARTIFACTS, f"{self.step:02d}-{what}.png"))

    def window(self, pattern, timeout=20):
        found = self.x.wait_window(pattern, timeout)
        self.x.focus(found)
        return found

    def answer_boxes(self, limit=4):
        """Closes the boxes besides the frame with their default button."""
        for _ in range(limit):
            def other():
                ids = [w for w in self.x.visible_ids(APP) if w != self.frame]
                return ids[0] if ids else None
            try:
                box = self.x.wait_until(other, "a box besides the frame", 3)
            except Session_Error:
                return
            self.x.focus(box)
            self.x.keys("Return", pause=0.8)

    def export(self, database, new, what):
        x = self.x
        x.focus(x.wait_window(FRAME))
        x.keys("alt+f", "g", "d")
        self.window("^Target Database$")
        x.click_button(APP, "New Database" if new else "Existing Database", role="radio button")
        x.keys("Tab")
        x.type(database)
        self.shot(f"{what}-target")
        x.click_button(APP, "OK")
        self.window("^Save Project in Database As:$", 60)
        self.shot(f"{what}-name-and-version")
        x.click_button(APP, "Ok")
        self.window("^Info$", 300)
        self.shot(f"{what}-done")
        # The closing box names what the database does not keep or give back, then the usual
        # words.
        texts = " ".join(x.active_texts(APP))
        if not re.search(r'The database has no place for the cost data of 13 processes and '
                         r'objects: the project file keeps it\.\s+\d+ simulation objects are '
                         r'written to the database, but a Database Import does not read them '
                         r'back: the project file keeps them\.\s+The export operation was '
                         r'successful; no errors reported\.', texts):
            raise Session_Error(f"{what}: the closing box reads {texts!r}")
        x.keys("Return")
        x.wait_gone("^Info$")


def run(scratch):
    os.makedirs(ARTIFACTS, exist_ok=True)
    for old in os.listdir(ARTIFACTS):
        os.remove(os.path.join(ARTIFACTS, old))
    database = os.path.join(scratch, "Round_Trip.mdb")
    with X_Session(scratch) as x, open(os.path.join(scratch, "program.log"), "w") as log:
        # The driver manager keeps user data sources under the account's home; the session's
        # HOME is a folder of its own.
        x.env["ODBCINI"] = os.path.join(x.env["HOME"], ".odbc.ini")
        program = x.start([PROGRAM], log)
        user = User(x)
        try:
            user.frame = x.wait_window(FRAME, 60)
            x.wait_until(lambda: x.status_panes(APP)[:1] == ["NONAME"], "start-up", 60)
            x.focus(user.frame)
            x.keys("alt+f", "o")
            x.focus(x.wait_window("^Open"))
            x.keys("ctrl+a")
            x.type(EXAMPLE)
            x.keys("Return")
            x.wait_gone("^Open")
            box = user.window("^(Info|Question|Confirm|Save.*)$", 60)
            if x.run("xdotool", "getwindowname", box).strip() != "Info":
                x.keys("alt+n")
                user.window("^Info$")
            x.keys("Return")
            user.answer_boxes()
            user.shot("example-open")

            user.export(database, True, "first-export")
            user.export(database, False, "second-export")

            # The example came from a text file: the new project first asks whether to save it,
            # and the answer is No (Return would save it under the offered name).
            x.focus(x.wait_window(FRAME))
            x.keys("alt+f", "n")
            user.window("^Save\\?$")
            user.shot("save-question")
            x.keys("alt+n")
            user.answer_boxes()
            x.wait_until(lambda: x.status_panes(APP)[:1] == ["NONAME"], "the new project", 30)
            user.shot("new-project")

            x.focus(x.wait_window(FRAME))
            x.keys("alt+f", "f", "i")
            user.window("^Source Database$")
            x.click_button(APP, "Existing Database", role="radio button")
            x.keys("Tab")
            x.type(database)
            user.shot("source-database")
            x.click_button(APP, "OK")
            user.window("^Retrieve Data from Database Project", 60)
            user.shot("stored-projects")
            x.click_button(APP, "Ok")
            user.window("^Import Options$")
            user.shot("import-options")
            x.click_button(APP, "OK")
            box = user.window("^(Info|Move Pool Items)$", 300)
            if x.run("xdotool", "getwindowname", box).strip() != "Info":
                x.keys("Escape")
                user.window("^Info$", 60)
            user.shot("import-done")
            x.keys("Return")
            x.wait_gone("^Info$")

            x.focus(x.wait_window(FRAME))
            x.keys("F5")
            user.window("^Scenarios$")
            user.shot("scenarios")
            x.click_button(APP, "OK")
            x.wait_gone("^Scenarios$")
            x.wait_until(lambda: [re.match(FRAME, name) is not None
                                  for name in x.visible_windows(APP)] == [True],
                         "the frame to be the only window", 20)
            x.focus(x.wait_window(FRAME))
            x.run("sleep", "2")
            user.shot("imported-diagram")

            x.keys("alt+f", "x")
            user.window("^(Save\\?|Question|Confirm|Info)$")
            x.keys("alt+n")
            status = program.wait(60)
        except Session_Error as error:
            user.shot("failure")
            program.kill()
            log.flush()
            print(f"FAILED: {error}\n--- program output:\n" + open(log.name).read())
            return 1
    rows = sqlite3.connect(database)
    versions = sorted(v for (v,) in rows.execute("SELECT Project_Version FROM Project"))
    if versions != [1, 2]:
        print(f"FAILED: the database holds the versions {versions!r}, not [1, 2]")
        return 1
    values = rows.execute(
        "SELECT p.Prop_Value FROM Property_of_Element p JOIN Kalvex_Element e ON "
        "e.Qx_Component_Hexaity = p.EL_Hex AND e.Project_Version = p.EL_Project_Version "
        "WHERE e.Element_Name = 'Turn' AND e.Kalvex_Element_Type = 'Process' AND "
        "p.Prop_Use_Name = 'Takt time'").fetchall()
    if [v for (v,) in values] != ["90 s", "90 s"]:
        print(f"FAILED: the value of Turn's \"Takt time\" is stored as {values!r}")
        return 1
    return program_verdict(status, os.path.join(scratch, "program.log"), ARTIFACTS)


if __name__ == "__main__":
    sys.exit(session_main(run))
