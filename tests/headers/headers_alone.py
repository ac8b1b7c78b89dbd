#!/usr/bin/env python3
"""Compiles each header of the product folders as a translation unit that includes only it.

Usage: headers_alone.py --flags FILE [--jobs N] [--plain] SOURCE_ROOT FOLDER...

FILE holds one setting a line, written by the build: `compiler PATH`, `include DIR`,
`define NAME[=VALUE]`, `flag OPTION` and `implicit DIR` (a folder the compiler searches by
itself, left out of the include folders). Folders other than the source root are searched as
system folders. Exits 1 naming every header that does not compile, with the compiler's first
lines for each.

Parsing the same standard, Qt and project headers again for each of some 750 headers costs
most of the time, so the work is shared without changing what each header is checked against.
A header's translation unit begins with the includes at its top (those before any other line
but blank ones, comments and `#pragma once`), and a translation unit that includes only it
reads exactly those files first. Those leading sequences form a tree; each branch of the tree
is parsed once into a precompiled header chained on its parent branch, and a header is checked
with the precompiled header of its own sequence in front: the same text in the same order,
with its own includes then skipped as already included. A branch that fails to build, and a
header that fails with one in front, are checked again alone without any, and only that answer
counts. --plain checks every header alone without sharing (slow; to compare).

A header whose first include is a project header reads that header's own leading includes
first, so its translation unit also begins with them: when no branch begins its own sequence,
it takes the longest branch that begins the sequence through its first include's (or that
one's first include's, and so on). With the branch in front each of those includes is skipped
when the translation unit reaches it, and what is read is the same text in the same order.
Only a header that would be checked alone takes one so: a branch found through the includes
of another header is longer in lines but may hold less than the header's own, and checks with
a smaller branch in front were slower. Branches are still made only from the headers' own
leading includes, so the chains stay as deep as before.

A branch also instantiates the templates its includes use (-fpch-instantiate-templates), which
clang otherwise leaves to every translation unit that loads it: with the Qt headers in front
that was about half a second for each header, most of a small header's check. Either way a
template is instantiated after the declaration that uses it, and the language requires every
such point of instantiation to give the same meaning, so the answer is the same; an
instantiation that fails makes the branch fail to build, and its headers are checked alone.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading

SHOWN_LINES = 12
LEADING_LINE = re.compile(r"\s*(?:$|//|#\s*pragma\s+once\b)")
INCLUDE_LINE = re.compile(r'\s*#\s*include\s*([<"])([^>"]+)[>"]\s*(?://.*)?$')


def read_settings(flags_file, root):
    compiler = None
    includes, defines, flags, implicit = [], [], [], set()
    with open(flags_file, encoding="utf-8") as settings:
        for line in settings:
            kind, _, value = line.rstrip("\n").partition(" ")
            value = value.strip()
            if not value:
                continue
            if kind == "compiler":
                compiler = value
            elif kind == "include":
                if value not in includes:
                    includes.append(value)
            elif kind == "implicit":
                implicit.add(os.path.realpath(value))
            elif kind == "define":
                defines.append("-D" + value)
            elif kind == "flag":
                flags.append(value)
            else:
                raise SystemExit(f"{flags_file}: unknown setting {kind!r}")
    if compiler is None:
        raise SystemExit(f"{flags_file}: no compiler named")
    root = os.path.realpath(root)
    search, folders = [], []
    for folder in includes:
        if os.path.realpath(folder) in implicit:
            continue
        search += ["-I", folder] if os.path.realpath(folder) == root else ["-isystem", folder]
        folders.append(folder)
    return [compiler, *flags, *defines, *search], folders


def product_headers(root, folders):
    headers = []
    for folder in folders:
        for directory, subfolders, files in os.walk(os.path.join(root, folder)):
            subfolders.sort()
            headers += [
                os.path.relpath(os.path.join(directory, name), root)
                for name in sorted(files)
                if name.endswith(".h")
            ]
    return headers


def leading_includes(root, header, folders):
    """The include lines at the top of the header, each as the compiler would find it: a
    quoted include by its absolute path where the header's folder or an include folder holds
    it, anything else as written."""
    found = []
    in_comment = False
    with open(os.path.join(root, header), encoding="utf-8", errors="replace") as source:
        for line in source:
            if in_comment:
                if "*/" in line:
                    in_comment = False
                    if line.split("*/", 1)[1].strip():
                        break
                continue
            if line.lstrip().startswith("/*"):
                in_comment = "*/" not in line
                if not in_comment and line.split("*/", 1)[1].strip():
                    break
                continue
            if LEADING_LINE.match(line):
                continue
            include = INCLUDE_LINE.match(line)
            if not include:
                break
            kind, name = include.groups()
            if kind == '"':
                places = [os.path.dirname(os.path.join(root, header)), *folders]
                for place in places:
                    candidate = os.path.join(place, name)
                    if os.path.isfile(candidate):
                        found.append(f'"{os.path.realpath(candidate)}"')
                        break
                else:
                    found.append(f'"{name}"')
            else:
                found.append(f"<{name}>")
    return tuple(found)


def equivalent_sequences(sequence, leading_of):
    """The sequence, then the same with its first include's own leading includes in front of
    it, and so on while the first is a project header (leading_of answers its leading
    includes, or None for any other)."""
    found = [sequence]
    seen = set()
    while sequence and sequence[0] not in seen:
        seen.add(sequence[0])
        inner = leading_of(sequence[0])
        if not inner:
            break
        sequence = inner + sequence
        found.append(sequence)
    return found


class Branch:
    """A run of leading includes parsed into one precompiled header on top of its parent's."""

    def __init__(self, parent, includes):
        self.parent = parent
        self.includes = includes  # the whole sequence from the top
        self.branches = []
        self.headers = []
        self.pch = None
        self.waiting = 0  # children not finished yet


