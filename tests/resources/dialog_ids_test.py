#!/usr/bin/env python3
"""Checks that each dialog's control ids stay written once.

Usage: dialog_ids_test.py SOURCE_ROOT

The headers of resources/dialog_ids/ are the one place a dialog's control ids are numbers. A
template of resources/Res_Dialog_Template.cpp names them through the `using namespace` lines
at its head, and a dialog class aliases them. This fails when
- a template row writes as a number, as its id or as its frame, an id that one of the
  template's namespaces names;
- a header that includes an ids header declares a `k...Id` constant as a number that one of
  those ids has (an alias written back as its number);
and, on altered copies of the real texts, proves that each rule catches its fault.
Exit status: 0 clean, 1 faults found, 2 bad usage.
"""

import os
import re
import sys

IDS_DIR = "resources/dialog_ids"
TEMPLATES = "resources/Res_Dialog_Template.cpp"
NOT_PROGRAM = ("resources/", "tests/", "bench/", "build/", ".git/")

# namespace one_line {
# using namespace one_line_ids;
# ...
# } // namespace one_line
BLOCK = re.compile(r"^namespace (\w+) \{\n((?:using namespace \w+;\n)+)(.*?)^\} // namespace \1$",
                   re.M | re.S)
ROW_ID = re.compile(r"\{\s*(\d+),\s*K::")
# {id, K::kind, "label", style, frame, ...}: the frame is the fifth field.
ROW_FRAME = re.compile(r"K::\w+,\s*(?:\"(?:[^\"\\]|\\.)*\"|[\w.]+),\s*[^,{}]+,\s*(\d+)\s*[,}]")
ID_CONSTANT = re.compile(r"static constexpr int (k\w*Id) = (\d+);")


def read_ids(root):
    """namespace -> {name: number}, and header path -> its namespaces."""
    spaces, by_header = {}, {}
    for name in sorted(os.listdir(os.path.join(root, IDS_DIR))):
        path = f"{IDS_DIR}/{name}"
        with open(os.path.join(root, path), encoding="utf-8") as f:
            text = f.read()
        by_header[path] = []
        for m in re.finditer(r"^namespace (\w+) \{\n(.*?)^\}", text, re.M | re.S):
            spaces[m.group(1)] = {
                k: int(v) for k, v in re.findall(r"inline constexpr int (\w+) = (\d+);", m.group(2))
            }
            by_header[path].append(m.group(1))
    return spaces, by_header


def template_faults(text, spaces):
    faults = []
    for block in BLOCK.finditer(text):
        used = re.findall(r"using namespace (\w+);", block.group(2))
        named = {}
        for space in used:
            for name, number in spaces.get(space, {}).items():
                if name != "kResourceId":
                    named[number] = f"{space}::{name}"
        body = block.group(3)
        numbers = [int(n) for n in ROW_ID.findall(body)] + [int(n) for n in ROW_FRAME.findall(body)]
        for number in numbers:
            if number in named:
                faults.append(f"{TEMPLATES}: template {block.group(1)} writes {number}, "
                              f"which is {named[number]}")
    return faults


def header_faults(path, text, spaces, by_header):
    numbers = {}
    for header in re.findall(r'#include "(' + IDS_DIR + r'/\w+\.h)"', text):
        for space in by_header.get(header, []):
            for name, number in spaces[space].items():
                numbers.setdefault(number, f"{space}::{name}")
    return [
        f"{path}: {name} = {number} writes the number of {numbers[int(number)]}"
        for name, number in ID_CONSTANT.findall(text) if int(number) in numbers
    ]


def program_headers(root):
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        rel = "" if rel == "." else rel + "/"
        dirs[:] = [d for d in dirs if not (rel + d + "/").startswith(NOT_PROGRAM)]
        for name in files:
            if name.endswith(".h"):
                yield rel + name


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = argv[1]
    spaces, by_header = read_ids(root)
    with open(os.path.join(root, TEMPLATES), encoding="utf-8") as f:
        templates = f.read()
    faults = template_faults(templates, spaces)
    aliased = None  # a header line that aliases an id, for the proof below
    for path in program_headers(root):
        with open(os.path.join(root, path), encoding="utf-8") as f:
            text = f.read()
        faults += header_faults(path, text, spaces, by_header)
        m = re.search(r"static constexpr int (k\w*Id) = (\w+)::(\w+);", text)
        if aliased is None and m and m.group(2) in spaces:
            aliased = (path, text, m)

    # The proof: a named row written as its number, a named frame written as its number, and
    # an aliased constant written as its number must each be caught.
    row = re.search(r"\{(k\w+), K::", templates)
    frame = re.search(r"(K::\w+,\s*\"[^\"]*\",\s*[^,{}]+,\s*)(k\w+)(\s*[,}])", templates)
    if not (row and frame and aliased and not faults):
        faults.append("the proof found no named row, named frame or alias to alter")
    else:
        for altered_text, what in (
            (templates[:row.start(1)] + number_of(row.group(1), templates, row.start(), spaces) +
             templates[row.end(1):], "a row id"),
            (templates[:frame.start(2)] + number_of(frame.group(2), templates, frame.start(),
                                                     spaces) + templates[frame.end(2):],
             "a frame"),
        ):
            if not template_faults(altered_text, spaces):
                faults.append(f"the template check missed {what} written as a number")
        path, text, m = aliased
        altered = (text[:m.start(2)] + str(spaces[m.group(2)][m.group(3)]) +
                   text[m.end(3):])
        if not header_faults(path, altered, spaces, by_header):
            faults.append("the header check missed an alias written as a number")

    for fault in faults:
        print(fault)
    return 1 if faults else 0


def number_of(name, text, at, spaces):
    """The number a name stands for in the template block around `at`."""
    block = next(b for b in BLOCK.finditer(text) if b.start() <= at < b.end())
    for space in re.findall(r"using namespace (\w+);", block.group(2)):
        if name in spaces.get(space, {}):
            return str(spaces[space][name])
    raise LookupError(name)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
