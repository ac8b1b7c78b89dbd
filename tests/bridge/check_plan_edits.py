#!/usr/bin/env python3
"""A planner's changes brought back into the model, checked by structure.

    check_plan_edits.py FW_CONVERT KX_TEXT MODEL WORK SCENARIO

The scenario SCENARIO of MODEL (a neutral text) goes to a plan (fw_convert to-plan), the plan is
edited here as a planner would: a task renamed, a task's duration changed, a task added after
the last with it as predecessor and one among a summary task's children, a task removed (with
the relation that named it). The plan
comes back merged into a copy of the planning database (fw_convert from-mpx --merge), and the
modelling tool reads the text (kx_text, which fails on any message, such as a link whose end
cannot be located) and writes it again, as it writes MODEL again.

Both texts the modelling tool wrote are read here by structure: the scenario and its
decompositions, each use by name with its object occurrences, facts and constraints, each
junction by its ID, each link by the names of its ends, each referent. The edited project must
be the original one with the rename (in the use, the links and the process pool), the new uses
with their links, each in its scenario, the removed task's use kept, and nothing else changed but what the closing lines
say: each use's reference number is its task's ID in the plan, the simulation data of object
occurrences and the uses' own properties are written anew, text blocks gain empty lines.

Nothing here is shared with the programs.
"""
import collections
import os
import re
import shutil
import subprocess
import sys

ENCODING = "cp1252"
RENAMED = ("Mill", "Mill and Drill")
LONGER = ("Turn", "2d")
REMOVED = "Pack"
ADDED = "Label"
# A task added inside a summary task's children, after the one named.
ADDED_BELOW = ("Polish", "Deburr")


def run(*command):
    done = subprocess.run(command, capture_output=True, text=True, encoding=ENCODING,
                          errors="replace")
    said = [line for line in done.stderr.splitlines()
            if not line.startswith("Select Scenario: ") and not line.startswith("  ")]
    if done.returncode != 0 or said:
        sys.exit(f"{' '.join(command)}: status {done.returncode}\n" + "\n".join(said[:20]))
    return done.stdout


def new_task(like, task_id, name, predecessor):
    """A task record as the planner adds one: the fields of the task `like` (its level and
    duration), the new ID and name, the one predecessor, and no Text1."""
    fields = like.split(",")
    fields[1:4] = [str(task_id), str(task_id), name]
    line = re.sub(r'"[^"]*"', f'"{predecessor}"', ",".join(fields), count=1)
    return line[:line.rfind(",") + 1]


def edit_plan(path, edited):
    """Returns the tasks' IDs by name as the plan gave them, and the name of the new task's
    predecessor (the plan's last task)."""
    with open(path, encoding=ENCODING, newline="") as f:
        lines = f.read().split("\r\n")
    ids = {line.split(",")[3]: int(line.split(",")[1]) for line in lines
           if line.startswith("70,")}
    removed = str(ids[REMOVED])
    out = []
    for line in lines:
        fields = line.split(",")
        if fields[0] != "70":
            out.append(line)
            continue
        name, task = fields[3], fields[1]
        if name == REMOVED:
            continue
        if name == RENAMED[0]:
            line = line.replace(f",{name},", f",{RENAMED[1]},", 1)
        if name == LONGER[0]:
            line = re.sub(r"^(70,\d+,\d+,[^,]+,)[^,]+,", r"\g<1>" + LONGER[1] + ",", line)
        # The relations that named the removed task go with it.
        line = re.sub(r'"([^"]*)"', lambda m: '"' + ",".join(
            e for e in m.group(1).split(",") if e != removed) + '"', line)
        out.append(line)
        if name == ADDED_BELOW[1]:
            out.append(new_task(line, max(ids.values()) + 2, ADDED_BELOW[0], task))
            ids[ADDED_BELOW[0]] = max(ids.values()) + 2
        last = (task, name, line)
    task, predecessor, line = last
    out.append(new_task(line, max(ids.values()) + 1, ADDED, task))
    ids[ADDED] = max(ids.values()) + 1
    with open(edited, "w", encoding=ENCODING, newline="") as f:
        f.write("\r\n".join(out))
    return ids, predecessor


def read_model(path):
    """The scenarios by name: uses by name, junctions by ID, links and referents, each as its
    lines without element numbers, dates and empty lines; and the process pool's names."""
    with open(path, encoding=ENCODING, newline="") as f:
        lines = f.read().split("\r\n")
    scenarios, pool, scenario, element = {}, set(), None, None
    in_pool = False
    for i, line in enumerate(lines):
        if line == "Process Pool":
            in_pool = True
        elif line == "End  Process Pool":
            in_pool = False
        elif in_pool and re.fullmatch(r"Process  \d+", line):
            pool.add(lines[i + 1].split("Name:", 1)[1].strip())
        if line.startswith("Scenario  "):
            scenario = {"header": [], "uses": {}, "junctions": {},
                        "links": collections.Counter(), "referents": collections.Counter()}
            scenarios[lines[i + 1].split("Name:", 1)[1].strip()] = scenario
            element = scenario["header"]
            continue
        if scenario is None:
            continue
        if line == "End  Scenario":
            scenario = None
            continue
        if re.fullmatch(r"    Process  \d+  #\d+", line):
            element = scenario["uses"].setdefault(lines[i + 1].split("Name:", 1)[1].strip(), [])
        elif re.fullmatch(r"  Junction  \d+", line):
            element = scenario["junctions"].setdefault(lines[i + 1].split()[1], [])
        elif re.fullmatch(r"  (Link|Referent)  \d+", line):
            element = []
            scenario["links" if "Link" in line else "referents"][id(element)] = element
        elif line in ("  End  Process Occurrence List", "  End  Junction List",
                      "  End  Link List", "  End  Referent List"):
            element = scenario["header"]
            continue
        if line.strip() and not re.search("Date Created|Last Modified", line):
            element.append(without_numbers(line))
    # The modelling tool numbers links in the order it reads them: a link added before others
    # moves their IDs on.
    for scenario in scenarios.values():
        for kind in ("links", "referents"):
            scenario[kind] = collections.Counter(
                tuple(line for line in e if not line.startswith("    ID:  "))
                for e in scenario[kind].values())
    return scenarios, pool


