#!/usr/bin/env python3
"""The windows of the example model as a new user meets them, with real keys and clicks on a
virtual display, the frame's title read at every step: the model opened from the command line
(its node list in front), F5 and a double click on the first scenario, the scenario window
maximised, Window > Cascade, the Window menu's list of windows choosing the node list and then
the scenario again, the matrix opened beside them in a size to work in and closed with Ctrl+F4,
which brings the scenario back (the window active before it, not the first one opened), and
Print of the scenario's graphics to a PDF file, chosen in a printer set-up that accepts with
OK, after which the scenario window is still the active one; the scenario maximised and closed
with Ctrl+F4 leaves the node list maximised in front. Then a second start on the same display
hands over to the running copy, which comes to the front, while a start on another display
runs a copy of its own. A screenshot of each step is kept in the artifact folder.

    kalvex70_windows_session.py program example.TLM artifact-folder

Exits 77 (skipped) when a tool it needs is missing."""
import glob
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_session import X_Session, Session_Error, program_verdict, session_main  # noqa: E402

PROGRAM, EXAMPLE, ARTIFACTS = sys.argv[1], sys.argv[2], sys.argv[3]
APP = "kalvex70"
FRAME = r"^Kalvex( - \[.*\])?$"
NAMED = re.compile(r"^Kalvex - \[(.+)\]$")
# The title bar of a child window, measured from the window's top edge.
TITLE_BAR_Y = 10


