#!/usr/bin/env bash
# Starts kalvex70 on the example model under a virtual X display, checks that its main window
# appears and that the status bar's first pane shows the project's name (read from the pane
# itself through the accessibility bus), both within 5 seconds, and keeps a screenshot of the
# window as the test's artifact.
#
#   tests/kalvex/kalvex70_screenshot.sh [program] [screenshot.png] [limit in ms]
#
# program defaults to build/release/apps/kalvex70, the screenshot to
# build/kalvex70-screenshot.png. Exits 77 (skipped) when Xvfb (package xvfb), xwininfo
# (x11-utils), ImageMagick's import, dbus-run-session (dbus-daemon), gdbus (libglib2.0-bin),
# the accessibility bus (at-spi2-core) or python3 is missing. The run gets its own settings,
# runtime folders and session bus, so a copy of the program that is already running elsewhere
# neither answers for it nor sees its options.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
program=${1:-$root/build/release/apps/kalvex70}
shot=${2:-$root/build/kalvex70-screenshot.png}
# 5 seconds for the program as users run it; a sanitizer build may be given longer.
limit_ms=${3:-5000}
model=$root/examples/Assembly.TLM

for tool in Xvfb xwininfo import dbus-run-session gdbus python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed"
        exit 77
    fi
done
atspi_launcher=/usr/libexec/at-spi-bus-launcher
if [[ ! -x "$atspi_launcher" ]]; then
    echo "SKIPPED: the accessibility bus (at-spi2-core) is not installed"
    exit 77
fi
if [[ ! -x "$program" ]]; then
    echo "FAILED: no program at $program"
    exit 1
fi

scratch=$(mktemp -d)
# The runtime folder holds the buses' sockets, whose paths must fit in 107 bytes: a private
# folder directly under /tmp, whatever TMPDIR is.
runtime=$(mktemp -d /tmp/kx-x.XXXXXX)
trap 'rm -rf "$scratch" "$runtime"' EXIT
mkdir -p "$(dirname "$shot")"

# The program must draw on the virtual display, whatever the test run sets for Qt.
export QT_QPA_PLATFORM=xcb
export KX_PROGRAM=$program KX_MODEL=$model KX_SHOT=$shot KX_LIMIT_MS=$limit_ms
export KX_ATSPI=$atspi_launcher KX_PANES=$root/tests/kalvex/status_bar_texts.py
# The name the project file gives the project, which the status bar's first pane shows.
export KX_PROJECT_NAME=Assembly
# Qt's widgets answer on the accessibility bus only when asked to be always on.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export XDG_CONFIG_HOME=$scratch/config XDG_RUNTIME_DIR=$runtime

# Xvfb picks a free display itself and reports it (-displayfd), so runs side by side never
# race for a display number.
# -noreset: a server resetting as its last client leaves turns away a program connecting.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$scratch/display" 2>/dev/null &
xvfb_pid=$!
# The server is waited for: one still shutting down when the next test's server takes its
# display number would remove that server's socket as it goes.
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -rf "$scratch" "$runtime"' EXIT
for _ in $(seq 100); do
    [[ -s "$scratch/display" ]] && break
    sleep 0.05
done
if [[ ! -s "$scratch/display" ]]; then
    echo "FAILED: the virtual display did not start"
    exit 1
fi
export DISPLAY=":$(head -n 1 "$scratch/display")"

# A session bus of the run's own carries the accessibility bus through which the status bar's
# panes are read.
dbus-run-session -- bash -c '
    set -u
    "$KX_ATSPI" --launch-immediately >/dev/null 2>&1 &
    atspi_pid=$!
    "$KX_PROGRAM" "$KX_MODEL" >"$XDG_RUNTIME_DIR/program.log" 2>&1 &
    pid=$!
    start=$(date +%s%N)
    elapsed() { echo $(( ($(date +%s%N) - start) / 1000000 )); }
    found=0
    # The frame registers under the title "Kalvex". xwininfo only looks; import would grab
    # the display while it waited for a window that is not there yet.
    while (( $(elapsed) <= KX_LIMIT_MS )); do
        if info=$(xwininfo -name Kalvex 2>/dev/null); then
            found=1
            break
        fi
        sleep 0.1
    done
    window_ms=$(elapsed)
    named=0
    panes=""
    if ((found)); then
        address=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
                      --method org.a11y.Bus.GetAddress 2>/dev/null |
                  sed -E "s/^\(.(.*).,\)$/\1/")
        while (( $(elapsed) <= KX_LIMIT_MS )); do
            panes=$(python3 "$KX_PANES" "$address" kalvex70 2>/dev/null || true)
            if [[ "$(head -n 1 <<<"$panes")" == "$KX_PROJECT_NAME" ]]; then
                named=1
                break
            fi
            sleep 0.2
        done
    fi
    named_ms=$(elapsed)
    if ((found)); then
        # Past the start-up wait the frame is enabled; the shot shows it as the user will.
        sleep $(( named_ms < 4500 ? 5 - named_ms / 1000 : 0 ))
        # By its id: once the node window of the project opens maximised, the title of the
        # frame names it too, and a search by the bare name would wait in vain.
        wid=$(sed -n "s/.*Window id: \(0x[0-9a-f]*\).*/\1/p" <<<"$info")
        import -window "$wid" "$KX_SHOT"
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    kill "$atspi_pid" 2>/dev/null
    if ((!found)) || ((window_ms > KX_LIMIT_MS)); then
        echo "FAILED: no main window within ${KX_LIMIT_MS} ms (${window_ms} ms)"
        cat "$XDG_RUNTIME_DIR/program.log"
        exit 1
    fi
    if ((!named)); then
        echo "FAILED: the status bar did not show \"$KX_PROJECT_NAME\" within ${KX_LIMIT_MS} ms;" \
             "its panes read:"
        printf "%s\n" "$panes"
        exit 1
    fi
    echo "main window after ${window_ms} ms, \"$KX_PROJECT_NAME\" in the status bar after" \
         "${named_ms} ms; screenshot in $KX_SHOT"
' 2> >(grep -v "fd limit" >&2)
