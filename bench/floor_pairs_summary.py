"""Sums up runs of a benchmark's --floor-pairs mode.

    python3 bench/floor_pairs_summary.py BOUND LABEL FILE... [-- LABEL FILE...]...

Each FILE is one process's output: a first line naming the case, then "floor CPU_MS" lines with
one "<kind> CPU_MS" line of the case between each two. A case's ratio is its CPU ms over the
mean of the floor runs just before and just after it. Prints per LABEL (one set per FILE) each
set's median ratio, the medians with ranges over all turns of the case's and the floor's CPU ms
and of the ratio, and whether every set's median is within BOUND.
"""
import statistics
import sys


def spread(values, digits):
    return (f"{statistics.median(values):.{digits}f} "
            f"({min(values):.{digits}f} to {max(values):.{digits}f})")


def read_set(path):
    case, floors, runs = "", [], []
    with open(path) as lines:
        for number, line in enumerate(lines):
            kind, _, value = line.strip().partition(" ")
            if number == 0:
                case = line.strip()
            elif kind == "floor":
                floors.append(float(value))
            else:
                runs.append(float(value))
    if len(floors) != len(runs) + 1 or not runs:
        sys.exit(f"{path}: the run stopped early")
    return case, floors, runs


def summarise(bound, label, paths):
    set_medians, case_ms, floor_ms, ratios, case = [], [], [], [], ""
    for path in paths:
        case, floors, runs = read_set(path)
        these = [run / ((floors[i] + floors[i + 1]) / 2) for i, run in enumerate(runs)]
        set_medians.append(statistics.median(these))
        case_ms += runs
        floor_ms += floors
        ratios += these
    print(f"{label} ({case}):")
    print(f"  case CPU ms {spread(case_ms, 1)}; fmt_floor CPU ms {spread(floor_ms, 2)}")
    print(f"  ratio over all turns {spread(ratios, 2)}")
    print("  set medians " + ", ".join(f"{m:.2f}" for m in set_medians) +
          f"; within {bound:g} in every set: {'yes' if max(set_medians) <= bound else 'no'}")


def main(args):
    bound, groups, current = float(args[0]), [], None
    for arg in args[1:]:
        if arg == "--":
            current = None
        elif current is None:
            current = (arg, [])
            groups.append(current)
        else:
            current[1].append(arg)
    for label, paths in groups:
        summarise(bound, label, paths)


if __name__ == "__main__":
    main(sys.argv[1:])
