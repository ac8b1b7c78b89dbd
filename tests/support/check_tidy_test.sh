#!/usr/bin/env bash
# Proves that scripts/check-tidy picks every C++ file the submitted commits change: on a scratch
# repository with a branch of two commits on top of a main that moved on after the fork, its
# file list (--files) holds both commits' files and none of main's later ones; a given base, the
# branch on main itself and a deleted file are answered as its header says.
# Usage: check_tidy_test.sh CHECK_TIDY_SCRIPT
set -euo pipefail

if (($# != 1)); then
    echo "usage: $0 CHECK_TIDY_SCRIPT" >&2
    exit 2
fi
script=$1

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kx_tidy.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
repo=$scratch/repo
mkdir -p "$repo/scripts"
cp "$script" "$repo/scripts/check-tidy"
cd "$repo"

git_quiet() {
    git -c user.name=kx -c user.email=kx@localhost -c init.defaultBranch=main "$@" >/dev/null
}
commit() {
    git_quiet add -A
    git_quiet commit -q -m "$1"
}

git_quiet init -q
echo 'int base = 0;' >base.cpp
echo 'int gone = 0;' >gone.cpp
echo 'notes' >README.txt
commit "the start"
git_quiet checkout -q -b topic
echo 'int first = 1;' >first.cpp
echo 'unrelated' >>README.txt
commit "the first commit of the change"
first=$(git rev-parse HEAD)
echo '#pragma once' >second.h
git_quiet rm -q gone.cpp
commit "the second commit of the change"
git_quiet checkout -q main
echo 'int later = 2;' >later.cpp
commit "main moves on"
git_quiet checkout -q topic

failures=0
expect_files() {
    local name=$1 expected=$2
    shift 2
    local got
    if ! got=$(bash scripts/check-tidy --files "$@" | paste -sd ' ' -); then
        echo "FAIL: $name: check-tidy --files $* failed" >&2
        failures=$((failures + 1))
    elif [[ $got != "$expected" ]]; then
        echo "FAIL: $name: listed '$got', expected '$expected'" >&2
        failures=$((failures + 1))
    fi
}

expect_files "every commit of the branch against its fork from main" "first.cpp second.h"
git_quiet update-ref refs/remotes/origin/main "$first"
expect_files "origin/main before the local main" "second.h"
git_quiet update-ref -d refs/remotes/origin/main
expect_files "a base given" "second.h" "$first"
expect_files "a base that is ahead of the fork" "first.cpp second.h" main
git_quiet checkout -q main
expect_files "main itself: its last commit" "later.cpp"
if bash scripts/check-tidy --files no-such-base >/dev/null 2>&1; then
    echo "FAIL: a base that names no commit was accepted" >&2
    failures=$((failures + 1))
fi

if ((failures > 0)); then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "check-tidy lists every file the submitted commits change"
