#!/usr/bin/env python3
"""What a new user does, with real keys and clicks on a virtual display: open the example
text from File > Open, stop a long import with Stop and another with Escape, export and
import a text, and leave by File > Exit. After each job no job box may be left on screen,
and the program must end with status 0 (under the sanitizers in the debug build). A
screenshot of each step is kept in the artifact folder.

    kalvex70_user_session.py program example.txt artifact-folder

Exits 77 (skipped) when a tool it needs is missing."""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_session import X_Session, Session_Error, program_verdict, session_main  # noqa: E402

PROGRAM, EXAMPLE, ARTIFACTS = sys.argv[1], sys.argv[2], sys.argv[3]
APP = "kalvex70"
FRAME = r"^Kalvex( - \[.*\])?$"  # the frame names its active window
JOB_BOX = "^Job Status$"
# The centre of the job box's Stop button, from the box's top right corner.
STOP_FROM_RIGHT, STOP_FROM_TOP = 51, 22
# The process the user creates in the process pool.
NEW_PROCESS = "Deburr Edges"
# The accessibility state SELECTED of an item: bit 23 of GetState's first word (25 is SHOWING).
STATE_SELECTED = 1 << 23


def misspelled_text(path):
    """A model whose one description holds one word the dictionary lacks."""
    with open(path, "w", encoding="cp1252", newline="\n") as out:
        out.write("Tellum Neutral Text;  Version:2.20;  5/14/2024  08:30.00\n\n"
                  "Project Summary\n  Creator:  Test\n  Project:  Spelling\n"
                  "  Description\nThe order is checkd by the sales office.\n"
                  "  End  Description\nEnd  Project Summary\n")


def long_text(example, path, lines):
    """The example with enough extra processes put in front of its own to make `lines`
    lines: its diagrams still find every process they name."""
    with open(example, encoding="cp1252") as source:
        text = source.read().split("\n")
    pool = text.index("Process Pool")
    extra = []
    number = 100000
    while len(text) + len(extra) < lines:
        extra += [f"Process  {number}", f"  Name:  Generated step {number}",
                  "  Creator:  Test", "  Glossary", "", "  End  Glossary", "  Note List",
                  "  End  Note List", "  Source List", "  End  Source List",
                  f"End  Process  {number}", ""]
        number += 1
    with open(path, "w", encoding="cp1252", newline="\n") as out:
        out.write("\n".join(text[:pool + 1] + extra + text[pool + 1:]))


