#!/usr/bin/env python3
"""A full disk under the working copy, met as a new user meets it, with real keys and clicks on
a virtual display. The program runs with its temporary folder on a small file system of its own
(mounted in a mount namespace of the program's own). The example project is opened from the
command line, a new scenario gets a process, which F2 saves; then the temporary folder is filled
to its last byte, and the process is clicked and deleted (Delete, confirmed): exactly one
message, "Disk full.", and the process is still there; the project is closed, the folder filled
again, and File, Open of the project shows one message naming it, "Disk full.", and no project
is open. Once the filler is gone, the project
opens and F2 saves without a message, and the project, opened again by a new start, holds the scenario and its
process. A screenshot of each step is kept in the artifact folder.

    kalvex70_full_disk_session.py program example.TLM artifact-folder

Exits 77 (skipped) when a tool it needs is missing or mounts cannot be made (1 under CI=true);
a user other than root mounts in a user namespace of its own."""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_session import X_Session, Session_Error, program_verdict, session_main  # noqa: E402

PROGRAM, EXAMPLE, ARTIFACTS = sys.argv[1], sys.argv[2], sys.argv[3]
APP = "kalvex70"
FRAME = r"^Kalvex( - \[.*\])?$"
SCENARIO = "Full Disk"
CAPTION = "Scenario: " + SCENARIO
PROCESS = "Doomed"
SELECTED = PROCESS + " [Process-Occurrence]"
# Where a new scenario's first process stands in its window, from the client area's corner.
FIRST_PROCESS = (130, 95)
# The program's temporary folder: big enough for its working copies, filled later.
TEMP_SIZE = "4m"
# Runs the rest of its arguments with a fresh file system on the folder named first, in a mount
# namespace of their own.
WITH_OWN_TEMP = 'mount -t tmpfs -o size=' + TEMP_SIZE + ' tmpfs "$1" && shift && exec "$@"'


def own_temp_command(temp, argv):
    """argv with a fresh file system on temp. Root mounts in a mount namespace of its own; a
    user in a user namespace too, as its root, and then runs argv as itself again in one
    more (mapping its ids back), so the program sees the user it runs as."""
    if os.geteuid() == 0:
        return ["unshare", "--mount", "--propagation", "private", "sh", "-c", WITH_OWN_TEMP,
                "sh", temp] + argv
    as_user = ["unshare", f"--map-user={os.geteuid()}", f"--map-group={os.getegid()}"]
    return ["unshare", "--map-root-user", "--mount", "--propagation", "private", "sh", "-c",
            WITH_OWN_TEMP, "sh", temp] + as_user + argv


