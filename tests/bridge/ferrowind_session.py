#!/usr/bin/env python3
"""Ferrowind with real keys and clicks on a virtual display.

    ferrowind_session.py convert ferrowind example.txt artifact-folder
        File > Kalvex to Project; the "..." buttons choose a copy of the example text, a new
        interim database and an MPX file; OK writes the MPX file ("MPX," first) and says so
        in a box, the window closes, File > Exit ends the program with 0.
    ferrowind_session.py from-mpx ferrowind plan.mpx artifact-folder
        File > Project to Kalvex, its "From MPX" page; the "..." buttons choose a copy of the
        plan, a new interim database and a target text; OK writes the text and says so in a
        box whose closing line names what the model cannot hold and was left out; the window
        closes, File > Exit ends the program with 0.
    ferrowind_session.py refused-then-typed ferrowind refused.mpx plan.mpx artifact-folder
        File > Project to Kalvex, its "From MPX" page: a file that is no MPX file chosen, a new
        interim database chosen, the target text typed into its box; OK shows the refusal and
        the window stays open; the plan (without resources) chosen instead, OK writes the text
        at the typed name and says in its closing line what the model cannot hold; the window
        closes, File > Exit ends the program with 0.
    ferrowind_session.py launch kalvex70 ferrowind artifact-folder
        The "Launch" setting names Ferrowind; Kalvex70's File > Launch Program, answered Yes,
        starts it.

Screenshots of each step are kept in the artifact folder. Exits 77 (skipped) when a tool it
needs is missing."""
import os
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_session import X_Session, Session_Error, program_verdict, session_main  # noqa: E402

MODE = sys.argv[1]
FRAME = "^Ferrowind: Kalvex <--> Microsoft Project$"
APP = "ferrowind"
TWIPS = 15

# Places on the conversion window, in twips from its corner (a page's from the tab control's).
OK_BUTTON = (1320, 3240)
TEXT_BROWSE = (8280, 240)
TAB = (120, 840)
INTERIM_BROWSE = (7680, 600)
MPX_BROWSE = (7680, 1080)
BROWSE_SIZE = 375
# The same on the window of the return trip.
BACK_OK_BUTTON = (3240, 3720)
BACK_TAB = (240, 120)
BACK_MPX_BROWSE = (7440, 840)
BACK_INTERIM_BROWSE = (7440, 1560)
BACK_TEXT_BROWSE = (7680, 2880)
BACK_TEXT_BOX = (1800, 2880, 5535, 375)
LEFT_OUT = "Left out, as the model cannot hold them: 1 start-to-finish relation and 3 lags."
NO_RESOURCES = "Left out, as the model cannot hold them: 2 assignments to resources the plan does " \
    "not define."


class Shots:
    def __init__(self, x, folder):
        self.x = x
        self.folder = folder
        self.step = 0
        os.makedirs(folder, exist_ok=True)

    def __call__(self, what):
        self.step += 1
        self.x.shot(os.path.join(self.folder, f"{self.step:02d}-{what}.png"))


def choose(x, corner, place, title, path):
    """Clicks a "..." button and names the file in the dialog it opens."""
    left = corner[0] + place[0] // TWIPS + BROWSE_SIZE // TWIPS // 2
    top = corner[1] + place[1] // TWIPS + BROWSE_SIZE // TWIPS // 2
    x.click_at(left, top)
    dialog = x.wait_window("^" + title)
    x.focus(dialog)
    x.keys("ctrl+a")
    x.type(path)
    x.keys("Return")
    x.wait_gone("^" + title)


def session(scratch, program, artifacts, steps):
    """Ferrowind started, steps(x, shot, frame) taken in its frame, File > Exit."""
    log_path = os.path.join(scratch, "program.log")
    with X_Session(scratch) as x, open(log_path, "w") as log:
        shot = Shots(x, artifacts)
        running = x.start([program], log)
        try:
            steps(x, shot, x.wait_window(FRAME, 60))
            x.focus(x.wait_window(FRAME))
            x.keys("alt+f", "e")
            status = running.wait(timeout=30)
        except (Session_Error, OSError) as failure:
            shot("failed")
            log.flush()
            print(f"FAILED: {failure}\n--- program output:\n" + open(log_path).read())
            return 1
    return program_verdict(status, log_path, artifacts)


