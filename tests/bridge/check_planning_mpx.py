#!/usr/bin/env python3
"""MPX files in the shapes planning programs write, converted to the model and checked against a
reading of their own.

    check_planning_mpx.py FW_CONVERT WORK FILE...

Each FILE goes through fw_convert from-mpx into a fresh interim database. The file is read here
as the format describes it: the separator is the character after "MPX" on the first line,
fields are quoted as in CSV, records 41 and 61 give the field numbers of the resource and task
records (a plan without resources has neither record 40 nor 41; a field a table leaves out takes
the format's default: Max Units 1, Duration 0, no Predecessors, Outline Level 1), record 10 the
decimal sign, and relation codes come in English or German. What comes back must hold every task
below the project's summary task as one process occurrence where its outline puts it (through
check_round_trip's reading of neutral texts), every finish-to-start, start-to-start and
finish-to-finish relation between tasks under one summary task, no link for a start-to-finish
one, each resource as an object of the object pool, each assignment to a resource of the plan as
an object occurrence of its task, and the lines on standard output that say what the model
cannot hold (start-to-finish relations, lags, relations across summary tasks or to tasks the plan
lacks, assignments to resources it lacks) and which defaults were taken, all counted here. The durations (in days) and the quantities, which the text carries only
for objects of the model, are looked up in the interim database the conversion left.

Nothing here is shared with the programs.
"""
import collections
import csv
import os
import re
import shutil
import sqlite3
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_round_trip  # noqa: E402  (the neutral-text reading of the round trips)

ENCODING = "cp1252"
KINDS = {"FS": "FS", "SS": "SS", "FF": "FF", "SF": "SF",
         "EA": "FS", "AA": "SS", "EE": "FF", "AE": "SF"}
# Duration units: minutes, hours, weeks; days are "d" in English, "t" in German.
DAYS_PER_UNIT = {"m": 1 / 480, "h": 1 / 8, "w": 5, "d": 1, "t": 1}

Plan = collections.namedtuple("Plan", "tasks read resources assignments left_out defaulted")
# The fields a table may leave out, with the format's default (None: the field is needed).
RESOURCE_DEFAULTS = {41: "1"}
TASK_DEFAULTS = {40: "0d", 70: "", 3: "1"}


