#!/usr/bin/env bash
# Runs scripts/check-style on a scratch repository of a few small sources: unchanged, it must
# pass (every (void) there stands before a result that must be checked, on a plain variable,
# in a comment or a string, before a function the tree does not declare or one of std:: named
# as one the tree declares); each case then
# adds one cast to a function body, and the check must fail naming the file and line of the
# cast, or pass, as the case says. The sources are formatted first, so only the cast decides.
# Usage: check_style_test.sh <path of check-style> <path of the root .clang-format>
set -uo pipefail

script=$1
style=$2
format=$(command -v clang-format-14 || command -v clang-format)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

make_tree() {
    local tree=$1
    mkdir -p "$tree/scripts" "$tree/lib"
    cp "$script" "$tree/scripts/check-style"
    cp "$style" "$tree/.clang-format"
    cat >"$tree/lib/Calls.h" <<'SOURCE'
#pragma once
#include <cstdio>

enum class [[nodiscard]] Status : int { ok, failed };
template <class T> class [[nodiscard]] Ref {
public:
    T* held = nullptr;
};

[[nodiscard]] int must_count();
[[nodiscard]] int must_sum(int first, int second);
Status save();
Ref<int> load();
int plain_count();
bool plain_flag();
namespace ns {
int qualified(int first, int second);
}

class Control {
public:
    int SetSelIndex(int index);
    int remove(int index);
    [[nodiscard]] bool checked() const;
};
SOURCE
    cat >"$tree/lib/Use.cpp" <<'SOURCE'
#include "lib/Calls.h"

int no_arguments(void);

void use(Control* list, int unused, std::FILE* file) {
    // (void)plain_count(); in a comment is no cast
    const char* text = "(void)plain_count();";
    (void)text;
    (void)unused;
    (void)must_count();
    (void)save();
    (void)load();
    (void)list->checked();
    (void)std::fclose(file);
    (void)std::remove("scratch");
    auto saving = [&]() -> Status { return save(); };
    (void)saving();
    // CASE
}
SOURCE
}

run_check() {
    local tree=$1
    "$format" -i "$tree/lib/Calls.h" "$tree/lib/Use.cpp"
    (cd "$tree" && git init -q && git add -A && bash scripts/check-style) 2>&1
}

tree=$work/clean
make_tree "$tree"
if ! out=$(run_check "$tree"); then
    echo "FAIL: the unchanged sources do not pass:" >&2
    echo "$out" >&2
    failures=$((failures + 1))
fi

# name | added code (\\n: a line break) | expected (pass or fail) | text on the line the
# failure must name
cases=(
    "a plain int of the tree's own function|(void)plain_count();|fail|(void)plain_count"
    "a stand-in control's int|(void)list->SetSelIndex(2);|fail|(void)list->SetSelIndex"
    "a qualified call over two lines|(void)ns::qualified(plain_count() + plain_count() + plain_count() + plain_count() + plain_count(),\\n plain_count());|fail|(void)ns::qualified"
    "a bool inside a branch|if (must_count() > 1) { (void)plain_flag(); }|fail|(void)plain_flag"
    "a must-check call in a plain one's arguments|(void)ns::qualified(must_count(), 1);|fail|(void)ns::qualified"
    "a plain call in a must-check one's arguments|(void)must_sum(plain_count(), 2);|pass|"
)
index=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name code expected fragment <<<"$entry"
    index=$((index + 1))
    tree=$work/case$index
    make_tree "$tree"
    added=${code//\\n/$'\n'}
    python3 - "$tree/lib/Use.cpp" "$added" <<'PY'
import sys
path, added = sys.argv[1], sys.argv[2]
with open(path) as source:
    text = source.read()
with open(path, "w") as source:
    source.write(text.replace("    // CASE\n", added + "\n"))
PY
    if out=$(run_check "$tree"); then
        result=pass
    else
        result=fail
    fi
    if [[ $result != "$expected" ]]; then
        echo "FAIL: $name: the check answered $result, expected $expected:" >&2
        echo "$out" >&2
        failures=$((failures + 1))
        continue
    fi
    if [[ $expected == fail ]]; then
        # The last such line: the comment and the string above hold the same text.
        line=$(grep -n -F "$fragment" "$tree/lib/Use.cpp" | tail -1 | cut -d: -f1)
        if ! grep -q "^lib/Use.cpp:$line: " <<<"$out"; then
            echo "FAIL: $name: the failure does not name lib/Use.cpp:$line:" >&2
            echo "$out" >&2
            failures=$((failures + 1))
        fi
    fi
done

if ((failures > 0)); then
    echo "$failures of $((${#cases[@]} + 1)) style check cases failed" >&2
    exit 1
fi
echo "all $((${#cases[@]} + 1)) style check cases answered as expected"