class User:
    def __init__(self, x, temp, log):
        self.x = x
        self.temp = temp
        self.log = log
        self.step = 0
        self.frame = None
        self.program = None

    def start(self, model):
        """Starts the program on model with its own temporary folder and waits for its frame to
        name the project's node list."""
        env = dict(self.x.env, TMPDIR=self.temp)
        self.program = subprocess.Popen(own_temp_command(self.temp, [PROGRAM, model]), env=env,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.x.processes.append(self.program)
        self.frame = self.x.wait_window(FRAME, 60)
        self.x.wait_until(lambda: self.title().startswith("Kalvex - ["), "the node list", 60)

    def shot(self, what):
        self.step += 1
        self.x.shot(os.path.join(ARTIFACTS, f"{self.step:02d}-{what}.png"))

    def title(self):
        return self.x.run("xdotool", "getwindowname", self.frame).strip()

    def menu(self, *keys):
        self.x.focus(self.frame)
        self.x.keys(*keys)

    def dialog(self, pattern):
        found = self.x.wait_window(pattern)
        self.x.focus(found)
        return found

    def boxes(self):
        """The program's visible windows besides its frame: dialogs and message boxes."""
        return [w for w in self.x.visible_ids(APP) if w != self.frame]

    def selection(self):
        """What the status bar says is selected."""
        panes = self.x.status_panes(APP)
        return panes[2] if len(panes) > 2 else None

    def messages(self, when, wait=4):
        """The texts of the message boxes that show within a few seconds, each closed with its
        default button in turn, and a screenshot of the first."""
        texts = []
        while True:
            try:
                box = self.x.wait_until(self.boxes, f"a message {when}", wait)
            except Session_Error:
                return texts
            if not texts:
                self.shot("message-" + when.replace(" ", "-"))
            texts.append(" ".join(self.x.active_texts(APP)))
            self.x.focus(box[0])
            self.x.keys("Return", pause=0.8)
            self.x.wait_until(lambda: not self.boxes(), f"the message {when} to close", 10)

    def client_area(self):
        """The frame's client area, (x, y, width, height) on the screen."""
        pane = self.x.find_showing(APP, "layered pane")
        return tuple(self.x.extents(pane)) if pane else None

    def double_click(self, node):
        left, top, width, height = self.x.extents(node)
        self.x.move(left + width // 2, top + height // 2)
        self.x.run("xdotool", "click", "--repeat", "2", "--delay", "120", "1")

    def select_process(self, when):
        """Clicks on the empty diagram, then on the process: the status bar names it."""
        left, top, _, _ = self.x.wait_until(self.client_area, "the client area", 10)
        self.x.click_at(left + 500, top + 350)
        self.x.wait_until(lambda: self.selection() == "", f"nothing selected {when}", 10)
        self.x.click_at(left + FIRST_PROCESS[0], top + FIRST_PROCESS[1])
        try:
            self.x.wait_until(lambda: self.selection() == SELECTED, f"{PROCESS} selected", 10)
        except Session_Error:
            raise Session_Error(f"{when}: the status bar says {self.selection()!r} is selected, "
                                f"not {SELECTED!r}") from None

    def fill_temp(self):
        """Fills the program's temporary folder to its last byte (through the program's own
        view of the file system: the folder is mounted for it alone); the filler's path."""
        filler = f"/proc/{self.program.pid}/root{self.temp}/filler"
        descriptor = os.open(filler, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
        try:
            for size in (1 << 20, 4096, 1):
                try:
                    while os.write(descriptor, b"x" * size) == size:
                        pass
                except OSError:
                    pass
        finally:
            os.close(descriptor)
        return filler


def open_project(user, path):
    """File, Open (F3) of the project at path, its name typed into the file dialog."""
    user.menu("F3")
    user.dialog("^Open$")
    user.x.type(path)
    user.x.keys("Return")
    user.x.wait_gone("^Open$")


def can_mount():
    if shutil.which("unshare") is None:
        return False
    probe = ["unshare", "--mount", "true"]
    if os.geteuid() != 0:
        probe.insert(1, "--map-root-user")
    return subprocess.run(probe, capture_output=True, check=False).returncode == 0


def run(scratch):
    if not can_mount():
        if os.environ.get("CI") == "true":
            print("FAILED: the session needs unshare and the right to mount its temporary folder")
            return 1
        print("SKIPPED: no privileges to mount a temporary folder")
        return 77
    os.makedirs(ARTIFACTS, exist_ok=True)
    for old in os.listdir(ARTIFACTS):
        if old.endswith(".png"):
            os.remove(os.path.join(ARTIFACTS, old))
    model = os.path.join(scratch, "Assembly.TLM")
    shutil.copyfile(EXAMPLE, model)
    temp = os.path.join(scratch, "tmp")
    os.makedirs(temp)
    with X_Session(scratch) as x, open(os.path.join(scratch, "program.log"), "w") as log:
        user = User(x, temp, log)
        try:
            user.start(model)
            user.shot("example-open")

            # A new scenario with one process, saved.
            user.menu("F5")
            user.dialog("^Scenarios$")
            x.type(SCENARIO)
            x.keys("alt+c")
            x.click_button(APP, "OK")
            x.wait_gone("^Scenarios$")
            x.wait_until(lambda: user.title() == f"Kalvex - [{CAPTION}]", "the scenario", 20)
            user.menu("p")
            user.dialog("^Process Name$")
            x.type(PROCESS)
            x.keys("Return")
            x.wait_gone("^Process Name$")
            user.menu("F2")
            texts = user.messages("after the first save")
            if texts:
                raise Session_Error(f"the first save answered {texts}")
            user.shot("process-saved")
            saved = os.path.getmtime(model)

            # The temporary folder filled; the process deleted: refused, one message.
            filler = user.fill_temp()
            user.select_process("on the full disk")
            user.shot("process-selected")
            user.menu("Delete")
            user.dialog("^Confirm$")
            asked = " ".join(x.active_texts(APP))
            if "Delete item?" not in asked:
                raise Session_Error(f"the delete asked {asked!r}")
            user.shot("delete-asked")
            x.keys("Return", pause=0.8)
            texts = user.messages("after the delete")
            print(f"the delete on the full disk answered {texts}")
            if texts != ["Disk full."]:
                raise Session_Error(f"the delete answered {texts}, not one \"Disk full.\"")
            user.select_process("after the refused delete")
            user.shot("process-still-there")

            # File, Open of the project on the full disk: one box, naming it, "Disk full.". The
            # project closed first gives its working copies' room back, so the folder is
            # filled again.
            user.menu("alt+f", "c")
            x.wait_until(lambda: x.status_panes(APP)[:1] == ["[None]"], "the project closed", 20)
            filler = user.fill_temp()
            open_project(user, model)
            texts = user.messages("after the open")
            print(f"the open on the full disk answered {texts}")
            if len(texts) != 1 or "Disk full." not in texts[0] or model not in texts[0]:
                raise Session_Error(f"the open answered {texts}, not one \"Disk full.\" "
                                    f"naming {model}")
            x.wait_until(lambda: x.status_panes(APP)[:1] == ["[None]"], "no project open", 20)
            user.shot("open-refused")

            # Room again: the project opens, and F2 saves without a message.
            os.remove(filler)
            open_project(user, model)
            texts = user.messages("after the open with room")
            if texts:
                raise Session_Error(f"the open after freeing the space answered {texts}")
            x.wait_until(lambda: user.title().startswith("Kalvex - ["), "the node list", 60)
            time.sleep(1)  # the file's time must be able to move on
            user.menu("F2")
            texts = user.messages("after the save")
            if texts:
                raise Session_Error(f"the save after freeing the space answered {texts}")
            if os.path.getmtime(model) == saved:
                raise Session_Error("F2 did not write the project")
            user.shot("saved-again")
            user.menu("alt+f", "x")
            x.wait_gone(FRAME, 60)
            if user.program.wait(60) != 0:
                raise Session_Error(f"the program ended with {user.program.returncode}")

            # A new start opens the project: the scenario holds its process.
            user.start(model)
            user.shot("reopened")
            user.menu("F5")
            user.dialog("^Scenarios$")
            item = x.wait_until(
                lambda: x.find_showing(APP, "list item", lambda name: name.endswith(SCENARIO)),
                "the scenario in the list", 20)
            user.shot("scenarios-of-the-reopened-project")
            user.double_click(item)
            x.wait_gone("^Scenarios$")
            x.wait_until(lambda: user.title() == f"Kalvex - [{CAPTION}]",
                         "the reopened scenario", 20)
            user.select_process("in the reopened project")
            user.shot("reopened-process")
            user.menu("alt+f", "x")
            if user.boxes():
                x.keys("alt+n")
            status = user.program.wait(60)
        except Session_Error as error:
            user.shot("failure")
            if user.program is not None:
                user.program.kill()
            log.flush()
            print(f"FAILED: {error}\n--- program output:\n" + open(log.name).read())
            return 1
    return program_verdict(status, os.path.join(scratch, "program.log"), ARTIFACTS)


if __name__ == "__main__":
    sys.exit(session_main(run))
