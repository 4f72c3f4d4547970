#!/usr/bin/env bash
# Smoke test of the desktop game: under a virtual X server the program must
# start and keep running, a second copy started meanwhile must end at once
# with status 0, and the desktop's quit request (SDL turns SIGTERM into one,
# which reaches the game as the window's close event) must end it with 0.
# The run keeps its instance lock in a runtime folder of its own.
# Usage: vntrl_window.sh PATH-TO-vntrl
set -u
program=$(realpath "$1")

if [ "${VNTRL_SMOKE_IN_X:-}" != 1 ]; then
    if ! command -v xvfb-run >/dev/null; then
        echo "xvfb-run is missing (Debian package xvfb)" >&2
        exit 1
    fi
    VNTRL_SMOKE_IN_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$0" "$program"
fi

cd "$(dirname "$program")" || exit 1
# A runtime folder of our own: the single-instance lock of this run never
# meets a game the user runs, or another run of this test.
runtime=$(mktemp -d "${TMPDIR:-/tmp}/vntrl-smoke-XXXXXX") || exit 1
export XDG_RUNTIME_DIR="$runtime"
trap 'rm -rf "$runtime"' EXIT
fail() {
    echo "smoke: $*" >&2
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    exit 1
}
running() { kill -0 "$pid" 2>/dev/null; }

# The window's class is the program's name; xwininfo (x11-utils), where
# installed, shows it. Otherwise the game must at least still be running.
has_window() { xwininfo -root -tree 2>/dev/null | grep -q '("vntrl" "vntrl")'; }

"$program" &
pid=$!
sleep 2
if ! running; then
    wait "$pid"
    fail "the game ended by itself with status $? instead of showing its window"
fi
if command -v xwininfo >/dev/null; then
    for _ in $(seq 50); do
        has_window && break
        sleep 0.1
    done
    has_window || fail "no window of the game appeared"
fi

timeout 10 "$program"
second=$?
[ "$second" -eq 0 ] || fail "a second copy ended with status $second (124: it did not end)"
running || fail "the first copy ended when the second started"

kill -TERM "$pid"
for _ in $(seq 100); do
    running || break
    sleep 0.1
done
running && fail "the game did not end within 10 s of the quit request"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { echo "smoke: the game ended with status $status" >&2; exit 1; }
echo "smoke: window opened, second copy refused, closed with status 0"
