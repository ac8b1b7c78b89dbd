#!/usr/bin/env python3
"""The attachments of the example project with real keys and clicks on a virtual display:
open the example text, Project Summary (F8), Attachments, type a URL and add it, modify it
in "Modify Attachment", then OK the list and check that Attachment Summary lists the
modified URL. Screenshots of each step are kept in the artifact folder.

    kalvex70_attachments_session.py program example.txt artifact-folder

Exits 77 (skipped) when a tool it needs is missing."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_session import X_Session, Session_Error, program_verdict, session_main  # noqa: E402

PROGRAM, EXAMPLE, ARTIFACTS = sys.argv[1], sys.argv[2], sys.argv[3]
APP = "kalvex70"
FRAME = r"^Kalvex( - \[.*\])?$"  # the frame names its active window
ADDED = "http://example.org/order-handling"
MODIFIED = "http://example.org/order-handling/v2"


class User:
    def __init__(self, x, program):
        self.x = x
        self.program = program
        self.step = 0
        self.frame = None

    def shot(self, what):
        self.step += 1
        self.x.shot(os.path.join(ARTIFACTS, f"{self.step:02d}-{what}.png"))

    def window(self, pattern, timeout=20):
        found = self.x.wait_window(pattern, timeout)
        self.x.focus(found)
        return found

    def answer_messages(self, limit=4):
        """Closes the boxes that follow opening a text (messages, the list of unknown items)
        with their default button."""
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

    def open_text(self, path):
        self.x.focus(self.x.wait_window(FRAME))
        self.x.keys("alt+f", "o")
        self.x.focus(self.x.wait_window("^Open"))
        self.x.keys("ctrl+a")
        self.x.type(path)
        self.x.keys("Return")
        self.x.wait_gone("^Open")
        # "Do you want to save the changes ...": No; then the import question: Yes.
        box = self.window("^(Info|Question|Confirm|Save.*)$", 20)
        if self.x.run("xdotool", "getwindowname", box).strip() != "Info":
            self.x.keys("alt+n")
            self.window("^Info$")
        self.x.keys("Return")

    def has_item(self, window, role, name):
        """True when the program's window of that name shows a widget of role and name."""
        x = self.x
        root = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
        for app in x._children(root):
            if x._name(app) != APP:
                continue
            for top in x._children(app):
                if x._name(top) == window and x._find(top, role, name):
                    return True
        return False

    def field(self, window, role):
        """The screen rectangle of the first showing widget of a role in the program's window
        of that name."""
        x = self.x
        root = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")

        def search(node, depth):
            if depth > 12:
                return None
            for child in x._children(node):
                if x._role(child) == role:
                    extents = x.extents(child)
                    if extents and extents[2] > 0:
                        return extents
                found = search(child, depth + 1)
                if found:
                    return found
            return None

        def find():
            for app in x._children(root):
                if x._name(app) != APP:
                    continue
                for top in x._children(app):
                    if x._name(top) == window:
                        return search(top, 0)
            return None
        return x.wait_until(find, f"a {role}", 10)

    def click_field(self, window, role):
        left, top, width, height = self.field(window, role)
        self.x.click_at(left + width // 2, top + height // 2)


def run(scratch):
    os.makedirs(ARTIFACTS, exist_ok=True)
    with X_Session(scratch) as x, open(os.path.join(scratch, "program.log"), "w") as log:
        user = User(x, x.start([PROGRAM], log))
        try:
            user.frame = x.wait_window(FRAME, 60)
            x.wait_until(lambda: x.status_panes(APP)[:1] == ["NONAME"], "start-up", 60)
            user.open_text(EXAMPLE)
            user.answer_messages()

            user.x.focus(x.wait_window(FRAME))
            x.keys("F8")
            user.window("^Project Summary$")
            x.click_button(APP, "Attachments")
            user.window("^Attachment Information$")
            user.click_field("Attachment Information", "text")
            x.type(ADDED)
            x.click_button(APP, "Add URL")
            user.shot("url-added")

            x.click_button(APP, "Modify")
            user.window("^Modify Attachment$")
            x.keys("ctrl+a")
            x.type(MODIFIED)
            user.shot("modify-attachment")
            x.keys("Return")
            x.wait_gone("^Modify Attachment$")
            user.shot("url-modified")
            # OK is the default button of both; the summary's own OK also stands on screen.
            user.window("^Attachment Information$")
            x.keys("Return")
            x.wait_gone("^Attachment Information$")
            user.window("^Project Summary$")
            x.keys("Return")
            x.wait_gone("^Project Summary$")

            # The summary lists the modified line.
            user.x.focus(x.wait_window(FRAME))
            x.keys("alt+r", "h")
            user.window("^Attachment Summary$")
            user.shot("attachment-summary")
            line = f"URL {MODIFIED} is Attached to Project Order Handling"
            x.wait_until(lambda: user.has_item("Attachment Summary", "list item", line),
                         f"the line {line!r}", 10)
            x.click_button(APP, "Done")
            x.wait_gone("^Attachment Summary$")

            user.x.focus(x.wait_window(FRAME))
            x.keys("alt+f", "x")
            user.window("^(Save\\?|Question|Confirm|Info)$")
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
