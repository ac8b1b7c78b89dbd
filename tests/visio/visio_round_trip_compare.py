#!/usr/bin/env python3
"""The Visio round trip of the example models, judged by reading what it wrote and nothing of
the program: the two projects as neutral text and the XML drawing between them.

    visio_round_trip_compare.py driver stencil out-folder model...

For each model the driver generates every diagram into one drawing and imports that drawing
into an empty project (kx_visio_round_trip_driver.cpp). Then, diagram by diagram and by name:
- every diagram comes back, of its kind (scenario or OSTN);
- its referents come back with their type and their target's kind and name;
- a scenario that decomposed a process use either comes back under it, or the import's
  results name its page as imported top-level;
- every shape the drawing holds without a master (a swim lane's divider) on a page is named
  in the results with its page and text;
- every message of the results names its page, and none but those of what the drawing cannot
  carry is given.
"""
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

NOT_CARRIED = 120


def diagrams_of(text):
    """{(kind, name): {"parent": text or None, "referents": sorted list}} of a neutral text."""
    diagrams = {}
    current = None
    referent = None
    for line in text.splitlines():
        head = re.match(r"^(Scenario|OSTN)  \d+$", line)
        if head:
            current = {"kind": head.group(1), "name": None, "parent": None, "referents": []}
            continue
        if current is None:
            continue
        if re.match(r"^End  (Scenario|OSTN)$", line):
            diagrams[(current["kind"], current["name"])] = current
            current = None
            continue
        field = re.match(r"^  (Name|Parent):  (.*)$", line)
        if field and current["name"] is None and field.group(1) == "Name":
            current["name"] = field.group(2)
        elif field and field.group(1) == "Parent":
            parent = re.search(r"\((.*)\)$", field.group(2))
            current["parent"] = parent.group(1) if parent else field.group(2)
        if re.match(r"^  Referent  \d+$", line):
            referent = {"type": None, "target": None}
            current["referents"].append(referent)
        elif referent is not None:
            kind = re.match(r"^    Type:  (.*)$", line)
            target = re.match(r"^    Referenced Element:  (.+?)\s+#?\d+\s+\((.*)\)$", line)
            if kind:
                referent["type"] = kind.group(1)
            elif target:
                referent["target"] = (target.group(1), target.group(2))
            elif line == "  End  Referent":
                referent = None
    for diagram in diagrams.values():
        diagram["referents"] = sorted((r["type"], r["target"]) for r in diagram["referents"])
    return diagrams


def unmastered_shapes(path):
    """[(page name, text)] of the top-level shapes that the drawing holds without a master."""
    shapes = []
    root = ET.parse(path).getroot()
    for element in root.iter():
        if not element.tag.endswith("}Page") and element.tag != "Page":
            continue
        page = element.get("NameU") or element.get("Name") or ""
        for holder in element:
            if not holder.tag.endswith("Shapes"):
                continue
            for shape in holder:
                if shape.get("Master") is None:
                    text = "".join(t for node in shape.iter() if node.tag.endswith("Text")
                                   for t in node.itertext())
                    shapes.append((page, text.strip()))
    return shapes


def read_messages(path):
    messages = []
    with open(path, encoding="latin-1") as lines:
        for line in lines:
            code, text, place = line.rstrip("\n").split("\t")
            messages.append((int(code), text, place))
    return messages


def compare(name, out):
    faults = []
    with open(os.path.join(out, "source.txt"), encoding="latin-1") as f:
        before = diagrams_of(f.read())
    with open(os.path.join(out, "imported.txt"), encoding="latin-1") as f:
        after = diagrams_of(f.read())
    messages = read_messages(os.path.join(out, "messages.txt"))
    places = [place for _, _, place in messages]
    if not before:
        faults.append("the source has no diagrams")
    for key, diagram in sorted(before.items()):
        kind, title = key
        back = after.get(key)
        if back is None:
            faults.append(f"{kind} \"{title}\" did not come back")
            continue
        if back["referents"] != diagram["referents"]:
            faults.append(f"{kind} \"{title}\": referents {diagram['referents']} came back as "
                          f"{back['referents']}")
        if diagram["parent"] != back["parent"]:
            page = f"page \"{title}\""
            if not any(code == NOT_CARRIED and place == page and "top-level scenario" in text
                       for code, text, place in messages):
                faults.append(f"{kind} \"{title}\" lost its parent \"{diagram['parent']}\" "
                              f"and no message names its page")
    for page, text in unmastered_shapes(os.path.join(out, "drawing.vsd")):
        if not any(place.startswith(f"page \"{page}\", shape") and text in place
                   for place in places):
            faults.append(f"the shape \"{text}\" without master on page \"{page}\" is not named")
    for code, text, place in messages:
        if not place.startswith("page \""):
            faults.append(f"message {code} \"{text}\" names no page")
        if code != NOT_CARRIED:
            faults.append(f"message {code} at {place}: the drawing carried this")
    for fault in faults:
        print(f"{name}: {fault}")
    return not faults


def main():
    driver, stencil, out_root = sys.argv[1:4]
    good = True
    for model in sys.argv[4:]:
        name = os.path.splitext(os.path.basename(model))[0]
        out = os.path.join(out_root, name)
        run = subprocess.run([driver, stencil, model, out], capture_output=True, text=True,
                             check=False)
        if run.returncode != 0:
            print(f"{name}: the round trip failed ({run.returncode}): {run.stderr}")
            good = False
            continue
        good = compare(name, out) and good
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main())
