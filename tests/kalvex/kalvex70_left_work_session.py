#!/usr/bin/env python3
"""The work of a killed copy offered back at the restart, with real keys and clicks on a
virtual display: the program opens the example project, a URL is attached to it in Project
Summary (F8), and with no input for twice the working copy's keep delay the program is killed
(SIGKILL) before it saves. A restart with another project on the command line opens that
project first, then offers the work in one box, which Cancel keeps; that project is closed
(File, Close) and the program killed again. The next restart without a file lists the closed
project in the File menu and offers the work: Yes opens it as an untitled, modified project.
That copy is killed too, again without input after the edit; the next restart offers its work
again, and No removes it, leaving no working copy behind. The last program ends with status 0.
Screenshots of each step are kept in the artifact folder.

    kalvex70_left_work_session.py program kx_text example.txt artifact-folder

Exits 77 (skipped) when a tool it needs is missing."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_session import X_Session, Session_Error, program_verdict, session_main  # noqa: E402

PROGRAM, KX_TEXT, EXAMPLE, ARTIFACTS = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
APP = "kalvex70"
FRAME = r"^Kalvex( - \[.*\])?$"  # the frame names its active window
URL = "http://example.org/unsaved-work"
OFFER = "A copy of the program that ended without closing left unsaved work"
# Twice the delay after which the program keeps a change in its working copy.
QUIET_SECONDS = 4.5


class User:
    def __init__(self, x):
        self.x = x
        self.step = 0

    def shot(self, what):
        self.step += 1
        self.x.shot(os.path.join(ARTIFACTS, f"{self.step:02d}-{what}.png"))

    def window(self, pattern, timeout=20):
        found = self.x.wait_window(pattern, timeout)
        self.x.focus(found)
        return found

    def frame_panes(self, text, what):
        self.x.wait_until(lambda: any(text in p for p in self.x.status_panes(APP)), what, 60)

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
                if x._name(app) == APP:
                    for top in x._children(app):
                        if x._name(top) == window:
                            return search(top, 0)
            return None
        left, top, width, height = x.wait_until(find, f"a {role}", 10)
        x.click_at(left + width // 2, top + height // 2)

    def attach_url(self):
        x = self.x
        self.window(FRAME)
        x.keys("F8")
        self.window("^Project Summary$")
        x.click_button(APP, "Attachments")
        self.window("^Attachment Information$")
        self.field("Attachment Information", "text")
        x.type(URL)
        x.click_button(APP, "Add URL")
        self.shot("url-added")
        x.keys("Return")
        x.wait_gone("^Attachment Information$")
        self.window("^Project Summary$")
        x.keys("Return")
        x.wait_gone("^Project Summary$")

    def stay_quiet(self):
        """No input at all for twice the keep delay: the change alone has the program keep its
        work in its working copy."""
        time.sleep(QUIET_SECONDS)

    def file_menu_lists(self, name):
        """Whether the File menu lists a recent project of that name (opened, then closed)."""
        self.window(FRAME)
        self.x.keys("alt+f")
        try:
            return self.x.wait_until(
                lambda: self.x.find_showing(APP, "menu item", lambda n: name in n),
                f"{name} in the File menu", 10) is not None
        except Session_Error:
            return False
        finally:
            self.shot("file-menu")
            self.x.keys("Escape")

    def offer(self):
        """The restart's offer: its texts, once it shows."""
        def texts():
            found = self.x.active_texts(APP)
            return found if any(OFFER in t for t in found) else None
        return self.x.wait_until(texts, "the offer of the left work", 90)


def working_copies(temp):
    return sorted(n for n in os.listdir(temp) if n.startswith("Qx_"))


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
    saved = open(project, "rb").read()
    temp = os.path.join(scratch, "tmp")
    os.makedirs(temp)
    other = os.path.join(scratch, "Other.TLM")
    with open(other, "wb") as copy:
        copy.write(saved)
    with X_Session(scratch) as x, open(os.path.join(scratch, "program.log"), "w") as log:
        x.env["TMPDIR"] = temp
        user = User(x)
        program = x.start([PROGRAM, project], log)
        try:
            user.window(FRAME, 60)
            user.frame_panes("Nodelist", "the project open")
            user.attach_url()
            user.shot("edited")
            user.stay_quiet()
            program.kill()
            program.wait()
            expect(working_copies(temp), "the killed copy left no working copy")

            # A start with a file opens it, then offers the work in one box: Cancel keeps it.
            program = x.start([PROGRAM, other], log)
            texts = user.offer()
            user.shot("offered-over-a-file")
            expect(any(f'"{project}"' in t for t in texts), f"the project is not named: {texts}")
            expect(any("in place of the one open now" in t for t in texts),
                   f"the offer does not say what becomes of the open file: {texts}")
            x.wait_until(lambda: x.status_panes(APP)[:1] == ["Other"],
                         "the file named at the start", 20)
            x.keys("Escape")
            user.window(FRAME, 60)
            time.sleep(2)
            expect(not [w for w in x.visible_ids(APP) if w != user.window(FRAME)],
                   "a second box followed the offer")
            x.wait_until(lambda: x.status_panes(APP)[:1] == ["Other"], "the file still open", 20)
            x.keys("alt+f", "c")
            x.wait_until(lambda: x.status_panes(APP)[:1] == ["[None]"], "the file closed", 20)
            user.shot("file-closed")
            time.sleep(1)
            program.kill()
            program.wait()

            # The restart lists the closed file, and offers the work: Yes takes it back.
            program = x.start([PROGRAM], log)
            texts = user.offer()
            user.shot("offered")
            expect(any(f'"{project}"' in t for t in texts), f"the project is not named: {texts}")
            x.keys("alt+y")
            user.window(FRAME, 60)
            user.frame_panes("NONAME", "the untitled project")
            expect(user.file_menu_lists("Other"),
                   "the recent list lost the project closed before the kill")
            user.shot("taken-back")
            expect(open(project, "rb").read() == saved, "the project file changed")
            # An edit of the taken-back work, then quiet: kept without any input.
            user.attach_url()
            user.stay_quiet()
            program.kill()
            program.wait()

            # Offered again at the next start; No removes it.
            left = working_copies(temp)
            expect(left, "the second killed copy left no working copy")
            program = x.start([PROGRAM], log)
            texts = user.offer()
            user.shot("offered-again")
            x.keys("alt+n")
            user.window(FRAME, 60)
            x.wait_until(lambda: x.status_panes(APP)[:1] == ["NONAME"] or
                         x.status_panes(APP)[:1] == ["[None]"], "the start-up", 60)
            user.shot("declined")
            x.wait_until(lambda: not set(left) & set(working_copies(temp)) or None,
                         "the declined work removed", 20)
            user.window(FRAME)
            x.keys("alt+f", "x")
            status = program.wait(60)
        except Session_Error as error:
            user.shot("failure")
            program.kill()
            log.flush()
            print(f"FAILED: {error}\n--- program output:\n" + open(log.name).read())
            return 1
    expect(open(project, "rb").read() == saved, "the project file changed")
    return program_verdict(status, log.name, ARTIFACTS)


if __name__ == "__main__":
    sys.exit(session_main(run))
