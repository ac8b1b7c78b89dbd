#!/usr/bin/env python3
"""The whole-project spell check with real input on a virtual display: a copy of the example
text with one misspelled description is opened, Options > Spelling runs "Spell Check Desc. of
Entire Repository", the description dialog of that one process opens, Start runs the check
dialog over its text, Replace puts the suggestion in, Save keeps it; no other description is
questioned. The program is then closed without saving. Screenshots of each dialog are kept in
the artifact folder.

    kalvex70_spelling_session.py program example.txt artifact-folder

Exits 77 (skipped) when a tool it needs or the en_US dictionary is missing."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_session import X_Session, Session_Error, program_verdict, session_main  # noqa: E402

PROGRAM, EXAMPLE, ARTIFACTS = sys.argv[1], sys.argv[2], sys.argv[3]
APP = "kalvex70"
FRAME = r"^Kalvex( - \[.*\])?$"  # the frame names its active window
OPTIONS = "^Spell Check Options$"
DESCRIPTION = "^Process: Check Credit$"
CHECK = "^Check Spelling$"
DICTIONARY = "/usr/share/hunspell/en_US.dic"
# The one description of the copy that holds a word the dictionary does not know.
CORRECT = "The customer's open balance against the limit."
MISSPELLED = "The customer's open balanse against the limit."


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

    def open_text(self, path):
        self.x.focus(self.x.wait_window(FRAME))
        self.x.keys("alt+f", "o")
        # On a busy machine the file dialog may show before it takes the keyboard.
        self.x.focus(self.x.wait_window("^Open", 60))
        self.x.keys("ctrl+a")
        self.x.type(path)
        self.x.keys("Return")
        self.x.wait_gone("^Open", 60)
        box = self.window("^(Info|Question|Confirm|Save.*)$", 60)
        if self.x.run("xdotool", "getwindowname", box).strip() != "Info":
            self.x.keys("alt+n")
            self.window("^Info$")
        self.x.keys("Return")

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

    def other_windows(self):
        """Names of the program's visible windows besides the frame."""
        return [self.x.run("xdotool", "getwindowname", w).strip()
                for w in self.x.visible_ids(APP) if w != self.frame]


def misspelled_copy(scratch):
    with open(EXAMPLE, encoding="cp1252", newline="") as source:
        text = source.read()
    if text.count(CORRECT) != 1:
        raise Session_Error(f"the example no longer holds {CORRECT!r} once")
    copy = os.path.join(scratch, "Spelling.txt")
    with open(copy, "w", encoding="cp1252", newline="") as target:
        target.write(text.replace(CORRECT, MISSPELLED))
    return copy


def run(scratch):
    if not os.path.exists(DICTIONARY):
        print("SKIPPED: the en_US dictionary (hunspell-en-us) is not installed")
        return 77
    os.makedirs(ARTIFACTS, exist_ok=True)
    for old in os.listdir(ARTIFACTS):
        if old.endswith(".png"):
            os.remove(os.path.join(ARTIFACTS, old))
    with X_Session(scratch) as x, open(os.path.join(scratch, "program.log"), "w") as log:
        user = User(x, x.start([PROGRAM], log))
        try:
            copy = misspelled_copy(scratch)
            user.frame = x.wait_window(FRAME, 60)
            x.wait_until(lambda: x.status_panes(APP)[:1] == ["NONAME"], "start-up", 60)
            user.open_text(copy)
            user.answer_messages()

            # Options > Spelling: "S" is also Simulation's key, so the second press reaches
            # Spelling and Return chooses it.
            x.focus(x.wait_window(FRAME))
            x.keys("alt+o", "s", "s", "Return")
            user.window(OPTIONS)
            user.shot("spell-check-options")
            x.click_button(APP, "Spell Check Desc. of Entire Repository")

            user.window(DESCRIPTION, 60)
            user.shot("descriptive-text")
            x.click_button(APP, "Start")
            user.window(CHECK, 30)
            user.shot("check-spelling")
            x.click_button(APP, "Replace")
            x.wait_gone(CHECK)
            user.window(DESCRIPTION)
            user.shot("descriptive-text-replaced")
            x.click_button(APP, "Save")
            x.wait_gone(DESCRIPTION)

            # The run ends with the options dialog; no further description was questioned.
            def settled():
                names = user.other_windows()
                if any(n and n not in ("Spell Check Options",) for n in names):
                    raise Session_Error(f"another dialog opened: {names}")
                return not names
            x.wait_until(settled, "the run to end", 60)
            user.shot("run-ended")

            x.focus(x.wait_window(FRAME))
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