def sharing_tree(sequences, leading_of=lambda name: None):
    """The branches worth parsing once: a run of leading includes that two headers or more
    begin with, where no longer run is shared by all of them. Each header hangs from the
    longest branch its sequence begins with; failing that, from the longest one of its
    equivalent sequences begins with (equivalent_sequences), or from the root (nothing in
    front)."""
    holders = {}
    for sequence in sequences.values():
        for length in range(1, len(sequence) + 1):
            holders[sequence[:length]] = holders.get(sequence[:length], 0) + 1
    widest_longer = {}
    for prefix, count in holders.items():
        if len(prefix) > 1:
            widest_longer[prefix[:-1]] = max(widest_longer.get(prefix[:-1], 0), count)
    kept = {prefix for prefix, count in holders.items()
            if count > 1 and widest_longer.get(prefix, 0) < count}

    def longest_kept(sequence):
        for length in range(len(sequence), 0, -1):
            if sequence[:length] in kept:
                return sequence[:length]
        return ()

    def longest_kept_equivalent(sequence):
        return longest_kept(sequence) or max(
            (longest_kept(equivalent)
             for equivalent in equivalent_sequences(sequence, leading_of)), key=len)

    root = Branch(None, ())
    branches = {(): root}
    for prefix in sorted(kept, key=len):
        parent = branches[longest_kept(prefix[:-1])]
        branch = Branch(parent, prefix)
        parent.branches.append(branch)
        branches[prefix] = branch
    for header, sequence in sequences.items():
        branches[longest_kept_equivalent(sequence)].headers.append(header)
    return root