def read_plan(path):
    with open(path, encoding=ENCODING, newline="") as f:
        lines = [line for line in re.split("\r\n|\r|\n", f.read()) if line]
    mark = lines[0].index("MPX") + 3
    separator = ";" if lines[0][mark:mark + 1] == ";" else ","
    decimal = "."
    resource_at = task_at = None
    resources = {}
    tasks = []
    assignments = []
    relations = []
    unplaced = 0
    defaulted = collections.Counter()
    for record in csv.reader(lines, delimiter=separator):
        kind = record[0]

        def field(where, number, defaults={}):
            if number not in where:
                defaulted[number, id(defaults)] += 1
                return defaults[number]
            at = where[number]
            return record[at] if at < len(record) else ""

        def number(text):
            return float(text.replace(decimal, ".")) if decimal != "." else float(text)

        if kind == "10":
            decimal = record[5]
        elif kind == "41":
            resource_at = {int(n): i + 1 for i, n in enumerate(record[1:])}
        elif kind == "61":
            task_at = {int(n): i + 1 for i, n in enumerate(record[1:])}
        elif kind == "50":
            resources[field(resource_at, 40)] = (
                field(resource_at, 1), number(field(resource_at, 41, RESOURCE_DEFAULTS)))
        elif kind == "70":
            predecessors = []
            for entry in filter(None, field(task_at, 70, TASK_DEFAULTS).split(separator)):
                found = re.fullmatch(r"\s*(\d+)\s*([A-Za-z]*)(.*)", entry)
                relation = KINDS[found.group(2).upper() or "FS"]
                lag = bool(re.search("[1-9]", found.group(3)))
                relations.append((int(field(task_at, 90)), int(found.group(1)), relation, lag))
                predecessors.append((int(found.group(1)), relation))
            duration = field(task_at, 40, TASK_DEFAULTS)
            days = number(duration[:-1]) * DAYS_PER_UNIT[duration[-1]]
            tasks.append(check_round_trip.Task(int(field(task_at, 90)), field(task_at, 1),
                                               int(field(task_at, 3, TASK_DEFAULTS)), days,
                                               predecessors, "", None))
        elif kind == "71" and tasks:
            tasks[-1] = tasks[-1]._replace(note=record[1])
        elif kind == "75" and tasks:
            if record[1] in resources:
                assignments.append((tasks[-1].name, resources[record[1]][0]))
            else:
                unplaced += 1
    # The parent of a task is the nearest task before it one level up; the summary task at
    # level 0 is the project itself.
    open_levels = {}
    for i, task in enumerate(tasks):
        tasks[i] = task._replace(parent=open_levels.get(task.level - 1) if task.level > 1
                                 else None)
        open_levels[task.level] = task.id
    # What the model cannot hold: start-to-finish relations, relations to tasks the plan does
    # not hold, relations between tasks under different summary tasks (or with the project's
    # own summary task), the lags of the rest, assignments to resources the plan lacks.
    by_id = {t.id: t for t in tasks}
    left_out = collections.Counter()
    for successor, predecessor, relation, lag in relations:
        if relation == "SF":
            left_out["start-to-finish"] += 1
        elif predecessor not in by_id:
            left_out["missing"] += 1
        elif (by_id[predecessor].parent != by_id[successor].parent
              or min(by_id[predecessor].level, by_id[successor].level) < 1):
            left_out["across"] += 1
        elif lag:
            left_out["lag"] += 1
    left_out["unplaced"] = unplaced
    kept = [t._replace(predecessors=[p for p in t.predecessors if p[1] != "SF"
                                     and p[0] in by_id and by_id[p[0]].parent == t.parent])
            for t in tasks if t.level >= 1]
    return Plan(kept, [t for t in tasks if t.level >= 1], resources, assignments, left_out,
                {"Max Units": defaulted[41, id(RESOURCE_DEFAULTS)],
                 "Duration": defaulted[40, id(TASK_DEFAULTS)],
                 "Predecessors": defaulted[70, id(TASK_DEFAULTS)]})


def read_occurrences(path):
    """Per process occurrence (by name): the objects it holds; the object pool's names by
    number."""
    with open(path, encoding=ENCODING, newline="") as f:
        lines = f.read().split("\r\n")
    objects = {}
    occurrences = {}
    current = None
    in_object_pool = False
    for i, line in enumerate(lines):
        words = line.split()
        if line == "Object Pool":
            in_object_pool = True
        elif line == "End  Object Pool":
            in_object_pool = False
        elif in_object_pool and len(words) == 2 and words[0] == "Object":
            objects[int(words[1])] = lines[i + 1].split("Name:", 1)[1].strip()
        elif line.startswith("  Process  ") and "#" in line:
            current = {"name": lines[i + 1].split("Name:", 1)[1].strip(), "objects": []}
            occurrences[current["name"]] = current
        elif current and line.startswith("        Object-Occurrence  "):
            current["objects"].append(int(words[1]))
        elif line == "  End  Process ":
            current = None
    return objects, occurrences


def plural(count, one, several):
    return f"{count} {one if count == 1 else several}"