def close_message(x, shot, what):
    """Shoots the program's box, answers it and waits for the conversion window to close;
    answers the texts the box showed."""
    done = x.wait_window("^Ferrowind$", 60)
    x.focus(done)
    shot(what)
    said = x.active_texts(APP)
    x.keys("Return")
    x.wait_gone("^Ferrowind$")
    x.wait_until(lambda: x.find_button(APP, "OK") is None, "the window to close", 20)
    shot("converted")
    return said


def convert(scratch, program, example, artifacts):
    work = os.path.join(scratch, "work")
    os.makedirs(work)
    text = os.path.join(work, "Order_Handling.txt")
    shutil.copyfile(example, text)
    interim = os.path.join(work, "interim.mdb")
    mpx = os.path.join(work, "plan.mpx")

    def steps(x, shot, frame):
        shot("frame")
        x.focus(frame)
        x.keys("alt+f", "v")
        ok_left, ok_top, _, _ = x.wait_until(lambda: x.find_button(APP, "OK"),
                                             "the conversion window", 20)
        corner = (ok_left - OK_BUTTON[0] // TWIPS, ok_top - OK_BUTTON[1] // TWIPS)
        shot("kalvex-to-project")
        choose(x, corner, TEXT_BROWSE, "Please Select Kalvex Text File", text)
        page = (TAB[0] + INTERIM_BROWSE[0], TAB[1] + INTERIM_BROWSE[1])
        choose(x, corner, page, "Please Select Microsoft Project 2000 Database", interim)
        page = (TAB[0] + MPX_BROWSE[0], TAB[1] + MPX_BROWSE[1])
        choose(x, corner, page, "Please Select Target MPX File", mpx)
        shot("files-chosen")
        x.click_button(APP, "OK")
        x.wait_until(lambda: os.path.exists(mpx) and os.path.getsize(mpx) > 0,
                     "the MPX file", 60)
        # The conversion ends with one line saying what it wrote where.
        close_message(x, shot, "written")
        with open(mpx, "rb") as written:
            if not written.read(4) == b"MPX,":
                raise Session_Error("the MPX file does not start with MPX,")

    return session(scratch, program, artifacts, steps)


def open_back_window(x, frame):
    """File > Project to Kalvex on its "From MPX" page; answers the window's corner and the
    places of the MPX and interim "..." buttons."""
    x.focus(frame)
    x.keys("alt+f", "p")
    ok_left, ok_top, _, _ = x.wait_until(lambda: x.find_button(APP, "OK"),
                                         "the conversion window", 20)
    corner = (ok_left - BACK_OK_BUTTON[0] // TWIPS, ok_top - BACK_OK_BUTTON[1] // TWIPS)
    x.click_button(APP, "From MPX", role="page tab")
    mpx = (BACK_TAB[0] + BACK_MPX_BROWSE[0], BACK_TAB[1] + BACK_MPX_BROWSE[1])
    interim = (BACK_TAB[0] + BACK_INTERIM_BROWSE[0], BACK_TAB[1] + BACK_INTERIM_BROWSE[1])
    return corner, mpx, interim


def from_mpx(scratch, program, plan, artifacts):
    work = os.path.join(scratch, "work")
    os.makedirs(work)
    mpx = os.path.join(work, "moves.mpx")
    shutil.copyfile(plan, mpx)
    interim = os.path.join(work, "interim.mdb")
    text = os.path.join(work, "moves.txt")

    def steps(x, shot, frame):
        corner, mpx_page, interim_page = open_back_window(x, frame)
        shot("project-to-kalvex")
        choose(x, corner, mpx_page, "Source MPX Text File", mpx)
        choose(x, corner, interim_page, "Please Select Microsoft Project 2000 MDB", interim)
        choose(x, corner, BACK_TEXT_BROWSE, "Target Kalvex Text File", text)
        shot("files-chosen")
        x.click_button(APP, "OK")
        said = close_message(x, shot, "written-and-left-out")
        if not any(LEFT_OUT in line for line in said):
            raise Session_Error(f"the box says {said}, not {LEFT_OUT!r}")
        with open(text, "rb") as written:
            if not written.read(20) == b"Tellum Neutral Text;":
                raise Session_Error("the text does not start with its first line")

    return session(scratch, program, artifacts, steps)


def refused_then_typed(scratch, program, refused, plan, artifacts):
    work = os.path.join(scratch, "work")
    os.makedirs(work)
    not_mpx = os.path.join(work, "not a plan.mpx")
    shutil.copyfile(refused, not_mpx)
    mpx = os.path.join(work, "boxes.mpx")
    shutil.copyfile(plan, mpx)
    interim = os.path.join(work, "interim.mdb")
    text = os.path.join(work, "typed boxes.txt")

    def steps(x, shot, frame):
        corner, page, interim_page = open_back_window(x, frame)
        choose(x, corner, page, "Source MPX Text File", not_mpx)
        choose(x, corner, interim_page, "Please Select Microsoft Project 2000 MDB", interim)
        left, top, width, height = BACK_TEXT_BOX
        x.click_at(corner[0] + (left + width // 2) // TWIPS,
                   corner[1] + (top + height // 2) // TWIPS)
        x.type(text)
        shot("target-typed")
        x.click_button(APP, "OK")
        box = x.wait_window("^Ferrowind$", 60)
        x.focus(box)
        shot("refused")
        said = x.active_texts(APP)
        if not any("is no MPX file" in line for line in said):
            raise Session_Error(f"the refusal says {said}")
        x.keys("Return")
        x.wait_gone("^Ferrowind$")
        if x.find_button(APP, "OK") is None:
            raise Session_Error("the conversion window closed on the refusal")
        if os.path.exists(text):
            raise Session_Error("the refused conversion wrote the target")
        shot("still-open")
        choose(x, corner, page, "Source MPX Text File", mpx)
        x.click_button(APP, "OK")
        said = close_message(x, shot, "written-without-resources")
        if not any(NO_RESOURCES in line for line in said):
            raise Session_Error(f"the box says {said}, not {NO_RESOURCES!r}")
        with open(text, "rb") as written:
            if not written.read(20) == b"Tellum Neutral Text;":
                raise Session_Error("the typed target does not start with the text's first line")

    return session(scratch, program, artifacts, steps)


def launch(scratch, kalvex, ferrowind, artifacts):
    log_path = os.path.join(scratch, "program.log")
    with X_Session(scratch) as x, open(log_path, "w") as log:
        settings = os.path.join(x.env["XDG_CONFIG_HOME"], "vorn")
        os.makedirs(settings, exist_ok=True)
        with open(os.path.join(settings, "vorn.ini"), "w") as ini:
            ini.write(f"[VORN]\nLaunch={ferrowind}\n")
        shot = Shots(x, artifacts)
        running = x.start([kalvex], log)
        try:
            # The frame names its active window, when it has one.
            frame = x.wait_window(r"^Kalvex( - \[.*\])?$", 60)
            x.wait_until(lambda: x.status_panes("kalvex70")[:1] == ["NONAME"], "start-up", 60)
            shot("kalvex")
            x.focus(frame)
            x.keys("alt+f", "l")
            box = x.wait_window("^Confirm Program Launch$")
            x.focus(box)
            shot("confirm-launch")
            x.keys("alt+y")
            x.wait_window(FRAME, 60)
            shot("ferrowind-started")
            status = running.wait(timeout=30)
            ferrowind = x.wait_window(FRAME)
            x.focus(ferrowind)
            x.keys("alt+f", "e")
            x.wait_gone(FRAME, 30)
        except (Session_Error, OSError) as failure:
            shot("failed")
            log.flush()
            print(f"FAILED: {failure}\n--- program output:\n" + open(log_path).read())
            return 1
    return program_verdict(status, log_path, artifacts)


if MODE == "convert":
    sys.exit(session_main(lambda scratch: convert(scratch, *sys.argv[2:5])))
if MODE == "from-mpx":
    sys.exit(session_main(lambda scratch: from_mpx(scratch, *sys.argv[2:5])))
if MODE == "refused-then-typed":
    sys.exit(session_main(lambda scratch: refused_then_typed(scratch, *sys.argv[2:6])))
sys.exit(session_main(lambda scratch: launch(scratch, *sys.argv[2:5])))
