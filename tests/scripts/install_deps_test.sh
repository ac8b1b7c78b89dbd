#!/usr/bin/env bash
# Runs scripts/install-deps against a fake dpkg-query, apt-get, locale, localedef, id and sudo
# on an otherwise empty PATH, so no package manager or locale archive is touched. Each case
# names the packages dpkg reports as missing, the locales the C library lacks, whether we are
# root and have sudo, and what must happen.
# Usage: install_deps_test.sh <path of install-deps>
set -uo pipefail

script=$1
bash_path=$(command -v bash)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The fakes use bash builtins only: the PATH they run under holds nothing else.
make_fakes() {
    local bin=$1
    mkdir -p "$bin"
    # Answers "<package>\t<status>" for every name given, as -f='${Package}\t${Status}\n' asks.
    cat >"$bin/dpkg-query" <<FAKE
#!$bash_path
for name in "\$@"; do
    [[ "\$name" == -* ]] && continue
    status="install ok installed"
    while IFS= read -r m; do
        [[ "\$m" == "\$name" ]] && status="unknown ok not-installed"
    done <"\$FAKE_STATE/missing"
    printf '%s\t%s\n' "\$name" "\$status"
done
FAKE
    cat >"$bin/apt-get" <<FAKE
#!$bash_path
echo "apt-get \$*" >>"\$FAKE_STATE/calls"
[[ "\$1" == install ]] || exit 0
keep=()
while IFS= read -r m; do
    found=0
    for a in "\$@"; do [[ "\$a" == "\$m" ]] && found=1; done
    phantom=0
    while IFS= read -r p; do [[ "\$p" == "\$m" ]] && phantom=1; done <"\$FAKE_STATE/phantom"
    if ((found == 0 || phantom == 1)); then keep+=("\$m"); fi
done <"\$FAKE_STATE/missing"
: >"\$FAKE_STATE/missing"
for m in "\${keep[@]}"; do echo "\$m" >>"\$FAKE_STATE/missing"; done
FAKE
    # `locale -a` lists what the archive holds; localedef adds one unless it is a phantom.
    cat >"$bin/locale" <<FAKE
#!$bash_path
while IFS= read -r l; do echo "\$l"; done <"\$FAKE_STATE/locales"
FAKE
    cat >"$bin/localedef" <<FAKE
#!$bash_path
echo "localedef \$*" >>"\$FAKE_STATE/calls"
name="\${*: -1}"
while IFS= read -r p; do [[ "\$p" == "\$name" ]] && exit 1; done <"\$FAKE_STATE/phantom"
echo "\${name%%.*}.utf8" >>"\$FAKE_STATE/locales"
FAKE
    cat >"$bin/id" <<FAKE
#!$bash_path
echo "\$FAKE_UID"
FAKE
    chmod +x "$bin"/*
}

make_sudo() {
    cat >"$1/sudo" <<FAKE
#!$bash_path
echo "sudo \$1" >>"\$FAKE_STATE/calls"
exec "\$@"
FAKE
    chmod +x "$1/sudo"
}

# case name | missing packages | phantom packages or locales | uid | sudo (yes/no) |
# expected exit (0/1) | expected calls, ";"-joined | text the output must hold ("" for none) |
# missing locales
cases=(
    "all installed|||0|no|0||"
    "all installed, not root, no sudo|||1000|no|0||"
    "one missing as root|xdg-utils||0|no|0|apt-get update -qq;apt-get install -y -qq --no-install-recommends xdg-utils|installing xdg-utils"
    "two missing through sudo|xdg-utils qt6-svg-dev||1000|yes|0|sudo apt-get;apt-get update -qq;sudo apt-get;apt-get install -y -qq --no-install-recommends qt6-svg-dev xdg-utils|installing qt6-svg-dev xdg-utils"
    "missing, not root, no sudo|graphviz||1000|no|1||needs root"
    "a name dpkg never lists as installed|graphviz|graphviz|0|no|1|apt-get update -qq;apt-get install -y -qq --no-install-recommends graphviz|still not installed after apt-get: graphviz"
    "a locale missing, through sudo|||1000|yes|0|sudo localedef;localedef -i tr_TR -c -f UTF-8 tr_TR.UTF-8|generating the locales tr_TR.UTF-8|tr_TR.UTF-8"
    "a locale the archive never lists||de_DE.UTF-8|0|no|1|localedef -i de_DE -c -f UTF-8 de_DE.UTF-8|still missing after localedef: de_DE.UTF-8|de_DE.UTF-8"
)
all_locales="C.utf8 POSIX de_DE.utf8 fr_FR.utf8 tr_TR.utf8 ja_JP.utf8"

n=0
for row in "${cases[@]}"; do
    IFS='|' read -r name missing phantom uid with_sudo want_rc want_calls want_text \
        missing_locales <<<"$row"
    n=$((n + 1))
    dir="$work/$n"
    export FAKE_STATE="$dir/state" FAKE_UID="$uid"
    mkdir -p "$FAKE_STATE"
    : >"$FAKE_STATE/missing"
    : >"$FAKE_STATE/phantom"
    : >"$FAKE_STATE/calls"
    for p in $missing; do echo "$p" >>"$FAKE_STATE/missing"; done
    for p in $phantom; do echo "$p" >>"$FAKE_STATE/phantom"; done
    : >"$FAKE_STATE/locales"
    for l in $all_locales; do
        [[ " $missing_locales " == *" ${l%%.*}.UTF-8 "* ]] || echo "$l" >>"$FAKE_STATE/locales"
    done
    make_fakes "$dir/bin"
    [[ "$with_sudo" == yes ]] && make_sudo "$dir/bin"

    output=$(PATH="$dir/bin" "$bash_path" "$script" 2>&1)
    rc=$?
    calls=$(paste -sd';' "$FAKE_STATE/calls")

    fail() {
        echo "FAIL [$name]: $1"
        failures=$((failures + 1))
    }
    if [[ "$rc" != "$want_rc" ]]; then fail "exit $rc, expected $want_rc (output: $output)"; fi
    if [[ "$calls" != "$want_calls" ]]; then fail "calls '$calls', expected '$want_calls'"; fi
    if [[ -z "$want_text" && -n "$output" ]]; then fail "printed '$output', expected nothing"; fi
    if [[ -n "$want_text" && "$output" != *"$want_text"* ]]; then
        fail "output '$output' lacks '$want_text'"
    fi
done

if ((failures != 0)); then
    exit 1
fi
echo "install-deps: $n cases passed"
