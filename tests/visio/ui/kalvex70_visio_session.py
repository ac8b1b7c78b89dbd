#!/usr/bin/env python3
"""A new user's Visio exchange with real keys and clicks on a virtual display, from a settings
folder holding only the Launch entry: the program records itself as the drawing server when it
starts, as it does the open command of project files, so the first Generate works.

File > Generate > Visio 2000... on the example model: the scenario is chosen, "Save All in One
Document" into a drawing file, OK: the first OK generates, from the shipped stencil and default
map. Then File > New and File > Import From > Visio 2000... of that drawing into the new
project: the imported scenario opens in its window. The drawing is read by vsd2text and
vsd2xhtml.

Then the example text with a decomposition and referents of every kind: File > Open of it, its
top scenario and its OSTN generated into one drawing (the decomposition goes with its parent),
File > New and the import: the results name each page that the drawing cannot place under its
parent use, and the use drawn as decomposed. The text is given a swim lane first: presentation
mode is off in a fresh configuration, so the closing Status box of the generation names the lane
it did not draw and how to keep it.

Last, a flowchart drawing as the drawing program saves it (masters "Process", "Decision",
"Terminator" and "Dynamic connector"): File > New, File > Import From > Visio 2000..., its path
typed over the one the source field shows selected, the default map: the unmapped-masters
dialog lists the masters no pair names, OK goes on, the results box names what was left out,
and the scenario of its first page opens. Screenshots of every dialog and of the imported
diagrams are kept in the artifact folder.

    kalvex70_visio_session.py program example.TLM example.txt flowchart.vdx artifact-folder

Exits 77 (skipped) when a tool it needs is missing, except under CI=true, where that fails."""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "support"))
from x_session import X_Session, Session_Error, program_verdict, session_main  # noqa: E402

PROGRAM, EXAMPLE, EXAMPLE_TEXT, FLOWCHART, ARTIFACTS = (os.path.abspath(path)
                                                         for path in sys.argv[1:6])
APP = "kalvex70"
FRAME = "^Kalvex"
GENERATE = "^Generate Visio Options$"
IMPORT = "^Import Visio Options$"
IMPORT_OPTIONS = "^Import Options$"
SCENARIO = "Build a Cabinet"
SERVER_KEY = "[HKEY_CLASSES_ROOT\\CLSID\\{00021a03-0000-0000-c000-000000000046}\\InprocServer32]"
MESSAGE = "^(Warning|Status|Information|Error)$"
TEXT_SCENARIO = "Handle Order"
TEXT_OSTN = "Order Life"
DECOMPOSITION = "Check Credit in Detail"
RESULTS = "^Retrieve Status$"
UNMAPPED = "^Unmapped Visio Masters in Stencil File$"
LANE = "Operators"
FLOWCHART_PAGE = "Order flow"
# A swim lane across the example text's top scenario, as the program writes its property.
LANE_PROPERTY = """    Property
      Name:  @Swim Lane Info
      Glossary
Qx3_Wrapper_Swim_Lane
Qx3_Swim_Lane
Lane Height:  2
Is Vertical:  No
Label:  Operators
Enabled:  No
Qx_Line_Info
Width:  1
Style:  1
Qx_Color
Red:  0
Green:  0
Blue:  0
End Qx_Color
End Qx_Line_Info
Qx_Font_Info
Face:  
Format:  0
Size:  10
Qx_Color
Red:  0
Green:  0
Blue:  0
End Qx_Color
End Qx_Font_Info
End Qx3_Swim_Lane
End Qx3_Wrapper_Swim_Lane

      End  Glossary
    End  Property
"""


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

    def generate(self, choices, drawing, what, closing=()):
        """File > Generate > Visio 2000... of the chosen diagrams into one drawing; the closing
        Status box must hold each of the closing texts."""
        self.menu(["alt+f", "g", "v"], GENERATE)
        for choice in choices:
            self.click(choice, role="list item")
            self.click(">>")
        self.click("Save All in One Document", role="radio button")
        self.type_left_of("...", drawing)
        self.shot(f"{what}-generate-options")
        self.click("OK")
        self.window("^Status$", 60)
        self.shot(f"{what}-generated")
        texts = " ".join(self.x.active_texts(APP))
        for want in closing:
            if want not in texts:
                raise Session_Error(f"the Status box does not say {want!r}: {texts}")
        self.x.keys("Return")
        if not os.path.isfile(drawing):
            raise Session_Error("no drawing was written")

    def new_project(self):
        """File > New; a changed project is not saved."""
        self.window(FRAME)
        self.x.keys("alt+f", "n", pause=1.0)
        try:
            self.window("^(Save\\?|Question|Confirm|Warning)$", 5)
            self.x.keys("alt+n")
        except Session_Error:
            pass
        time.sleep(2.0)

    def import_into_new_project(self, drawing, what):
        """File > New, then File > Import From > Visio 2000... of the drawing through its two
        dialogs."""
        self.new_project()
        self.shot(f"{what}-new-project")
        self.menu(["alt+f", "f", "v"], IMPORT)
        self.type_left_of("...", drawing)
        self.shot(f"{what}-import-options")
        self.click("Import")
        self.window(IMPORT_OPTIONS, 60)
        self.shot(f"{what}-import-conflict-options")
        self.click("OK")

    def results_then_diagram(self, wanted, scenario, what):
        """The import's results box, which must hold each wanted text, then the imported
        scenario's window."""
        self.window(RESULTS, 60)
        lines = self.x.active_texts(APP, role="list item")
        self.shot(f"{what}-import-results")
        for want in wanted:
            if not any(want in line for line in lines):
                raise Session_Error(f"the results do not name {want!r}: {lines}")
        self.x.keys("Return")
        self.x.wait_until(lambda: any(scenario in pane for pane in self.x.status_panes(APP)),
                          "the imported scenario's window", 60)
        time.sleep(2.0)
        self.shot(f"{what}-imported-diagram")

    def open_text(self, path):
        """File > Open of a neutral text, imported into a new project. The boxes on the way
        are answered as a new user does: a changed project is not saved ("No"); the question
        whether to import into a new project, the Unknown item offered for moving and the
        closing note take their default button."""
        self.menu(["alt+f", "o"], "^Open")
        self.x.keys("ctrl+a")
        self.x.type(path)
        self.x.keys("Return")
        self.x.wait_gone("^Open", 20)
        answered = 0
        while answered < 6:
            try:
                box = self.x.wait_window("^(Info|Save\\?|Question|Confirm|Warning|Status|"
                                         "Information|Move Pool Items)$", 20)
            except Session_Error:
                break
            name = self.x.run("xdotool", "getwindowname", box).strip()
            self.x.focus(box)
            time.sleep(0.5)
            answered += 1
            self.shot(f"text-open-{answered}")
            texts = " ".join(self.x.active_texts(APP))
            self.x.keys("alt+n" if "save the changes" in texts else "Return")
            time.sleep(1.0)


