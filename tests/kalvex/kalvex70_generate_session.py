#!/usr/bin/env python3
"""File > Generate > HTML of the example model with real keys and clicks on a virtual display:
the options dialog gets a folder and no help project, OK; the printer warning (there is no
printer) is answered OK; the dialog after the run launches the start page, which a test opener
(an xdg-open of the test's own, first on PATH) records. The site's start page, summary and
pictures are checked, and screenshots of both dialogs are kept in the artifact folder. Then File >
Printer Setup chooses the PDF printer and a second run, with "Use Printer Device Context for
High Resolution" ticked as it starts, draws its pictures through the printer: none may be blank.

    kalvex70_generate_session.py program example.TLM artifact-folder

Exits 77 (skipped) when a tool it needs is missing."""
import os
import shutil
import stat
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_session import X_Session, Session_Error, program_verdict, session_main  # noqa: E402

PROGRAM, EXAMPLE, ARTIFACTS = (os.path.abspath(path) for path in sys.argv[1:4])
APP = "kalvex70"
FRAME = "^Kalvex"
OPTIONS = "^Generate HTML Options$"
PRINTER_CONTEXT = "Use Printer Device Context for High Resolution"
OPENER = """#!/bin/sh
printf '%s\\n' "$1" >> "$(dirname "$0")/opened.txt"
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
        return found

    def open_html_options(self, tries=3):
        """File > Generate > HTML by its mnemonics; a busy machine can lose a key while the
        menu opens, so the menu is closed and walked again."""
        for attempt in range(tries):
            self.window(FRAME)
            self.x.keys("alt+f", "g", "h", pause=1.0)
            try:
                return self.window(OPTIONS, 15)
            except Session_Error:
                if attempt == tries - 1:
                    raise
                self.x.keys("Escape", "Escape", "Escape")


def darkest(picture):
    """The lowest channel value of a picture, 0 (black) to 1 (white), by ImageMagick."""
    tool = shutil.which("magick") or shutil.which("convert")
    if tool is None:
        raise Session_Error("ImageMagick's convert is not installed")
    answer = subprocess.run([tool, picture, "-format", "%[fx:minima]", "info:"],
                            capture_output=True, text=True, check=False)
    try:
        return float(answer.stdout.strip())
    except ValueError:
        raise Session_Error(f"{picture} does not read as a picture: {answer.stderr}") from None


def check_pictures(site, when):
    """Every diagram picture of the site holds a dark pixel (lines and names are black): a
    picture drawn nowhere is all white."""
    folder = os.path.join(site, "images")
    pictures = sorted(n for n in os.listdir(folder) if n.endswith(".jpeg"))
    if not pictures:
        raise Session_Error(f"{when}: no diagram pictures in the site")
    blank = [name for name in pictures if darkest(os.path.join(folder, name)) > 0.5]
    if blank:
        raise Session_Error(f"{when}: blank pictures: {', '.join(blank)}")
    print(f"{when}: {len(pictures)} pictures, none blank")


def run(scratch):
    os.makedirs(ARTIFACTS, exist_ok=True)
    model = os.path.join(scratch, "Assembly.TLM")
    shutil.copyfile(EXAMPLE, model)
    site = os.path.join(scratch, "site")
    opener_folder = os.path.join(scratch, "bin")
    os.makedirs(opener_folder)
    opener = os.path.join(opener_folder, "xdg-open")
    with open(opener, "w") as out:
        out.write(OPENER)
    os.chmod(opener, stat.S_IRWXU)
    opened = os.path.join(opener_folder, "opened.txt")

    with X_Session(scratch) as x, open(os.path.join(scratch, "program.log"), "w") as log:
        x.env["PATH"] = opener_folder + os.pathsep + x.env.get("PATH", "")
        user = User(x)
        program = x.start([PROGRAM, model], log)
        try:
            x.wait_window(FRAME, 60)
            x.wait_until(lambda: x.status_panes(APP), "start-up", 60)
            user.open_html_options()
            x.wait_until(lambda: x.find_button(APP, "Generate", role="check box"),
                         "the options", 20)
            x.keys("ctrl+a")
            x.type(site)
            x.click_button(APP, "Generate", role="check box")
            user.shot("dialog-641")
            x.click_button(APP, "OK")
            user.window("^Warning$", 30)
            user.shot("no-printer-warning")
            x.keys("Return")
            x.wait_until(lambda: x.find_button(APP, "Launch HTML"), "the launch dialog", 300)
            user.window(OPTIONS)
            user.shot("dialog-654")
            x.click_button(APP, "Launch HTML")
            x.wait_until(lambda: os.path.exists(opened), "the opener", 30)
            x.wait_gone(OPTIONS, 20)
            start_page = os.path.join(site, "index.htm")
            said = open(opened).read().split("\n")[0]
            if said != start_page:
                raise Session_Error(f"the opener got {said!r}, not {start_page!r}")
            for name in ("index.htm", "TOC.htm", "TOC_Hier.htm", "summary.htm"):
                if not os.path.isfile(os.path.join(site, name)):
                    raise Session_Error(f"no {name} in the site")
            check_pictures(site, "with no printer")

            # File > Printer Setup: the only printer is the PDF one, which Return chooses.
            user.window(FRAME)
            x.keys("alt+f", "u", pause=1.0)
            user.window("^Print Setup$", 30)
            user.shot("printer-setup")
            x.keys("Return")
            x.wait_gone("^Print Setup$", 20)
            printed_site = os.path.join(scratch, "printed-site")
            user.open_html_options()
            ticked = x.wait_until(lambda: x.is_checked(APP, PRINTER_CONTEXT) is not None,
                                  "the printer context box", 20) and x.is_checked(
                                      APP, PRINTER_CONTEXT)
            if not ticked:
                raise Session_Error(f"{PRINTER_CONTEXT!r} is not ticked")
            x.keys("ctrl+a")
            x.type(printed_site)
            user.shot("dialog-641-printer-context")
            x.click_button(APP, "OK")
            # With a printer chosen there is no warning: the run goes on to the launch dialog.
            def warning():
                return x.run("xdotool", "search", "--onlyvisible", "--name", "^Warning$").split()
            x.wait_until(lambda: x.find_button(APP, "Launch HTML") or warning(),
                         "the launch dialog", 300)
            if warning():
                user.shot("failure-printer-warning")
                raise Session_Error("the printer warning shows after Printer Setup")
            user.shot("dialog-654-printer-context")
            x.click_button(APP, "Cancel")
            x.wait_gone(OPTIONS, 20)
            check_pictures(printed_site, "through the PDF printer")

            user.window(FRAME)
            x.keys("alt+f", "x")
            try:
                user.window("^(Save\\?|Question|Confirm)$", 5)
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