class User:
    def __init__(self, x, program):
        self.x = x
        self.program = program
        self.step = 0
        self.frame = None
        self.titles = []

    def shot(self, what):
        self.step += 1
        self.x.shot(os.path.join(ARTIFACTS, f"{self.step:02d}-{what}.png"))

    def title(self):
        return self.x.run("xdotool", "getwindowname", self.frame).strip()

    def expect_title(self, when, wanted=None, not_this=None):
        """Waits until the frame's title names a window (the one wanted, when given, and not
        not_this); answers the window's caption and notes the title for the log."""
        def named():
            found = NAMED.match(self.title())
            if not found:
                return None
            caption = found.group(1)
            if (wanted is not None and caption != wanted) or caption == not_this:
                return None
            return caption
        try:
            caption = self.x.wait_until(named, f"the frame's title {when}", 20)
        except Session_Error:
            raise Session_Error(f"{when}: the frame's title reads {self.title()!r}") from None
        self.titles.append((when, self.title()))
        print(f"{when}: {self.title()}")
        return caption

    def menu(self, *keys):
        self.x.focus(self.frame)
        self.x.keys(*keys)

    def node(self, role, name=None, window=None):
        """The first showing accessible node of a role (and name) in the program's windows
        (or in the top-level window of that name)."""
        x = self.x
        root = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")

        def search(node, depth):
            if depth > 14:
                return None
            for child in x._children(node):
                if x._role(child) == role and (name is None or
                                               x._name(child).replace("&", "") == name):
                    extents = x.extents(child)
                    if extents and extents[2] > 0:
                        return child
                found = search(child, depth + 1)
                if found:
                    return found
            return None
        for app in x._children(root):
            if x._name(app) != APP:
                continue
            for top in x._children(app):
                if window is None or x._name(top) == window:
                    found = search(top, 0)
                    if found:
                        return found
        return None

    def window_menu(self, key=None):
        """Opens the Window menu and, given a key, chooses its item. Waits for the menu to show
        and, after the choice, to close: a menu still closing would take the next key."""
        x = self.x
        self.menu("alt+w")
        x.wait_until(lambda: [w for w in x.visible_ids(APP) if w != self.frame],
                     "the Window menu", 10)
        if key is not None:
            x.keys(key)
            x.wait_until(lambda: x.visible_ids(APP) == [self.frame],
                         "the Window menu to close", 10)

    def client_area(self):
        """The frame's client area, (x, y, width, height) on the screen: the pane that holds
        the child windows."""
        pane = self.x.wait_until(lambda: self.node("layered pane"), "the client area", 10)
        return tuple(self.x.extents(pane))

    def child_extents(self, caption):
        """Where a child window stands, title bar included: (x, y, width, height)."""
        # A child window is a "frame" on the accessibility bus, named by its caption.
        sub = self.x.wait_until(lambda: self.node("frame", caption),
                                f"the window {caption!r}", 10)
        return tuple(self.x.extents(sub))

    def expect_maximised(self, caption, when):
        """Waits until the child window covers the whole client area, as a maximised child
        does and no other: cascaded or tiled children stand inside it with their title bars."""
        area = self.client_area()
        try:
            self.x.wait_until(lambda: self.child_extents(caption) == area,
                              f"{caption!r} to be maximised", 10)
        except Session_Error:
            raise Session_Error(f"{when}: {caption!r} stands at {self.child_extents(caption)}, "
                                f"not over the whole client area {area}: not maximised") from None

    def maximise(self, caption, when):
        """Maximises a child window as a user does, by a double click on its title bar (none
        when it is maximised already: then it has no title bar of its own)."""
        left, top, width, height = self.child_extents(caption)
        if (left, top, width, height) != self.client_area():
            self.x.move(left + width // 2, top + TITLE_BAR_Y)
            self.x.run("xdotool", "click", "--repeat", "2", "--delay", "120", "1")
        self.expect_maximised(caption, when)

    def double_click(self, node):
        left, top, width, height = self.x.extents(node)
        self.x.move(left + width // 2, top + height // 2)
        self.x.run("xdotool", "click", "--repeat", "2", "--delay", "120", "1")


def focused(x):
    """The top-level window that has the keyboard focus."""
    return x.run("xdotool", "getwindowfocus").strip()


def pdf_files(folder):
    return sorted(glob.glob(os.path.join(folder, "**", "*.pdf"), recursive=True))


def run(scratch):
    os.makedirs(ARTIFACTS, exist_ok=True)
    model = os.path.join(scratch, "Assembly.TLM")
    shutil.copyfile(EXAMPLE, model)
    with X_Session(scratch) as x, open(os.path.join(scratch, "program.log"), "w") as log:
        user = User(x, x.start([PROGRAM, model], log))
        try:
            user.frame = x.wait_window(FRAME, 60)
            nodes = user.expect_title("with the example open")
            user.shot("example-node-list")

            # F5, and a double click on the first scenario of "Scenarios".
            user.menu("F5")
            x.wait_window("^Scenarios$")
            item = x.wait_until(lambda: user.node("list item", window="Scenarios"),
                                "the first scenario", 20)
            user.shot("scenarios-dialog")
            user.double_click(item)
            x.wait_gone("^Scenarios$")
            scenario = user.expect_title("with the scenario open", not_this=nodes)
            user.shot("scenario-open")

            # Maximised by a double click on its title bar.
            user.maximise(scenario, "the scenario maximised")
            user.expect_title("with the scenario maximised", wanted=scenario)
            user.shot("scenario-maximised")

            # Window > Cascade.
            user.window_menu("c")
            time.sleep(1)
            user.expect_title("after Cascade", wanted=scenario)
            user.shot("cascade")

            # The Window menu lists both windows: the node list, then the scenario again.
            user.window_menu()
            user.shot("window-menu")
            x.keys("1")
            x.wait_until(lambda: x.visible_ids(APP) == [user.frame], "the Window menu to close",
                         10)
            user.expect_title("after choosing the node list", wanted=nodes)
            user.shot("node-list-chosen")
            user.window_menu("2")
            user.expect_title("after choosing the scenario", wanted=scenario)
            user.shot("scenario-chosen")

            # Project > Process->Object Matrix beside the cascaded windows: the new window
            # takes a cascade step in a size to work in, not a small one in the corner.
            user.menu("alt+r", "m")
            x.wait_window("^Scenarios$")
            item = x.wait_until(lambda: user.node("list item", window="Scenarios"),
                                "the first scenario", 20)
            user.double_click(item)
            x.wait_gone("^Scenarios$")
            matrix = user.expect_title("with the matrix open", not_this=scenario)
            time.sleep(1)
            user.shot("matrix-after-cascade")
            _, _, area_width, area_height = user.client_area()
            _, _, width, height = user.child_extents(matrix)
            if width < area_width * 2 // 3 or height < area_height * 2 // 3:
                raise Session_Error(f"the matrix opened {width} x {height} in a client area of "
                                    f"{area_width} x {area_height}")
            # Ctrl+F4 on it brings back the window active before it, the scenario, not the
            # first one opened.
            user.menu("ctrl+F4")
            user.expect_title("after Ctrl+F4 on the matrix", wanted=scenario)
            user.shot("scenario-after-closing-the-matrix")

            # Print (Shift+F3) of the scenario's graphics, to a PDF file chosen in the printer
            # set-up.
            before = pdf_files(scratch)
            user.menu("shift+F3")
            x.wait_window("^Print Options$")
            x.click_button(APP, "Graphics", role="check box")
            x.click_button(APP, "Printer Setup")
            x.wait_window("^Print Setup$")
            time.sleep(1)
            user.shot("printer-setup")
            # The set-up chooses a printer and prints nothing: it accepts with OK.
            if x.find_button(APP, "Print") is not None:
                raise Session_Error("the printer set-up's accept button reads Print")
            x.keys("Return")
            time.sleep(1)
            x.wait_window("^Print Options$")
            user.shot("print-options")
            x.click_button(APP, "OK")
            x.wait_gone("^Print Options$", 60)
            x.wait_until(lambda: len(pdf_files(scratch)) > len(before), "the PDF file", 60)
            time.sleep(2)
            for _ in range(3):
                ids = [w for w in x.visible_ids(APP) if w != user.frame]
                if not ids:
                    break
                x.focus(ids[0])
                x.keys("Return", pause=0.8)
            user.expect_title("after printing", wanted=scenario)
            user.shot("after-printing")
            print("printed: " + ", ".join(pdf_files(scratch)))

            # The scenario maximised again, then Ctrl+F4: it closes as its close box would,
            # and the node list comes up in its place, maximised as the scenario was.
            user.maximise(scenario, "the scenario maximised again")
            user.shot("scenario-maximised-again")
            user.menu("ctrl+F4")
            user.expect_title("after Ctrl+F4", wanted=nodes)
            user.shot("node-list-after-ctrl-f4")
            if user.node("frame", scenario):
                raise Session_Error("after Ctrl+F4: the scenario window is still open")
            user.expect_maximised(nodes, "after Ctrl+F4 closed the maximised scenario")

            # A second start on this display, while another program has the focus, hands over:
            # it ends at once, and the running copy's frame comes to the front with the focus.
            other_program = x.start(["xmessage", "-center", "Another program"],
                                    subprocess.DEVNULL)
            note = x.wait_window("^xmessage$")
            x.focus(note)
            x.wait_until(lambda: focused(x) == note, "the other program's focus", 10)
            user.shot("other-program-in-front")
            with open(os.path.join(scratch, "second.log"), "w") as second_log:
                second = x.start([PROGRAM], second_log)
                if second.wait(60) != 0:
                    raise Session_Error(f"the second start ended with {second.returncode}")
            x.wait_until(lambda: focused(x) == user.frame,
                         "the running frame to take the focus", 20)
            user.shot("after-hand-over")
            other_program.kill()

            # A start on another display is a copy of its own there.
            other_scratch = os.path.join(scratch, "other")
            os.makedirs(other_scratch)
            with X_Session(other_scratch) as other, \
                    open(os.path.join(scratch, "other.log"), "w") as other_log:
                env = dict(x.env, DISPLAY=other.env["DISPLAY"],
                           XAUTHORITY=other.env["XAUTHORITY"])
                third = subprocess.Popen([PROGRAM], env=env, stdout=other_log,
                                         stderr=subprocess.STDOUT)
                try:
                    other.wait_window("^Kalvex", 60)
                    other.shot(os.path.join(ARTIFACTS, f"{user.step + 1:02d}-other-display.png"))
                    if third.poll() is not None:
                        raise Session_Error("the copy on the other display ended")
                finally:
                    third.kill()
                    third.wait()

            user.menu("alt+f", "x")
            time.sleep(1)
            if [w for w in x.visible_ids(APP) if w != user.frame]:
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