class User:
    def __init__(self, x, program, log_path):
        self.x = x
        self.program = program
        self.log_path = log_path
        self.step = 0
        self.frame = None

    def shot(self, what):
        self.step += 1
        self.x.shot(os.path.join(ARTIFACTS, f"{self.step:02d}-{what}.png"))

    def alive(self, when):
        if self.program.poll() is not None:
            raise Session_Error(f"the program ended ({self.program.returncode}) {when}")

    def only_the_frame(self, when):
        """No box may be left: the frame is the program's one visible window."""
        def settled():
            names = self.x.visible_windows(APP)
            return names if [bool(re.match(FRAME, n)) for n in names] == [True] else None
        try:
            self.x.wait_until(settled, "the frame to be the only window", 10)
        except Session_Error:
            raise Session_Error(f"{when}: windows left on screen: "
                                f"{self.x.visible_windows(APP)}") from None

    def box(self, timeout=30):
        """Waits for a window of the program besides the frame; focuses it, answers its id."""
        def other():
            ids = [w for w in self.x.visible_ids(APP) if w != self.frame]
            return ids[0] if ids else None
        found = self.x.wait_until(other, "a box besides the frame", timeout)
        self.x.focus(found)
        return found

    def menu(self, *keys):
        self.x.focus(self.x.wait_window(FRAME))
        self.x.keys(*keys)

    def choose_file(self, path, dialog="^(Open|Save As|Import|Export).*"):
        self.x.focus(self.x.wait_window(dialog))
        self.x.keys("ctrl+a")
        self.x.type(path)
        self.x.keys("Return")
        self.x.wait_gone(dialog)

    def answer_messages(self, limit=4):
        """Closes the message boxes that follow a job with their default button."""
        for _ in range(limit):
            try:
                self.box(timeout=3)
            except Session_Error:
                return
            self.x.keys("Return", pause=0.8)

    def open_text(self, path):
        self.menu("alt+f", "o")
        self.choose_file(path)
        box = self.box()
        if self.x.run("xdotool", "getwindowname", box).strip() != "Info":
            # "Do you want to save the changes ...": No.
            self.x.keys("alt+n")
        # "The file selected is a ... text file.  Import to a new project?": Yes.
        self.x.focus(self.x.wait_window("^Info$"))
        self.x.keys("Return")


    def import_text(self, path, shot=None):
        self.menu("ctrl+F3")
        self.x.wait_window("Import", 20)
        if shot:
            self.shot(shot)
        self.x.keys("Return")
        self.choose_file(path)

    def centre(self, node):
        left, top, width, height = self.x.extents(node)
        return left + width // 2, top + height // 2

    def pool_nodes(self, role):
        """The showing nodes of a role in the pool dialog, in order."""
        x = self.x
        root = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
        found = []

        def walk(node, depth):
            if depth > 12:
                return
            for child in x._children(node):
                if x._role(child) == role:
                    found.append(child)
                walk(child, depth + 1)
        for app in x._children(root):
            if x._name(app) != APP:
                continue
            for top in x._children(app):
                if x._name(top) == "Process Pool":
                    walk(top, 0)
        return found

    def pool_node(self, role, name=None):
        for node in self.pool_nodes(role):
            if name is None or self.x._name(node) == name:
                return node
        return None

    def pool_items(self):
        return self.pool_nodes("list item")

    def selected_items(self):
        return [self.x._name(n) for n in self.pool_items()
                if (self.x.states(n) or [0])[0] & STATE_SELECTED]

    def first_pane(self, text, when):
        try:
            self.x.wait_until(lambda: self.x.status_panes(APP)[:1] == [text],
                              f"{text!r} in the status bar", 20)
        except Session_Error:
            raise Session_Error(f"{when}: the status bar reads {self.x.status_panes(APP)}") \
                from None


