#!/usr/bin/env python3
"""The round trip of a model through a plan, checked by structure.

    check_round_trip.py FW_CONVERT KX_TEXT MODEL WORK [CHOICE]

MODEL (a neutral text) goes to a plan (fw_convert to-plan: plan.mpx), the plan comes back twice
(fw_convert from-mpx: merged into a copy of the planning database, and into a fresh one), and
each text that comes back is read and written again by the modelling tool (kx_text, which fails
on any message) and sent to a plan again. CHOICE answers the scenario chooser.

What comes back must hold, for each task of plan.mpx, one process occurrence under the task's
name in the scenario its outline gives (a top-level scenario at level 1, else the decomposition
of its parent task's occurrence); every finish-to-start relation must be a path of links between
the two occurrences that passes through junctions only; every start-to-start and
finish-to-finish pair must share a Sync. AND junction; every task note must come back as the
glossary of the task's process. The plans made again must give the same tasks (name, outline
level, parent, duration), relations and assignments as plan.mpx after a merge, and the same
tasks by name, level and parent and the same relations after a fresh return.

The plans and texts are parsed here on their own terms, sharing nothing with the programs.
"""
import collections
import csv
import os
import shutil
import subprocess
import sys

ENCODING = "cp1252"


def run(*command):
    """Runs a step; false, with what it said, when it fails or shows a message (the scenario
    chooser's question and its list are no message)."""
    done = subprocess.run(command, capture_output=True, text=True, encoding=ENCODING,
                          errors="replace")
    said = [line for line in done.stderr.splitlines()
            if not line.startswith("Select Scenario: ") and not line.startswith("  ")]
    if done.returncode == 0 and not said:
        return True
    print(f"{' '.join(command)}: status {done.returncode}")
    print("\n".join(said[:20]))
    return False


# ---- MPX plans -----------------------------------------------------------------------------

Task = collections.namedtuple("Task", "id name level duration predecessors note parent")


def split_relation(entry):
    """'12', '12SS', '12FF+1d' -> (12, 'SS')."""
    digits = ""
    for c in entry:
        if not c.isdigit():
            break
        digits += c
    kind = entry[len(digits):len(digits) + 2].upper() or "FS"
    return int(digits), kind


def read_plan(path):
    with open(path, encoding=ENCODING, newline="") as f:
        lines = f.read().split("\r\n")
    records = list(csv.reader([line for line in lines if line]))
    task_fields = {}
    resources = {}
    tasks = []
    assignments = []
    for record in records:
        kind = record[0]
        if kind == "61":
            task_fields = {int(n): i + 1 for i, n in enumerate(record[1:])}
        elif kind == "50":
            resources[record[1]] = record[3]
        elif kind == "70":
            def field(number):
                at = task_fields[number]
                return record[at] if at < len(record) else ""
            predecessors = [split_relation(e) for e in field(70).split(",") if e.strip()]
            tasks.append(Task(int(field(90)), field(1), int(field(3)), field(40), predecessors,
                              "", None))
        elif kind == "71" and tasks:
            tasks[-1] = tasks[-1]._replace(note=record[1])
        elif kind == "75" and tasks:
            assignments.append((tasks[-1].name, resources.get(record[1], record[1]), record[2]))
    # The parent of a task is the nearest task before it one level up.
    open_levels = {}
    for i, task in enumerate(tasks):
        parent = open_levels.get(task.level - 1)
        tasks[i] = task._replace(parent=parent)
        open_levels[task.level] = task.id
        for deeper in [level for level in open_levels if level > task.level]:
            del open_levels[deeper]
    return tasks, assignments


def plan_shape(tasks, assignments, with_details):
    by_id = {t.id: t for t in tasks}

    def name(task_id):
        return by_id[task_id].name if task_id in by_id else None

    shape = collections.Counter(
        (t.name, t.level, name(t.parent)) + ((t.duration,) if with_details else ())
        for t in tasks)
    relations = collections.Counter((name(p), t.name, kind)
                                    for t in tasks for p, kind in t.predecessors)
    result = [shape, relations]
    if with_details:
        result.append(collections.Counter(assignments))
    return result


# ---- Neutral texts -------------------------------------------------------------------------

class Scenario:
    def __init__(self, num):
        self.num = num
        self.parent = None
        self.occurrences = {}  # use number -> name
        self.junctions = {}  # number -> type
        self.links = []  # (origin, destination)


def read_text(path):
    with open(path, encoding=ENCODING, newline="") as f:
        lines = f.read().split("\r\n")
    scenarios = []
    glossaries = {}
    in_pool = False
    i = 0
    current = None
    while i < len(lines):
        line = lines[i]
        words = line.split()
        if line == "Process Pool":
            in_pool = True
        elif line == "End  Process Pool":
            in_pool = False
        elif in_pool and len(words) == 2 and words[0] == "Process":
            name = lines[i + 1].split("Name:", 1)[1].strip()
            j = i
            while lines[j] != "  Glossary":
                j += 1
            body = []
            j += 1
            while lines[j] != "  End  Glossary":
                body.append(lines[j])
                j += 1
            glossaries[name] = "\n".join(body).strip()
        elif line.startswith("Scenario  "):
            current = Scenario(int(words[1]))
            scenarios.append(current)
        elif current and line.startswith("  Parent:"):
            current.parent = int(line.split("#", 1)[1].split()[0])
        elif current and line.startswith("  Process  ") and "#" in line:
            use = int(line.split("#", 1)[1].split()[0])
            current.occurrences[use] = lines[i + 1].split("Name:", 1)[1].strip()
        elif current and line.startswith("Junction  "):
            number = int(words[1])
            j = i
            while not lines[j].startswith("  Type:"):
                j += 1
            current.junctions[number] = lines[j].split("Type:", 1)[1].strip()
        elif current and line.startswith("Link  "):
            origin = int(lines[i + 1].split("#", 1)[1].split()[0])
            destination = int(lines[i + 2].split("#", 1)[1].split()[0])
            current.links.append((origin, destination))
        i += 1
    return scenarios, glossaries


