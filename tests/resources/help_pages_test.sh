#!/usr/bin/env bash
# The help folder against the code that opens its pages. Collects, from the program's
# sources, every help context a dialog or window names as a constant (kHelpContext = N, any
# other "..._help_context = N", the frame's help_ctx table) or passes as a literal to
# show_help_topic / show_command_help, and checks that each has its page <N>.html, that
# the contents page (index.html) links every page and links no page that is missing, and,
# where xmllint is present, that every page is well-formed.
# The frame's command tables are walked through the running frame in kx_kalvex_tests.
# Usage: help_pages_test.sh <source root>
set -uo pipefail

root=$1
help="$root/resources/help"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Every folder of program code; tests, benchmarks and the build are not the program, and
# Ferrowind (bridge/) keeps its own help pages in resources/bridge/help.
mapfile -t sources < <(find "$root" \
    \( -path "$root/tests" -o -path "$root/bench" -o -path "$root/build" -o -path "$root/.git" \
       -o -path "$root/bridge" \) \
    -prune -o \( -name '*.h' -o -name '*.cpp' \) -print | sort)
((${#sources[@]} > 0)) || { echo "FAIL: no sources under $root"; exit 1; }

declare -A where=() # context id -> first place that names it
note() { [[ -n "${where[$1]:-}" ]] || where[$1]=$2; }

# One pass of each search over all sources; each answers "<file>:<line>:<id>".
{
    # constexpr unsigned kHelpContext = 421; constexpr unsigned no_project_help_context = 441
    grep -HnoE 'constexpr unsigned [A-Za-z_]*(HelpContext|help_context) = [0-9]+' "${sources[@]}" |
        sed -E 's/^([^:]+):([0-9]+):.* = ([0-9]+)$/\1:\2:\3/'
    # show_help_topic(this, 421) and show_command_help(207)
    grep -HnoE 'show_(help_topic\([^,()]+|command_help\() *[0-9]+\)' "${sources[@]}" |
        sed -E 's/^([^:]+):([0-9]+):.*[ (]([0-9]+)\)$/\1:\2:\3/'
    # The constants inside a "namespace help_ctx { ... }" block.
    awk 'FNR == 1 { inside = 0 }
         /namespace help_ctx *\{/ { inside = 1; next }
         inside && /^\}/ { inside = 0 }
         inside && match($0, /= *[0-9]+;/) {
             v = substr($0, RSTART, RLENGTH); gsub(/[^0-9]/, "", v); print FILENAME ":" FNR ":" v
         }' "${sources[@]}"
} >"$work/named"
while IFS=: read -r file line id; do
    note "$id" "${file#"$root"/}:$line"
done <"$work/named"

((${#where[@]} > 0)) || fail "no help context found in the sources"
for id in $(printf '%s\n' "${!where[@]}" | sort -n); do
    [[ -f "$help/$id.html" ]] || fail "help context $id (${where[$id]}) has no page $id.html"
done

index="$help/index.html"
[[ -f "$index" ]] || { echo "FAIL: no contents page $index"; exit 1; }
for page in "$help"/*.html; do
    name=${page##*/}
    [[ "$name" == index.html ]] && continue
    grep -qF "href=\"$name\"" "$index" || fail "the contents page does not list $name"
done
while read -r name; do
    [[ -f "$help/$name" ]] || fail "the contents page links $name, which does not exist"
done < <(grep -oE 'href="[^"#]+\.html"' "$index" | sed -E 's/href="(.*)"/\1/')

if command -v xmllint >/dev/null 2>&1; then
    xmllint --noout "$help"/*.html || fail "a help page is not well-formed (above)"
fi

if ((failures != 0)); then
    exit 1
fi
echo "help pages: ${#where[@]} contexts named in the sources, every one with its page"