def closing_lines(plan):
    """The conversion's closing lines, as the format and the plan give them."""
    counts = plan.left_out
    parts = [plural(counts[key], one, several) for key, one, several in (
        ("start-to-finish", "start-to-finish relation", "start-to-finish relations"),
        ("lag", "lag", "lags"),
        ("across", "relation between tasks under different summary tasks",
         "relations between tasks under different summary tasks"),
        ("missing", "relation to a task the plan does not hold",
         "relations to tasks the plan does not hold"),
        ("unplaced", "assignment to a resource the plan does not define",
         "assignments to resources the plan does not define")) if counts[key]]
    lines = []
    if parts:
        joined = parts[0] if len(parts) == 1 else ", ".join(parts[:-1]) + " and " + parts[-1]
        lines.append(f"Left out, as the model cannot hold them: {joined}.")
    taken = plan.defaulted
    if taken["Max Units"]:
        lines.append(f"Quantity 1 taken for {plural(taken['Max Units'], 'resource', 'resources')}"
                     ": the file has no Max Units.")
    if taken["Duration"]:
        lines.append(f"Duration 0 taken for {plural(taken['Duration'], 'task', 'tasks')}: "
                     "the file has no Duration.")
    if taken["Predecessors"]:
        lines.append(f"No predecessors taken for {plural(taken['Predecessors'], 'task', 'tasks')}"
                     ": the file has no Predecessors.")
    return "".join(line + "\n" for line in lines)


def check(fw_convert, work, path):
    label = os.path.basename(path)
    plan = read_plan(path)
    db = os.path.join(work, label + ".mdb")
    text = os.path.join(work, label + ".txt")
    done = subprocess.run([fw_convert, "from-mpx", path, db, text], capture_output=True,
                          text=True, encoding=ENCODING, errors="replace")
    if done.returncode != 0 or done.stderr:
        print(f"{label}: status {done.returncode}\n{done.stderr}")
        return False
    faults = []
    if done.stdout != closing_lines(plan):
        faults.append(f"said {done.stdout!r}, not {closing_lines(plan)!r}")
    ok = check_round_trip.check_model(label, text, plan.tasks)
    scenarios, _ = check_round_trip.read_text(text)
    use_of = {name: use for s in scenarios for use, name in s.occurrences.items()}
    by_id = {t.id: t for t in plan.tasks}
    for task in plan.read:
        for pred, relation in task.predecessors:
            if relation == "SF" and pred in by_id and task.id in by_id:
                a, b = use_of[by_id[pred].name], use_of[task.name]
                if any((a, b) in s.links or (b, a) in s.links for s in scenarios):
                    faults.append(f"{pred} -> {task.id} SF came back as a link")
    objects, occurrences = read_occurrences(text)
    if sorted(objects.values()) != sorted(name for name, _ in plan.resources.values()):
        faults.append(f"objects {sorted(objects.values())}, resources "
                      f"{sorted(plan.resources.values())}")
    with sqlite3.connect(db) as kept:
        durations = dict(kept.execute(
            "SELECT TASK_NAME, Qx3_PROCOCC_Duration FROM MSP_TASKS WHERE TASK_UID > 0"))
        quantities = dict(kept.execute(
            "SELECT RES_NAME, Qx3_OBJ_QUANTITY FROM MSP_RESOURCES WHERE RES_UID > 0"))
    for task in plan.tasks:
        came = durations.get(task.name)
        if came is None or abs(float(came) - round(task.duration, 2)) > 1e-9:
            faults.append(f"task {task.id}: duration {came}, {task.duration} days in the plan")
    for name, quantity in plan.resources.values():
        if quantities.get(name) is None or float(quantities[name]) != quantity:
            faults.append(f"resource {name}: quantity {quantities.get(name)}, {quantity} in "
                          "the plan")
    held = collections.Counter((name, objects[number]) for name, o in occurrences.items()
                               for number in o["objects"])
    if held != collections.Counter(plan.assignments):
        faults.append(f"object occurrences {dict(held)}, assignments "
                      f"{dict(collections.Counter(plan.assignments))}")
    for fault in faults:
        print(f"{label}: {fault}")
    return ok and not faults


def main():
    fw_convert, work = sys.argv[1:3]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    results = [check(fw_convert, work, path) for path in sys.argv[3:]]
    sys.exit(0 if results and all(results) else 1)


if __name__ == "__main__":
    main()