class Checker:
    def __init__(self, command, root, jobs, scratch):
        self.command = command
        self.root = root
        self.jobs = max(1, jobs)
        self.scratch = scratch
        self.failed = {}
        self.lock = threading.Condition()
        self.stack = []  # latest first, so precompiled headers are freed soon after use
        self.running = 0
        self.serial = 0

    def compile(self, source_text, pch=None, emit=None):
        command = list(self.command)
        if pch:
            command += ["-include-pch", pch]
        if emit:
            command += ["-fpch-instantiate-templates", "-x", "c++-header", "-", "-o", emit]
        else:
            command += ["-fsyntax-only", "-x", "c++", "-"]
        done = subprocess.run(command, input=source_text, cwd=self.root, capture_output=True,
                              text=True, check=False)
        return done.returncode == 0, done.stdout + done.stderr

    def check_header(self, header, pch):
        text = f'#include "{header}"\n'
        passed, output = self.compile(text, pch)
        if not passed and pch:
            passed, output = self.compile(text)
        if not passed:
            with self.lock:
                self.failed[header] = output

    def build_branch(self, branch):
        parent = branch.parent.pch if branch.parent else None
        with self.lock:
            self.serial += 1
            target = os.path.join(self.scratch, f"branch{self.serial}.pch")
        added = branch.includes[len(branch.parent.includes):]
        text = "".join(f"#include {name}\n" for name in added)
        built, _ = self.compile(text, parent, emit=target)
        branch.pch = target if built else None

    def children(self, branch):
        """What may run once the branch is built: its headers, then its branches (deepest
        work last on the stack, so it runs first)."""
        work = [("header", branch, header) for header in branch.headers]
        work += [("branch", sub, None) for sub in branch.branches]
        branch.waiting = len(work)
        return work

    def finished(self, branch):
        """One child of the branch is done; frees its precompiled header after the last."""
        while branch is not None:
            branch.waiting -= 1
            if branch.waiting > 0:
                return
            if branch.pch:
                os.remove(branch.pch)
                branch.pch = None
            branch = branch.parent

    def worker(self):
        while True:
            with self.lock:
                while not self.stack and self.running:
                    self.lock.wait()
                if not self.stack:
                    self.lock.notify_all()
                    return
                kind, branch, header = self.stack.pop()
                self.running += 1
            if kind == "header":
                self.check_header(header, branch.pch)
                with self.lock:
                    self.finished(branch)
            else:
                # A branch whose parent failed to build is not built: its headers are checked
                # alone and its own branches fall back the same way.
                if branch.parent.pch or branch.parent.parent is None:
                    self.build_branch(branch)
                with self.lock:
                    work = self.children(branch)
                    if not work:
                        branch.waiting = 1
                        self.finished(branch)
                    self.stack += work
            with self.lock:
                self.running -= 1
                self.lock.notify_all()

    def run(self, tree):
        with self.lock:
            self.stack += self.children(tree)
        threads = [threading.Thread(target=self.worker) for _ in range(self.jobs)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--flags", required=True)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--plain", action="store_true")
    parser.add_argument("root")
    parser.add_argument("folders", nargs="+")
    args = parser.parse_args()

    root = os.path.realpath(args.root)
    command, folders = read_settings(args.flags, root)
    headers = product_headers(root, args.folders)
    if not headers:
        print("no product headers found", file=sys.stderr)
        return 1
    sequences = {
        header: () if args.plain else leading_includes(root, header, [root, *folders])
        for header in headers
    }
    inner = {}

    def leading_of(name):
        """A project header's leading includes, by the name a sequence gives it."""
        path = name[1:-1]
        if not name.startswith('"') or not path.startswith(root + os.sep):
            return None
        if name not in inner:
            inner[name] = leading_includes(root, os.path.relpath(path, root), [root, *folders])
        return inner[name]

    scratch = tempfile.mkdtemp(prefix="kx_headers_")
    try:
        checker = Checker(command, root, args.jobs, scratch)
        checker.run(sharing_tree(sequences, leading_of))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    for header in headers:
        if header in checker.failed:
            shown = checker.failed[header].splitlines()[:SHOWN_LINES]
            print(f"{header} does not compile alone:")
            print("\n".join("    " + line for line in shown))
    if checker.failed:
        print(f"{len(checker.failed)} of {len(headers)} product headers do not compile alone:")
        print("\n".join("    " + header for header in headers if header in checker.failed))
        return 1
    print(f"all {len(headers)} product headers compile alone")
    return 0


if __name__ == "__main__":
    sys.exit(main())
