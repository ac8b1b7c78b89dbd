#!/usr/bin/env python3
"""Two copies of the program on one project file, each on a display of its own, with real keys:
the first opens the project; the second opens it too and is told that it is open in another
copy; the second's F2 is refused ("Database locked.") while the first holds the file; the first
saves (F2) and quits; the second's F2 then asks before it replaces the first's work, naming the
file: Cancel leaves the file as the first saved it, Yes overwrites it and keeps the first's work
in the ".BAK". Both programs end with status 0. Screenshots of each step are kept in the
artifact folder.

    kalvex70_two_copies_session.py program kx_text example.txt artifact-folder

Exits 77 (skipped) when a tool it needs is missing."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_session import X_Session, Session_Error, program_verdict, session_main  # noqa: E402

PROGRAM, KX_TEXT, EXAMPLE, ARTIFACTS = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
APP = "kalvex70"
FRAME = r"^Kalvex( - \[.*\])?$"  # the frame names its active window


class User:
    """One copy of the program on its own display."""

    def __init__(self, x, name, program):
        self.x = x
        self.name = name
        self.program = program
        self.frame = None

    def shot(self, step, what):
        self.x.shot(os.path.join(ARTIFACTS, f"{step:02d}-{self.name}-{what}.png"))

    def front(self):
        self.x.focus(self.x.wait_window(FRAME, 60))

    def box(self, title, timeout=20):
        """Waits for the message box of that caption, brings it to the front and answers the
        texts it shows."""
        self.x.focus(self.x.wait_window(f"^{title}$", timeout))
        return self.x.wait_until(lambda: self.x.active_texts(APP) or None, "the box's text", 10)

    def quit(self):
        self.front()
        self.x.keys("alt+f", "x")
        return self.program.wait(60)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def expect(condition, what):
    if not condition:
        raise Session_Error(what)


def run(scratch):
    os.makedirs(ARTIFACTS, exist_ok=True)
    for old in os.listdir(ARTIFACTS):
        if old.endswith(".png"):
            os.remove(os.path.join(ARTIFACTS, old))
    project = os.path.join(scratch, "Order.TLM")
    subprocess.run([KX_TEXT, EXAMPLE, project], check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    expect(os.path.getsize(project) > 0, "kx_text made no project")
    # One temporary folder for both copies, as on one machine: their working copies and the
    # record of the files they made.
    temp = os.path.join(scratch, "tmp")
    os.makedirs(temp)
    first_dir, second_dir = os.path.join(scratch, "one"), os.path.join(scratch, "two")
    os.makedirs(first_dir)
    os.makedirs(second_dir)
    with X_Session(first_dir) as x1, X_Session(second_dir) as x2, \
            open(os.path.join(scratch, "first.log"), "w") as log1, \
            open(os.path.join(scratch, "second.log"), "w") as log2:
        x1.env["TMPDIR"] = temp
        x2.env["TMPDIR"] = temp
        first = User(x1, "first", x1.start([PROGRAM, project], log1))
        second = None
        try:
            first.front()
            x1.wait_until(lambda: any("Nodelist" in p for p in x1.status_panes(APP)),
                          "the project open", 60)
            first.shot(1, "opened")

            second = User(x2, "second", x2.start([PROGRAM, project], log2))
            texts = second.box("Info", 60)
            second.shot(2, "open-elsewhere")
            expect(any("is open in another copy of the program" in t and project in t
                       for t in texts), f"no word of the other copy: {texts}")
            x2.keys("Return")
            # The start-up ends with the project's window opened.
            x2.wait_until(lambda: any("Nodelist" in p for p in x2.status_panes(APP)),
                          "the start-up", 60)

            second.front()
            x2.keys("F2")
            texts = second.box("Error")
            second.shot(3, "database-locked")
            expect(any("Database locked." in t for t in texts), f"not refused: {texts}")
            x2.keys("Return")

            first.front()
            x1.keys("F2", pause=2)
            first.shot(4, "saved")
            expect(first.quit() == 0, "the first copy did not end with 0")
            firsts = read(project)

            second.front()
            x2.keys("F2")
            texts = second.box(r"Save\?|Question|Confirm|Kalvex")
            second.shot(5, "changed-since-opened")
            expect(any(f'"{project}" has changed since this copy' in t for t in texts),
                   f"no question naming the file: {texts}")
            x2.keys("Escape", pause=1)
            x2.wait_gone(r"^(Save\?|Question|Confirm)$")
            expect(read(project) == firsts, "cancel changed the file")

            second.front()
            x2.keys("F2")
            second.box(r"Save\?|Question|Confirm|Kalvex")
            x2.keys("alt+y", pause=2)
            second.front()
            second.shot(6, "overwritten")
            expect(read(project) != firsts, "Yes did not overwrite the file")
            expect(read(os.path.join(scratch, "Order.BAK")) == firsts,
                   "the first's work is not in the backup")
            status = second.quit()
        except Session_Error as error:
            for user in (first, second):
                if user is not None:
                    user.shot(9, "failure")
                    user.program.kill()
            log1.flush()
            log2.flush()
            print(f"FAILED: {error}\n--- first:\n" + open(log1.name).read() +
                  "\n--- second:\n" + open(log2.name).read())
            return 1
    verdict = program_verdict(0, log1.name, ARTIFACTS)
    return verdict or program_verdict(status, log2.name, ARTIFACTS)


if __name__ == "__main__":
    sys.exit(session_main(run))
