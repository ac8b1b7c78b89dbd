#!/usr/bin/env python3
"""check_killed_save.py KX_TEXT TEXT_IN WORK: a killed save leaves only files the program records.

kx_text reads TEXT_IN into a new project and saves it over an existing project file, and is
killed (strace's fault injection, SIGKILL) at the n-th call of each system call that makes,
names, forces or removes a file, for every n the save reaches. After each kill every file of
the program's beside the project and in its temporary folder is named in its record of made
files (so the next start's sweep removes it), the user's own files of the program's names are
as they were, and the project file holds a project. Exits 77 (skipped) when strace is missing
or may not trace here, 1 under CI=true.
"""
import os
import shutil
import subprocess
import sys
import tempfile

KX_TEXT, TEXT_IN, WORK = sys.argv[1], sys.argv[2], sys.argv[3]
CALLS = ["openat", "fdatasync", "fsync", "ftruncate", "unlink", "unlinkat", "rename",
         "renameat2", "link", "linkat"]
USERS = {"Qx_0.TMP": "mine\n", "Qx_Ab12cZ.tmp": "mine too\n"}
RECORD_PREFIX = ".kalvex-made-files-"
PROJECT_MAGIC = b"SQLite format 3\0"


def skip(why):
    if os.environ.get("CI") == "true":
        print("FAILED: " + why)
        sys.exit(1)
    print("SKIPPED: " + why)
    sys.exit(77)


def fresh(root, project):
    shutil.rmtree(root, ignore_errors=True)
    for sub in ("tmp", "out"):
        os.makedirs(os.path.join(root, sub))
        for name, text in USERS.items():
            with open(os.path.join(root, sub, name), "w") as f:
                f.write(text)
    if project is not None:
        with open(os.path.join(root, "out", "P.TLM"), "wb") as f:
            f.write(project)
    return os.path.join(root, "out", "P.TLM")


def run(root, strace_args, environment):
    target = os.path.join(root, "out", "P.TLM")
    env = dict(environment, TMPDIR=os.path.join(root, "tmp"))
    return subprocess.run(strace_args + [KX_TEXT, TEXT_IN, target], env=env,
                          capture_output=True, text=True)


def recorded(root):
    """The paths the record of made files names, claims included."""
    names = set()
    record = os.path.join(root, "tmp", RECORD_PREFIX + str(os.geteuid()))
    if os.path.exists(record):
        with open(record, errors="replace") as f:
            for line in f:
                fields = line.rstrip("\n").split("\t")
                if len(fields) >= 4:
                    names.add(fields[3].replace("\\t", "\t").replace("\\\\", "\\"))
    return names


def unrecorded(root):
    named = recorded(root)
    left = []
    for sub, theirs in (("out", {"P.TLM", "P.BAK"}), ("tmp", set())):
        for name in sorted(os.listdir(os.path.join(root, sub))):
            path = os.path.join(root, sub, name)
            if name in USERS or name in theirs or name.startswith(RECORD_PREFIX):
                continue
            if path in named or (name.endswith("-journal") and path[:-8] in named):
                continue
            left.append(sub + "/" + name)
    return left


def main():
    if shutil.which("strace") is None:
        skip("strace is not installed")
    environment = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    os.makedirs(WORK, exist_ok=True)
    with tempfile.TemporaryDirectory(dir=WORK) as scratch:
        root = os.path.join(scratch, "run")
        fresh(root, None)
        if run(root, [], environment).returncode != 0:
            print("FAILED: kx_text did not make the project")
            return 1
        with open(os.path.join(root, "out", "P.TLM"), "rb") as f:
            project = f.read()
        fresh(root, project)
        counted = run(root, ["strace", "-f", "-c", "-e", "trace=" + ",".join(CALLS)], environment)
        if counted.returncode != 0:
            skip("strace may not trace here: " + counted.stderr.strip()[-200:])
        calls = {}
        for line in counted.stderr.splitlines():
            parts = line.split()
            if parts and parts[-1] in CALLS and parts[3].isdigit():
                calls[parts[-1]] = int(parts[3])
        kills = 0
        faults = []
        for call, count in sorted(calls.items()):
            for n in range(1, count + 1):
                fresh(root, project)
                run(root, ["strace", "-f", "-qq", "-o", os.devnull, "-e", "trace=" + call, "-e",
                           f"inject={call}:signal=KILL:when={n}"], environment)
                kills += 1
                with open(os.path.join(root, "out", "P.TLM"), "rb") as f:
                    kept = f.read(len(PROJECT_MAGIC)) == PROJECT_MAGIC
                mine = all(open(os.path.join(root, sub, name)).read() == text
                           for sub in ("out", "tmp") for name, text in USERS.items())
                left = unrecorded(root)
                if left or not kept or not mine:
                    faults.append(f"{call} #{n}: unrecorded {left}, project kept {kept}, "
                                  f"user's files kept {mine}")
        print(f"{kills} kills over {calls}")
        if faults:
            print("FAILED:\n" + "\n".join(faults))
            return 1
        if kills < 20:
            print("FAILED: too few file operations to kill at")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
