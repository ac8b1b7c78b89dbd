#!/usr/bin/env bash
# The guard of the tests that need an outside tool: with CI=true a missing tool fails the test,
# without it the test is skipped. Shown on the session harness (x_session.session_main) and on
# a GoogleTest case that validates with xmllint, each run on a PATH that holds no tool.
# Arguments: the folder of x_session.py, python3, the kx_publish_xml_tests program, the
# fixtures folder.
set -uo pipefail
support=$1
python=$2
xml_tests=$3
fixtures=$4

empty=$(mktemp -d)
trap 'rmdir "$empty"' EXIT
failures=0

expect() {
    local what=$1 wanted=$2 got=$3
    if [ "$got" != "$wanted" ]; then
        echo "FAILED: $what ended with $got, not $wanted"
        failures=$((failures + 1))
    else
        echo "ok: $what ended with $got"
    fi
}

session() {
    env -i PATH="$empty" "$@" "$python" -B -c "
import sys
sys.path.insert(0, '$support')
import x_session
sys.exit(x_session.session_main(lambda scratch: 0))" >/dev/null
    echo $?
}
expect "the session harness without the tools, CI=true" 1 "$(session CI=true)"
expect "the session harness without the tools, no CI" 77 "$(session)"

xml_case() {
    env -i PATH="$empty" QT_QPA_PLATFORM=offscreen KX_TEST_FIXTURES="$fixtures" "$@" \
        "$xml_tests" --gtest_brief=1 \
        --gtest_filter=Xml_Document.the_fixture_under_both_escape_settings >/dev/null 2>&1
    echo $?
}
expect "an xmllint test without xmllint, CI=true" 1 "$(xml_case CI=true)"
expect "an xmllint test without xmllint, no CI" 0 "$(xml_case)"

exit $((failures > 0))
