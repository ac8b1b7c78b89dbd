#!/usr/bin/env python3
""""Diagram Options" with real input on a virtual display: open the example text, Options >
Diagram, pick the zoom "50%" and another face with the mouse, check that the sample was
painted anew (the dialog's picture changes with each pick), confirm, and close the program
without saving. Screenshots of each step are kept in the artifact folder.

    kalvex70_diagram_options_session.py program example.txt artifact-folder

Exits 77 (skipped) when a tool it needs is missing."""
import filecmp
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_session import X_Session, Session_Error, program_verdict, session_main  # noqa: E402

PROGRAM, EXAMPLE, ARTIFACTS = sys.argv[1], sys.argv[2], sys.argv[3]
APP = "kalvex70"
FRAME = r"^Kalvex( - \[.*\])?$"  # the frame names its active window
DIALOG = "^Diagram Options$"


class User:
    def __init__(self, x, program):
        self.x = x
        self.program = program
        self.step = 0
        self.frame = None

    def shot(self, what):
        self.step += 1
        path = os.path.join(ARTIFACTS, f"{self.step:02d}-{what}.png")
        self.x.shot(path)
        return path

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

    def combo_names(self):
        """The names of the showing combo boxes of the dialog, in tree order."""
        x = self.x
        root = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
        names = []

        def walk(node, depth):
            if depth > 12:
                return
            for child in x._children(node):
                if x._role(child) == "combo box":
                    names.append(x._name(child))
                walk(child, depth + 1)

        for app in x._children(root):
            if x._name(app) == APP:
                for top in x._children(app):
                    if x._name(top) == "Diagram Options":
                        walk(top, 0)
        return names

    def pick(self, combo, entry):
        """Opens the combo box shown as combo with a click and clicks its entry."""
        self.x.click_button(APP, combo, role="combo box")
        self.x.click_button(APP, entry, role="list item")
        self.x.wait_until(lambda: entry in self.combo_names(), f"{entry!r} chosen", 10)


def run(scratch):
    os.makedirs(ARTIFACTS, exist_ok=True)
    for old in os.listdir(ARTIFACTS):
        if old.endswith(".png"):
            os.remove(os.path.join(ARTIFACTS, old))
    with X_Session(scratch) as x, open(os.path.join(scratch, "program.log"), "w") as log:
        user = User(x, x.start([PROGRAM], log))
        try:
            user.frame = x.wait_window(FRAME, 60)
            x.wait_until(lambda: x.status_panes(APP)[:1] == ["NONAME"], "start-up", 60)
            user.open_text(EXAMPLE)
            user.answer_messages()

            user.x.focus(x.wait_window(FRAME))
            x.keys("alt+o", "d")
            user.window(DIALOG)
            names = x.wait_until(lambda: (lambda n: n if len(n) == 3 else None)(
                user.combo_names()), "the three lists", 10)
            face, _size, zoom = names
            before = user.shot("diagram-options")

            user.pick(zoom, "50%")
            zoomed = user.shot("zoom-50")
            if filecmp.cmp(before, zoomed, shallow=False):
                raise Session_Error("the sample did not change with the zoom")

            x.click_button(APP, face, role="combo box")

            def other_face():
                root = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
                for app in x._children(root):
                    if x._name(app) != APP:
                        continue
                    stack = [(app, 0)]
                    while stack:
                        node, depth = stack.pop()
                        if depth > 14:
                            continue
                        for child in x._children(node):
                            name = x._name(child)
                            # The popups of the size and zoom lists hold numbers and
                            # percentages; a face is neither.
                            if (x._role(child) == "list item" and name not in (face, "")
                                    and not name.isdigit() and not name.endswith("%")):
                                return name
                            stack.append((child, depth + 1))
                return None
            chosen = x.wait_until(other_face, "another face", 10)
            x.click_button(APP, chosen, role="list item")
            x.wait_until(lambda: chosen in user.combo_names(), f"{chosen!r} chosen", 10)
            refaced = user.shot("face-chosen")
            if filecmp.cmp(zoomed, refaced, shallow=False):
                raise Session_Error("the sample did not change with the face")

            user.window(DIALOG)
            x.click_button(APP, "OK")
            x.wait_gone(DIALOG)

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
