#!/usr/bin/env python3
"""Prints the text of every pane of the status bar of each window of the application named
argv[2], one a line, as the accessibility bus at argv[1] shows them. Prints nothing when the
application or its status bar is not there (yet). Reads the widgets through AT-SPI with gdbus,
so it needs no Python binding of its own."""
import re
import subprocess
import sys

ADDRESS, APPLICATION = sys.argv[1], sys.argv[2]
REFERENCE = re.compile(r"\('([^']*)', objectpath '([^']*)'\)")


def call(dest, path, *args):
    try:
        done = subprocess.run(["gdbus", "call", "--address", ADDRESS, "--dest", dest,
                               "--object-path", path, "--method", *args],
                              capture_output=True, text=True, timeout=5, check=False)
    except subprocess.TimeoutExpired:
        return ""
    return done.stdout


def prop(node, key):
    return call(*node, "org.freedesktop.DBus.Properties.Get", "org.a11y.atspi.Accessible", key)


def name(node):
    found = re.search(r"<'(.*)'>", prop(node, "Name"))
    return found.group(1) if found else ""


def role(node):
    found = re.search(r"'([^']*)'", call(*node, "org.a11y.atspi.Accessible.GetRoleName"))
    return found.group(1) if found else ""


def children(node):
    count = re.search(r"<(\d+)>", prop(node, "ChildCount"))
    for index in range(int(count.group(1)) if count else 0):
        child = REFERENCE.search(call(*node, "org.a11y.atspi.Accessible.GetChildAtIndex",
                                      str(index)))
        if child:
            yield child.group(1), child.group(2)


root = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
for application in children(root):
    if name(application) != APPLICATION:
        continue
    for window in children(application):
        for part in children(window):
            if role(part) == "status bar":
                for pane in children(part):
                    print(name(pane))