def check_model(label, text, tasks):
    scenarios, glossaries = read_text(text)
    faults = []
    # Each task's occurrence, found in the scenario its outline gives.
    occurrence_of = {}
    scenario_of = {}
    taken = set()
    for task in tasks:
        if task.parent is None:
            places = [s for s in scenarios if s.parent is None]
        else:
            parent_use = occurrence_of.get(task.parent)
            places = [s for s in scenarios if parent_use is not None and s.parent == parent_use]
        found = [(s, use) for s in places for use, name in s.occurrences.items()
                 if name == task.name and (s.num, use) not in taken]
        if not found:
            faults.append(f"task {task.id} {task.name!r}: no occurrence where its outline puts it")
            continue
        scenario, use = found[0]
        taken.add((scenario.num, use))
        occurrence_of[task.id] = use
        scenario_of[task.id] = scenario
    spare = sum(len(s.occurrences) for s in scenarios) - len(taken)
    if spare:
        faults.append(f"{spare} occurrences belong to no task")
    for task in tasks:
        if task.id not in occurrence_of:
            continue
        scenario = scenario_of[task.id]
        successors = collections.defaultdict(list)
        for origin, destination in scenario.links:
            successors[origin].append(destination)
        for pred, kind in task.predecessors:
            if pred not in occurrence_of:
                faults.append(f"task {task.id}: predecessor {pred} came back nowhere")
                continue
            a, b = occurrence_of[pred], occurrence_of[task.id]
            if kind == "FS" and not linked_through_junctions(successors, scenario.junctions,
                                                             a, b):
                faults.append(f"{pred} -> {task.id} FS: no path of links through junctions")
            elif kind in ("SS", "FF") and not share_sync_and(scenario, a, b, kind):
                faults.append(f"{pred} -> {task.id} {kind}: no shared Sync. AND junction")
        if task.note:
            went = task.note.replace("\x7f", "\n").strip()
            came = glossaries.get(task.name)
            if came != went:
                faults.append(f"task {task.id}: note {went!r} came back as {came!r}")
    for fault in faults:
        print(f"{label}: {fault}")
    return not faults


def linked_through_junctions(successors, junctions, start, goal):
    seen = set()
    work = [start]
    while work:
        node = work.pop()
        for after in successors.get(node, []):
            if after == goal:
                return True
            if after in junctions and after not in seen:
                seen.add(after)
                work.append(after)
    return False


def share_sync_and(scenario, a, b, kind):
    """A Sync. AND junction that both occurrences meet: their finishes lead into it (FF), or it
    leads into their starts (SS), straight or through Async. AND junctions that only pass one
    occurrence's flow on."""
    forward = collections.defaultdict(list)
    for origin, destination in scenario.links:
        if kind == "FF":
            forward[origin].append(destination)
        else:
            forward[destination].append(origin)

    def meets(start):
        reached, work = set(), [start]
        while work:
            for after in forward.get(work.pop(), []):
                if after in reached:
                    continue
                reached.add(after)
                if scenario.junctions.get(after) == "Async. AND":
                    work.append(after)
        return {j for j in reached if scenario.junctions.get(j) == "Sync. AND"}

    return bool(meets(a) & meets(b))


# ---- The trip ------------------------------------------------------------------------------

def compare_plans(label, first, again, with_details):
    names = ["tasks", "relations", "assignments"]
    same = True
    for name, went, came in zip(names, plan_shape(*first, with_details),
                                plan_shape(*again, with_details)):
        if went != came:
            same = False
            print(f"{label}: {name} differ: only in the first plan {dict(went - came)}, "
                  f"only in the plan made again {dict(came - went)}")
    return same


def main():
    fw_convert, kx_text, model, work = sys.argv[1:5]
    choices = ["--choose", sys.argv[5]] if len(sys.argv) > 5 else []
    today = ["--today", "1/1/2027"]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    path = lambda name: os.path.join(work, name)
    if not run(fw_convert, "to-plan", model, path("plan.mdb"), path("plan.mpx"), *choices,
               *today):
        sys.exit(1)
    first = read_plan(path("plan.mpx"))
    shutil.copy(path("plan.mdb"), path("merge.mdb"))
    ok = True
    for mode, extra in (("merged", ["--merge", "1"]), ("fresh", [])):
        db = path("merge.mdb") if mode == "merged" else path("fresh.mdb")
        if not run(fw_convert, "from-mpx", path("plan.mpx"), db, path(f"{mode}.txt"), *extra):
            ok = False
            continue
        ok = check_model(mode, path(f"{mode}.txt"), first[0]) and ok
        # The modelling tool's reading must leave no message, but a text it wrote with messages
        # still goes on to the comparison of the plans.
        ok = run(kx_text, path(f"{mode}.txt"), path(f"{mode}_again.txt")) and ok
        if not os.path.exists(path(f"{mode}_again.txt")) or not run(
                fw_convert, "to-plan", path(f"{mode}_again.txt"), path(f"{mode}_again.mdb"),
                path(f"{mode}_again.mpx"), *choices, *today):
            ok = False
            continue
        again = read_plan(path(f"{mode}_again.mpx"))
        ok = compare_plans(mode, first, again, mode == "merged") and ok
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
