#!/usr/bin/env bash
# Starts kalvex70 on the example model under a virtual X display, checks that its main window
# appears within 5 seconds, and keeps a screenshot of the window as the test's artifact.
#
#   tests/kalvex/kalvex70_screenshot.sh [program] [screenshot.png] [limit in ms]
#
# program defaults to build/release/apps/kalvex70, the screenshot to
# build/kalvex70-screenshot.png. Exits 77 (skipped) when Xvfb (package xvfb), xwininfo
# (x11-utils) or ImageMagick's import is missing. The run gets its own settings and runtime folders, so a copy of the program that
# is already running elsewhere neither answers for it nor sees its options.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
program=${1:-$root/build/release/apps/kalvex70}
shot=${2:-$root/build/kalvex70-screenshot.png}
# 5 seconds for the program as users run it; a sanitizer build may be given longer.
limit_ms=${3:-5000}
model=$root/examples/Assembly.TLM

for tool in Xvfb xwininfo import; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed"
        exit 77
    fi
done
if [[ ! -x "$program" ]]; then
    echo "FAILED: no program at $program"
    exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
mkdir -p "$(dirname "$shot")"

# The program must draw on the virtual display, whatever the test run sets for Qt.
export QT_QPA_PLATFORM=xcb
export KX_PROGRAM=$program KX_MODEL=$model KX_SHOT=$shot KX_LIMIT_MS=$limit_ms
export XDG_CONFIG_HOME=$scratch/config XDG_RUNTIME_DIR=$scratch/runtime

# Xvfb picks a free display itself and reports it (-displayfd), so runs side by side never
# race for a display number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 100); do
    [[ -s "$scratch/display" ]] && break
    sleep 0.05
done
if [[ ! -s "$scratch/display" ]]; then
    echo "FAILED: the virtual display did not start"
    exit 1
fi
export DISPLAY=":$(head -n 1 "$scratch/display")"

bash -c '
    set -u
    "$KX_PROGRAM" "$KX_MODEL" >"$XDG_RUNTIME_DIR/program.log" 2>&1 &
    pid=$!
    start=$(date +%s%N)
    found=0
    # The frame registers under the title "Kalvex". xwininfo only looks; import would grab
    # the display while it waited for a window that is not there yet.
    while (( ($(date +%s%N) - start) / 1000000 <= KX_LIMIT_MS )); do
        if xwininfo -name Kalvex >/dev/null 2>&1; then
            found=1
            break
        fi
        sleep 0.1
    done
    elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
    if ((found)); then
        # Past the start-up wait the frame is enabled; the shot shows it as the user will.
        sleep $(( elapsed_ms < 4500 ? 5 - elapsed_ms / 1000 : 0 ))
        import -window Kalvex "$KX_SHOT"
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if ((!found)) || ((elapsed_ms > KX_LIMIT_MS)); then
        echo "FAILED: no main window within ${KX_LIMIT_MS} ms (${elapsed_ms} ms)"
        cat "$XDG_RUNTIME_DIR/program.log"
        exit 1
    fi
    echo "main window after ${elapsed_ms} ms; screenshot in $KX_SHOT"
'