def without_numbers(line):
    """The element numbers of a line (each program numbers elements its own way) as N."""
    line = re.sub(r"^(\s*(Process|Junction|Link|Referent|Object-Occurrence|Object))  \d+",
                  r"\1  N", line)
    line = re.sub(r"#\d+", "#N", line)
    line = re.sub(r"^(\s*)\d+(  \()", r"\1N\2", line)
    return re.sub(r"(:  |,  |Object  )\d+(  )", r"\1N\2", line)


def use_without_new_parts(lines):
    """A use's lines without its ID and what merging writes anew: the simulation data of its
    object occurrences and its own properties."""
    kept, skipping = [], None
    for line in lines:
        if skipping:
            skipping = None if line == skipping else skipping
            continue
        if line.startswith("      ID:  "):
            continue
        if line == "            Property List":
            skipping = "            End  Property List"
            continue
        if line == "  Property List":
            skipping = "  End  Property List"
            continue
        kept.append(line)
    return kept


def renamed(value):
    if isinstance(value, str):
        return re.sub(rf"\b{RENAMED[0]}\)", f"{RENAMED[1]})",
                      value.replace(f"Name:  {RENAMED[0]}", f"Name:  {RENAMED[1]}"))
    if isinstance(value, tuple):
        return tuple(renamed(v) for v in value)
    return [renamed(v) for v in value]


def main():
    fw_convert, kx_text, model, work, choice = sys.argv[1:6]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    path = lambda name: os.path.join(work, name)
    run(fw_convert, "to-plan", model, path("plan.mdb"), path("plan.mpx"), "--choose", choice,
        "--today", "1/1/2027")
    ids, predecessor = edit_plan(path("plan.mpx"), path("edited.mpx"))
    shutil.copy(path("plan.mdb"), path("merge.mdb"))
    said = run(fw_convert, "from-mpx", path("edited.mpx"), path("merge.mdb"), path("back.txt"),
               "--merge", "1")
    run(kx_text, path("back.txt"), path("back_again.txt"))
    run(kx_text, model, path("model_again.txt"))
    before, _ = read_model(path("model_again.txt"))
    after, pool = read_model(path("back_again.txt"))
    faults = []
    found = []
    closing = (
        "Merged by the plan's outline: each use's reference number becomes its task's ID in "
        "the plan, the simulation data of its object occurrences is written anew, its own "
        "properties (such as its cost data) are not written, and each text block (a purpose, "
        "a description, a glossary) ends with one more empty line.\n"
        f"Kept as they were, as the plan no longer holds them: 1 use ({REMOVED}).\n"
        f"The model has no place for the changed duration of 1 use ({LONGER[0]}).\n")
    if said != closing:
        faults.append(f"the closing lines are {said!r}")
    if RENAMED[1] not in pool or RENAMED[0] in pool or not {ADDED, ADDED_BELOW[0]} <= pool:
        faults.append(f"the process pool holds {sorted(pool)}")
    for name, came in after.items():
        went = before.get(name)
        if went is None:
            faults.append(f"scenario {name!r} is new")
            continue
        for use, lines in came["uses"].items():
            task_id = [l for l in lines if l.startswith("      ID:  ")]
            expected = ids[RENAMED[0] if use == RENAMED[1] else use]
            if task_id != [f"      ID:  {expected}"]:
                faults.append(f"use {use!r}: {task_id}, not the task's ID {expected}")
        for new, before_it in ((ADDED, predecessor), ADDED_BELOW):
            if came["uses"].pop(new, None) is None:
                continue
            link = [k for k in came["links"] if f", {new})" in k[1] or f", {new})" in k[2]]
            if len(link) != 1 or f", {before_it})" not in link[0][1]:
                faults.append(f"the new use {new}'s links are {link}")
            for k in link:
                del came["links"][k]
            found.append(new)
        went_uses = {RENAMED[1] if u == RENAMED[0] else u: use_without_new_parts(renamed(l))
                     for u, l in went["uses"].items()}
        came_uses = {u: use_without_new_parts(l) for u, l in came["uses"].items()}
        for part, a, b in (("header", went["header"], came["header"]),
                           ("uses", went_uses, came_uses),
                           ("junctions", {j: renamed(l) for j, l in went["junctions"].items()},
                            came["junctions"]),
                           ("links", collections.Counter({renamed(k): n for k, n in
                                                          went["links"].items()}),
                            came["links"]),
                           ("referents", went["referents"], came["referents"])):
            if a != b:
                faults.append(f"scenario {name!r}: its {part} differ:\n  was  {a}\n  came {b}")
    if sorted(found) != sorted([ADDED, ADDED_BELOW[0]]):
        faults.append(f"new uses found: {found}")
    if set(after) != {choice, choice + " Turning"}:
        faults.append(f"scenarios {sorted(after)}")
    for fault in faults:
        print(fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
