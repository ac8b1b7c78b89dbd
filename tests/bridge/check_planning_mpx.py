#!/usr/bin/env python3
"""MPX files in the shapes planning programs write, converted to the model and checked against a
reading of their own.

    check_planning_mpx.py FW_CONVERT WORK FILE...

Each FILE goes through fw_convert from-mpx into a fresh interim database. The file is read here
as the format describes it: the separator is the character after "MPX" on the first line,
fields are quoted as in CSV, records 41 and 61 give the field numbers of the resource and task
records, record 10 the decimal sign, and relation codes come in English or German. What comes
back must hold every task below the project's summary task as one process occurrence where its
outline puts it (through check_round_trip's reading of neutral texts), every finish-to-start,
start-to-start and finish-to-finish relation, no link for a start-to-finish one, each resource
as an object of the object pool, each assignment as an object occurrence of its task, and the
one line on standard output that says what the model cannot hold (start-to-finish relations and
lags, counted here). The durations (in days) and the quantities, which the text carries only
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

Plan = collections.namedtuple("Plan", "tasks resources assignments start_to_finish lags")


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
    start_to_finish = lags = 0
    for record in csv.reader(lines, delimiter=separator):
        kind = record[0]

        def field(where, number):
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
            resources[field(resource_at, 40)] = (field(resource_at, 1),
                                                 number(field(resource_at, 41)))
        elif kind == "70":
            predecessors = []
            for entry in filter(None, field(task_at, 70).split(separator)):
                found = re.fullmatch(r"\s*(\d+)\s*([A-Za-z]*)(.*)", entry)
                relation = KINDS[found.group(2).upper() or "FS"]
                if relation == "SF":
                    start_to_finish += 1
                elif re.search("[1-9]", found.group(3)):
                    lags += 1
                predecessors.append((int(found.group(1)), relation))
            duration = field(task_at, 40)
            days = number(duration[:-1]) * DAYS_PER_UNIT[duration[-1]]
            tasks.append(check_round_trip.Task(int(field(task_at, 90)), field(task_at, 1),
                                               int(field(task_at, 3)), days, predecessors, "",
                                               None))
        elif kind == "71" and tasks:
            tasks[-1] = tasks[-1]._replace(note=record[1])
        elif kind == "75" and tasks:
            assignments.append((tasks[-1].name, resources[record[1]][0]))
    # The parent of a task is the nearest task before it one level up; the summary task at
    # level 0 is the project itself.
    open_levels = {}
    for i, task in enumerate(tasks):
        tasks[i] = task._replace(parent=open_levels.get(task.level - 1) if task.level > 1
                                 else None)
        open_levels[task.level] = task.id
    return Plan([t for t in tasks if t.level >= 1], resources, assignments, start_to_finish,
                lags)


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


def left_out_line(plan):
    parts = []
    if plan.start_to_finish:
        parts.append(f"{plan.start_to_finish} start-to-finish relation"
                     + ("s" if plan.start_to_finish > 1 else ""))
    if plan.lags:
        parts.append(f"{plan.lags} lag" + ("s" if plan.lags > 1 else ""))
    return ("Left out, as the model cannot hold them: " + " and ".join(parts) + ".\n"
            if parts else "")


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
    if done.stdout != left_out_line(plan):
        faults.append(f"said {done.stdout!r}, not {left_out_line(plan)!r}")
    kept = [t._replace(predecessors=[p for p in t.predecessors if p[1] != "SF"])
            for t in plan.tasks]
    ok = check_round_trip.check_model(label, text, kept)
    scenarios, _ = check_round_trip.read_text(text)
    use_of = {name: use for s in scenarios for use, name in s.occurrences.items()}
    by_id = {t.id: t for t in plan.tasks}
    for task in plan.tasks:
        for pred, relation in task.predecessors:
            if relation != "SF":
                continue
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
