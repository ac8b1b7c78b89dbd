#!/usr/bin/env python3
"""Proves that the modified mark stays closed: code outside the model that calls it, however it
names it, does not compile, while the same translation unit with the importers' own mark does.

Usage: mark_modified_closed_test.py --flags FILE SOURCE_ROOT

FILE is the header check's settings (tests/headers/CMakeLists.txt writes it), so that each case
is compiled with the product libraries' flags; headers_alone.py reads it.
"""

import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from headers_alone import read_settings  # noqa: E402

# name, source, whether it must compile
CASES = [
    ("the importers' mark", '#include "model/Qx_Component.h"\n'
     "void touch(Qx_Component& c) { c.mark_imported(); }\n", True),
    ("the mark by its class", '#include "model/Qx_Component.h"\n'
     "void touch(Qx_Component& c) { Qx_Mixin::mark_modified(&c); }\n", False),
    ("the mark through a component", '#include "model/Qx_Component.h"\n'
     "void touch(Qx_Component& c) { c.mark_modified(&c); }\n", False),
    ("the mark through the project", '#include "model/Qx_Project.h"\n'
     "void touch(Qx_Project& p, Qx_Component* c) { p.mark_modified(c); }\n", False),
    ("the mark taken by its address", '#include "model/Qx_Component.h"\n'
     "auto* mark = &Qx_Mixin::mark_modified;\n", False),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--flags", required=True)
    parser.add_argument("root")
    args = parser.parse_args()
    root = os.path.realpath(args.root)
    command, _ = read_settings(args.flags, root)
    failures = 0
    for name, source, compiles in CASES:
        done = subprocess.run([*command, "-fsyntax-only", "-x", "c++", "-"], input=source,
                              cwd=root, capture_output=True, text=True, check=False)
        output = done.stdout + done.stderr
        if compiles and done.returncode != 0:
            print(f"FAIL: {name}: does not compile:\n{output}")
            failures += 1
        elif not compiles and done.returncode == 0:
            print(f"FAIL: {name}: compiles")
            failures += 1
        elif not compiles and "mark_modified' is a protected member" not in output:
            print(f"FAIL: {name}: fails, but not for the mark's access:\n{output}")
            failures += 1
    if failures:
        print(f"{failures} failure(s)")
        return 1
    print("the modified mark is closed to code outside the model")
    return 0


if __name__ == "__main__":
    sys.exit(main())
