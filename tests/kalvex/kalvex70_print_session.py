#!/usr/bin/env python3
"""Printing the example model with real keys and clicks on a virtual display: open the example
text, Print (Shift+F3), choose "Word Processor (RTF)" in "Print Options" and check that the
kit-form cover sheet left the list and that the printer-only buttons are greyed while the text
options stay available; back to the printer, the cover sheet and the buttons return. A
screenshot of each state of "Print Options" is kept in the artifact folder.

    kalvex70_print_session.py program example.txt artifact-folder

Exits 77 (skipped) when a tool it needs is missing."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_session import X_Session, Session_Error, program_verdict, session_main  # noqa: E402

PROGRAM, EXAMPLE, ARTIFACTS = sys.argv[1], sys.argv[2], sys.argv[3]
APP = "kalvex70"
FRAME = r"^Kalvex( - \[.*\])?$"  # the frame names its active window
DIALOG = "Print Options"
COVER_SHEET = "Kit Form Cover Sheet"
# The accessibility state bit of an enabled widget (first word of GetState).
STATE_ENABLED = 1 << 8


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
        """Closes the boxes that follow opening a text with their default button."""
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
        box = self.window("^(Info|Question|Confirm|Save.*)$", 20)
        if self.x.run("xdotool", "getwindowname", box).strip() != "Info":
            self.x.keys("alt+n")
            self.window("^Info$")
        self.x.keys("Return")

    def widget(self, role, name):
        x = self.x
        root = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
        for app in x._children(root):
            if x._name(app) != APP:
                continue
            for top in x._children(app):
                if x._name(top) == DIALOG:
                    found = x._find(top, role, name)
                    if found:
                        return found
        return None

    def enabled(self, role, name):
        node = self.x.wait_until(lambda: self.widget(role, name), f"the {role} {name!r}", 10)
        words = self.x.states(node)
        return bool(words) and (words[0] & STATE_ENABLED) != 0

    def expect_states(self, expected):
        for (role, name), wanted in expected.items():
            if self.enabled(role, name) != wanted:
                raise Session_Error(f"{role} {name!r} should be "
                                    f"{'enabled' if wanted else 'greyed'}")

    def expect_cover_sheet(self, listed):
        shown = self.widget("list item", COVER_SHEET) is not None
        if shown != listed:
            raise Session_Error(f"{COVER_SHEET!r} should {'' if listed else 'not '}be listed")


PRINTER_ONLY = [("push button", "Diagram"), ("push button", "Nodelist"),
                ("push button", "Matrix"), ("push button", "Printer Setup"),
                ("check box", "Matrix Graphic")]
ALWAYS = [("push button", "Text"), ("list", ""), ("check box", "Process")]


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
            x.keys("shift+F3")
            user.window(f"^{DIALOG}$")
            x.wait_until(lambda: user.widget("list item", "Project Summary"), "the list", 10)
            user.shot("print-options")
            x.click_button(APP, "Word Processor (RTF)", role="radio button")
            x.wait_until(lambda: user.widget("list item", COVER_SHEET) is None,
                         "the cover sheet leaving the list", 10)
            user.expect_states({**{k: False for k in PRINTER_ONLY},
                                **{k: True for k in ALWAYS if k[1]}})
            user.shot("word-processor")
            x.click_button(APP, "Printer", role="radio button")
            x.wait_until(lambda: user.widget("list item", COVER_SHEET), "the cover sheet", 10)
            user.expect_states({k: True for k in PRINTER_ONLY})
            user.expect_cover_sheet(True)
            x.click_button(APP, "Cancel")
            x.wait_gone(f"^{DIALOG}$")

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