def run(scratch):
    os.makedirs(ARTIFACTS, exist_ok=True)
    big = os.path.join(scratch, "Long_Model.txt")
    # Long enough that the debug build is still reading it seconds after its job box shows,
    # however busy the machine: Stop and Escape come while the job runs.
    long_text(EXAMPLE, big, 400000)
    exported = os.path.join(scratch, "Exported.txt")
    with X_Session(scratch) as x, open(os.path.join(scratch, "program.log"), "w") as log:
        user = User(x, x.start([PROGRAM], log), log.name)
        try:
            user.frame = x.wait_window(FRAME, 60)
            # Start-up ends with the new untitled project named in the status bar.
            x.wait_until(lambda: x.status_panes(APP)[:1] == ["NONAME"], "start-up", 60)
            user.only_the_frame("at start")
            user.shot("main-window")

            user.open_text(EXAMPLE)
            user.answer_messages()
            user.only_the_frame("after opening the example")
            user.shot("example-opened")

            # Stop, pressed with the mouse while the long text is converted on opening. A
            # stopped conversion is a cancelled open: no project is left.
            user.open_text(big)
            box = x.wait_window(JOB_BOX, 30)
            user.shot("long-open-running")
            # The job answers the accessibility bus too slowly to look the button up there:
            # Stop heads the box's right-hand button column.
            left, top, width, _ = x.geometry(box)
            x.click_at(left + width - STOP_FROM_RIGHT, top + STOP_FROM_TOP)
            x.wait_gone(JOB_BOX, 30)
            user.shot("long-open-stopped")
            user.answer_messages()
            user.alive("after Stop")
            user.only_the_frame("after Stop")
            user.first_pane("[None]", "after the stopped open")

            user.open_text(EXAMPLE)
            user.answer_messages()
            user.only_the_frame("after opening the example again")

            # The process pool from its accelerator: a name typed and created, two items
            # selected with Ctrl and a click, Done; opened again, the pool holds the new item.
            user.menu("ctrl+p")
            user.box()
            user.shot("process-pool")
            x.click_at(*user.centre(x.wait_until(lambda: user.pool_node("text"),
                                                 "the name field", 20)))
            x.type(NEW_PROCESS)
            x.click_button(APP, "Create New")
            created = x.wait_until(lambda: user.pool_node("list item", NEW_PROCESS),
                                   "the new process in the list", 20)
            items = user.pool_items()
            other = next(i for i in items if x._name(i) != NEW_PROCESS)
            x.click_at(*user.centre(other))
            x.run("xdotool", "keydown", "ctrl")
            x.click_at(*user.centre(created))
            x.run("xdotool", "keyup", "ctrl")
            x.wait_until(lambda: sorted(user.selected_items()) ==
                         sorted([NEW_PROCESS, x._name(other)]), "two selected items", 20)
            user.shot("process-pool-two-selected")
            x.click_button(APP, "Done")
            user.only_the_frame("after the process pool")
            user.menu("ctrl+p")
            user.box()
            x.wait_until(lambda: user.pool_node("list item", NEW_PROCESS),
                         "the new process kept in the pool", 20)
            user.shot("process-pool-again")
            x.keys("Escape")
            user.only_the_frame("after the process pool again")

            # Export the project as text.
            user.menu("ctrl+F2")
            x.wait_window("Export", 20)
            user.shot("export-text-options")
            x.keys("Return")
            user.choose_file(exported)
            user.answer_messages()
            user.only_the_frame("after the export")
            if not os.path.getsize(exported):
                raise Session_Error("the export wrote nothing")
            with open(exported, encoding="cp1252") as text:
                if f"Name:  {NEW_PROCESS}" not in text.read():
                    raise Session_Error("the export lacks the process created in the pool")

            # Escape on the job box stops an import into the open project, which keeps what
            # was read.
            user.import_text(big)
            box = x.wait_window(JOB_BOX, 30)
            x.focus(box)
            x.keys("Escape")
            x.wait_gone(JOB_BOX, 30)
            user.shot("long-import-stopped-by-escape")
            user.answer_messages()
            user.alive("after Escape")
            user.only_the_frame("after Escape")
            user.first_pane("+ NONAME", "after the stopped import")

            # The exported text read back into the project.
            user.import_text(exported, shot="import-options")
            user.answer_messages()
            user.only_the_frame("after the import")
            user.shot("after-import")

            # Spelling: the whole project checked from the options, Start in the description
            # that holds the misspelled word, the engine's dialog changes it, Save keeps it.
            misspelled = os.path.join(scratch, "Spelling.txt")
            misspelled_text(misspelled)
            user.open_text(misspelled)
            user.answer_messages()
            user.only_the_frame("after opening the misspelled model")
            # Simulation... shares the S; Spelling is the menu's last item.
            user.menu("alt+o", "Up", "Return")
            x.wait_window("^Spell Check Options$")
            user.shot("spell-check-options")
            x.click_button(APP, "Spell Check Desc. of Entire Repository")
            x.wait_window("^Project: ")
            x.click_button(APP, "Start")
            x.wait_window("^Check Spelling$")
            user.shot("check-spelling")
            x.click_button(APP, "Replace")
            x.wait_gone("^Check Spelling$")
            user.shot("descriptive-text-after-change")
            x.click_button(APP, "Save")
            x.wait_gone("^Project: ")
            user.only_the_frame("after the spelling check")

            user.menu("alt+f", "x")
            x.keys("alt+n")
            status = user.program.wait(60)
        except Session_Error as error:
            user.shot("failure")
            user.program.kill()
            log.flush()
            print(f"FAILED: {error}\n--- program output:\n" + open(log.name).read())
            return 1
    return program_verdict(status, os.path.join(scratch, "program.log"), ARTIFACTS)


if __name__ == "__main__":
    sys.exit(session_main(run))