def text_with_a_lane(scratch):
    """The example text with a swim lane across its top scenario."""
    with open(EXAMPLE_TEXT, newline="") as f:
        text = f.read()
    at = text.index("Main order flow.")
    end = text.index("  End  Property List", at)
    path = os.path.join(scratch, "order handling with a lane.txt")
    with open(path, "w", newline="") as out:
        out.write(text[:end] + LANE_PROPERTY.replace("\n", "\r\n") + text[end:])
    return path


def import_flowchart(user, x, scratch):
    """The flowchart drawing through the import's dialogs with the default map."""
    drawing = os.path.join(scratch, "order flow.vdx")
    shutil.copyfile(FLOWCHART, drawing)
    user.new_project()
    user.menu(["alt+f", "f", "v"], IMPORT)
    # The last drawing stands selected: typing replaces it.
    x.type(drawing)
    user.shot("flowchart-import-options")
    user.click("Import")
    user.window(UNMAPPED, 60)
    masters = x.active_texts(APP, role="list item")
    user.shot("flowchart-unmapped-masters")
    for master in ("Decision", "Dynamic connector", "Terminator"):
        if master not in masters:
            raise Session_Error(f"the unmapped masters lack {master!r}: {masters}")
    if "Process" in masters:
        raise Session_Error(f"the mapped Process is listed as unmapped: {masters}")
    user.click("OK")
    user.window(IMPORT_OPTIONS, 60)
    user.click("OK")
    user.results_then_diagram(['5 shapes of the unpaired master "Dynamic connector" are left out.',
                               'A shape of the unpaired master "Decision" is left out.'],
                              FLOWCHART_PAGE, "flowchart")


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

            # File > Generate > Visio 2000... of the example model, then its import.
            user.generate([SCENARIO], drawing, "model")
            read_drawing(drawing)
            user.import_into_new_project(drawing, "model")
            user.answer("^(Info|Status|Information)$", "model-imported")
            x.wait_until(lambda: any(SCENARIO in pane for pane in x.status_panes(APP)),
                         "the imported scenario's window", 60)
            time.sleep(2.0)
            user.shot("model-imported-diagram")

            # The example text: a scenario with its decomposition, and the OSTN its GoTo names.
            user.open_text(text_with_a_lane(scratch))
            x.wait_until(lambda: any("Order" in pane for pane in x.status_panes(APP)),
                         "the example text's project", 60)
            user.shot("text-opened")
            text_drawing = os.path.join(scratch, "order handling.vsd")
            user.generate([TEXT_SCENARIO, TEXT_OSTN], text_drawing, "text",
                          ["These swim lanes were not drawn:", f"{TEXT_SCENARIO}: {LANE}",
                           "turn on Enable Presentation Mode"])
            user.import_into_new_project(text_drawing, "text")
            user.results_then_diagram(
                [f'page "{DECOMPOSITION}": The drawing does not say if this page decomposes',
                 f'page "{TEXT_SCENARIO}", shape'], TEXT_SCENARIO, "text")

            import_flowchart(user, x, scratch)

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
