#!/usr/bin/env python3
"""A new user's Visio exchange with real keys and clicks on a virtual display, from a settings
folder holding only the Launch entry: the program records itself as the drawing server when it
starts, as it does the open command of project files. File > Generate > Visio 2000... on the example model: the scenario is
chosen, "Save All in One Document" into a drawing file, OK: the first OK generates, from the
shipped stencil and default map. Then File > New and File > Import From > Visio 2000... of that drawing into the new project:
the imported scenario opens in its window. The drawing is read by vsd2text and vsd2xhtml;
screenshots of every dialog and of the imported diagram are kept in the artifact folder.

    kalvex70_visio_session.py program example.TLM artifact-folder

Exits 77 (skipped) when a tool it needs is missing, except under CI=true, where that fails."""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "support"))
from x_session import X_Session, Session_Error, program_verdict, session_main  # noqa: E402

PROGRAM, EXAMPLE, ARTIFACTS = (os.path.abspath(path) for path in sys.argv[1:4])
APP = "kalvex70"
FRAME = "^Kalvex"
GENERATE = "^Generate Visio Options$"
IMPORT = "^Import Visio Options$"
IMPORT_OPTIONS = "^Import Options$"
SCENARIO = "Build a Cabinet"
SERVER_KEY = "[HKEY_CLASSES_ROOT\\CLSID\\{00021a03-0000-0000-c000-000000000046}\\InprocServer32]"
MESSAGE = "^(Warning|Status|Information|Error)$"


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
        time.sleep(0.5)
        return found

    def menu(self, keys, pattern, tries=3):
        """A menu command by its mnemonics; a busy machine can lose a key while a menu opens,
        so the menus are closed and walked again."""
        for attempt in range(tries):
            self.window(FRAME)
            self.x.keys(*keys, pause=1.0)
            try:
                return self.window(pattern, 15)
            except Session_Error:
                if attempt == tries - 1:
                    raise
                self.x.keys("Escape", "Escape", "Escape")

    def click(self, name, role="push button", timeout=20):
        self.x.click_button(APP, name, timeout, role)

    def type_left_of(self, button, text):
        """Types into the edit that stands left of the dialog's only "..." button."""
        x, y, _, h = self.x.wait_until(lambda: self.x.find_button(APP, button), button, 20)
        self.x.click_at(x - 40, y + h // 2)
        self.x.keys("ctrl+a")
        self.x.keys("BackSpace")
        self.x.type(text)

    def answer(self, pattern, what):
        """A message box: its screenshot, then Return."""
        self.window(pattern, 60)
        self.shot(what)
        self.x.keys("Return")


def settings_of_a_bare_start(config):
    """A settings folder with no registry at all: only the Launch entry."""
    vorn = os.path.join(config, "vorn")
    os.makedirs(vorn)
    with open(os.path.join(vorn, "vorn.ini"), "w") as out:
        out.write(f"[VORN]\nLaunch={os.path.join(os.path.dirname(PROGRAM), 'ferrowind')}\n")


def read_drawing(path):
    """vsd2text and vsd2xhtml must read the drawing: its texts and its picture."""
    for tool in ("vsd2text", "vsd2xhtml"):
        if shutil.which(tool) is None:
            raise Session_Error(f"{tool} (libvisio-tools) is not installed")
    texts = subprocess.run(["vsd2text", path], capture_output=True, text=True, check=False)
    picture = subprocess.run(["vsd2xhtml", path], capture_output=True, text=True, check=False)
    if texts.returncode != 0 or picture.returncode != 0:
        raise Session_Error(f"the tools refused the drawing: {texts.stderr} {picture.stderr}")
    with open(os.path.join(ARTIFACTS, "drawing.xhtml"), "w") as out:
        out.write(picture.stdout)
    if "Receive Parts" not in texts.stdout or "marker-end" not in picture.stdout:
        raise Session_Error(f"the drawing lacks its texts or arrowheads:\n{texts.stdout}")


def run(scratch):
    os.makedirs(ARTIFACTS, exist_ok=True)
    for old in os.listdir(ARTIFACTS):
        os.remove(os.path.join(ARTIFACTS, old))
    settings_of_a_bare_start(os.path.join(scratch, "config"))
    model = os.path.join(scratch, "Assembly.TLM")
    shutil.copyfile(EXAMPLE, model)
    drawing = os.path.join(scratch, "assembly.vsd")

    with X_Session(scratch) as x, open(os.path.join(scratch, "program.log"), "w") as log:
        user = User(x)
        program = x.start([PROGRAM, model], log)
        try:
            x.wait_window(FRAME, 60)
            x.wait_until(lambda: x.status_panes(APP), "start-up", 60)
            registry = os.path.join(scratch, "config", "vorn", "registry.ini")
            with open(registry) as stored:
                text = stored.read()
                if not any(f"{SERVER_KEY}\n@={value}\n" in text
                           for value in (PROGRAM, f'"{PROGRAM}"')):
                    raise Session_Error("the start did not record the drawing server")

            # File > Generate > Visio 2000...
            user.menu(["alt+f", "g", "v"], GENERATE)
            user.click(SCENARIO, role="list item")
            user.click(">>")
            user.click("Save All in One Document", role="radio button")
            user.type_left_of("...", drawing)
            user.shot("generate-options")
            # A new user's first OK generates: the options start from the shipped stencil and
            # export map.
            user.click("OK")
            user.answer("^Status$", "generated")
            if not os.path.isfile(drawing):
                raise Session_Error("no drawing was written")
            read_drawing(drawing)

            # File > New, then File > Import From > Visio 2000... of the drawing.
            user.window(FRAME)
            x.keys("alt+f", "n", pause=1.0)
            time.sleep(2.0)
            user.shot("new-project")
            user.menu(["alt+f", "f", "v"], IMPORT)
            user.type_left_of("...", drawing)
            user.shot("import-options")
            user.click("Import")
            user.window(IMPORT_OPTIONS, 60)
            user.shot("import-conflict-options")
            user.click("OK")
            user.answer("^(Info|Status|Information)$", "imported")
            x.wait_until(lambda: any(SCENARIO in pane for pane in x.status_panes(APP)),
                         "the imported scenario's window", 60)
            time.sleep(2.0)
            user.shot("imported-diagram")

            user.window(FRAME)
            x.keys("alt+f", "x")
            try:
                user.window("^(Save\\?|Question|Confirm|Warning)$", 5)
                x.keys("alt+n")
            except Session_Error:
                pass
            status = program.wait(60)
        except Session_Error as error:
            user.shot("failure")
            program.kill()
            log.flush()
            print(f"FAILED: {error}\n--- program output:\n" + open(log.name).read())
            return 1
    return program_verdict(status, os.path.join(scratch, "program.log"), ARTIFACTS)


if __name__ == "__main__":
    sys.exit(session_main(run))
