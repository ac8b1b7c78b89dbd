#!/usr/bin/env bash
# Proves that the header check catches a header that does not compile alone, on a scratch tree
# of small headers: one that leans on what its includer included first, one whose leading
# includes are the start of a sibling's, so that the shared parse of the sibling's longer
# sequence must not lend it the sibling's further include, and one that begins with a header
# whose own leading includes begin a shared parse, which must not lend it more than that
# header reads. Both ways of checking (shared parses and --plain) must reject exactly those
# three and name them.
# Usage: headers_alone_test.sh HEADERS_ALONE_PY PYTHON3 COMPILER
set -euo pipefail

if (($# != 3)); then
    echo "usage: $0 HEADERS_ALONE_PY PYTHON3 COMPILER" >&2
    exit 2
fi
checker=$1
python=$2
compiler=$3

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kx_headers_test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
root=$scratch/src
mkdir -p "$root/lib"

write() {
    printf '%s\n' "${@:2}" >"$root/lib/$1"
}
write base.h '#pragma once' 'struct Base {};'
write extra.h '#pragma once' 'struct Extra {};'
write whole.h '#pragma once' '#include "lib/base.h"' '#include "lib/extra.h"' \
    'struct Whole { Base base; Extra extra; };'
write leaning.h '#pragma once' 'struct Leaning { Base base; };'
write borrowing.h '#pragma once' '#include "lib/base.h"' 'struct Borrowing { Extra extra; };'
# Each of these begins with a header no other begins with, whose own leading includes begin
# a shared parse: wrapping.h's that of whole.h and pairing.h, the others' the shorter one.
write pairing.h '#pragma once' '#include "lib/base.h"' '#include "lib/extra.h"' \
    'struct Pairing { Base base; Extra extra; };'
write wrapping.h '#pragma once' '#include "lib/pairing.h"' \
    'struct Wrapping { Pairing p; Extra e; };'
write middle.h '#pragma once' '#include "lib/base.h"' 'struct Middle { Base base; };'
write outer.h '#pragma once' '#include "lib/middle.h"' 'struct Outer { Middle middle; Base base; };'
write short.h '#pragma once' '#include "lib/base.h"' 'struct Short { Base base; };'
write reaching.h '#pragma once' '#include "lib/short.h"' 'struct Reaching { Short s; Extra e; };'
printf '%s\n' "compiler $compiler" "flag -std=c++20" "include $root" >"$scratch/flags.txt"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for mode in shared --plain; do
    extra=()
    [[ $mode == --plain ]] && extra=(--plain)
    if out=$("$python" "$checker" --flags "$scratch/flags.txt" --jobs 2 "${extra[@]}" \
        "$root" lib 2>&1); then
        fail "$mode: the check accepted the tree: $out"
        continue
    fi
    for header in leaning.h borrowing.h reaching.h; do
        [[ $out == *"lib/$header does not compile alone"* ]] ||
            fail "$mode: lib/$header is not named: $out"
    done
    for header in base.h extra.h whole.h pairing.h wrapping.h middle.h outer.h short.h; do
        [[ $out != *"lib/$header does not compile alone"* ]] ||
            fail "$mode: lib/$header is named though it compiles alone: $out"
    done
    [[ $out == *"3 of 11 product headers do not compile alone"* ]] ||
        fail "$mode: the count is not 3 of 11: $out"
done

if ((failures > 0)); then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "the header check rejects the headers that do not compile alone"
