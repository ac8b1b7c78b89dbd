#!/usr/bin/env python3
"""kx_visio on drawings as the drawing program saves them and on files it refuses.

usage: check_kx_visio.py KX_VISIO KX_TEXT FIXTURES WORK

Each saved drawing is imported into a new project; the project, written as neutral text by
kx_text, names every process shape of the drawing as xml.etree reads it, and the results rows
name the masters left out. The other formats, whatever their names, and a broken drawing are
refused on standard error with the place, and no project is written.
"""
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

NS = "{http://schemas.microsoft.com/visio/2003/core}"


def process_texts(path):
    root = ET.parse(path).getroot()
    masters = {m.get("ID"): m.get("NameU") for m in root.iter(NS + "Master")}
    texts = []
    for page in root.iter(NS + "Page"):
        shapes = page.find(NS + "Shapes")
        for shape in [] if shapes is None else shapes.findall(NS + "Shape"):
            text = shape.find(NS + "Text")
            if masters.get(shape.get("Master")) == "Process" and text is not None:
                texts.append("".join(text.itertext()))
    return texts


def run(tool, *args):
    return subprocess.run([tool, *args], capture_output=True, text=True, timeout=120)


def main():
    kx_visio, kx_text, fixtures, work = sys.argv[1:5]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    failures = []
    for name in ("flowchart.vdx", "one_line.vdx"):
        drawing = os.path.join(fixtures, "saved", name)
        out = os.path.join(work, name + ".TLM")
        done = run(kx_visio, drawing, out)
        if done.returncode != 0 or not os.path.exists(out):
            failures.append(f"{name}: exit {done.returncode}: {done.stderr}")
            continue
        if 'unpaired master "Dynamic connector"' not in done.stdout:
            failures.append(f"{name}: the rows do not name the connectors left out:\n{done.stdout}")
        text = os.path.join(work, name + ".txt")
        dumped = run(kx_text, out, text)
        if dumped.returncode != 0:
            failures.append(f"{name}: kx_text: {dumped.stderr}")
            continue
        with open(text, encoding="cp1252") as f:
            model = f.read()
        expected = process_texts(drawing)
        if not expected:
            failures.append(f"{name}: no process shapes read")
        for process in expected:
            if process not in model:
                failures.append(f"{name}: process {process!r} is not in the project")
    refused = [
        (os.path.join(fixtures, "other_formats", "package.vsdx"), "drawing.vdx",
         "package format (.vsdx), which this import does not read; it reads Visio XML drawings"),
        (os.path.join(fixtures, "other_formats", "binary.vsd"), "drawing.vsd",
         "binary format (.vsd), which this import does not read; it reads Visio XML drawings"),
        (os.path.join(fixtures, "invalid", "one_line_duplicate_id.vdx"), "one line.vdx",
         "line 1, column 1544: a duplicate shape id (2)"),
    ]
    for source, name, reason in refused:
        drawing = os.path.join(work, name)
        shutil.copyfile(source, drawing)
        out = os.path.join(work, "refused.TLM")
        done = run(kx_visio, drawing, out)
        if done.returncode == 0 or reason not in done.stderr or drawing not in done.stderr:
            failures.append(f"{name}: exit {done.returncode}, stderr {done.stderr!r}")
        if os.path.exists(out) or done.stdout:
            failures.append(f"{name}: refused, yet something was written")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
