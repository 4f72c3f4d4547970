#!/usr/bin/env bash
# Smoke test of the desktop game's start-up box: a damaged resource file
# brings up its box before the game's window. SIGTERM, SIGINT and the end of
# the X server each end the program at once with the box's status (1, a
# failed start), and neither the box's window nor its process is left. Each
# run has an X server of its own, which the third case ends. The time each
# end took is printed; a program still there after 10 s has hung.
# Usage: vntrl_box_end.sh PATH-TO-vntrl
set -u
program=$(realpath "$1")
for tool in Xvfb xwininfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing (Debian packages xvfb, x11-utils)" >&2
        exit 1
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vntrl-box-end-XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
# The resource file cut short: refused at start with a box naming it.
head -c 100000 "$(dirname "$program")/VNTRL.000" > "$work/VNTRL.000"
cat > "$work/box.ini" <<EOF
CD Path = $work/VNTRL.000
Resource file = $work/VNTRL.000
Heap size = 16384
Resolution = 640x480
Save games = $work/saves
Sound = NONE
EOF
# The single-instance lock of this run never meets another game.
export XDG_RUNTIME_DIR="$work"
title="HILEVEL ERROR RcInitialize"
failed=0

now_ms() { date +%s%3N; }

box_shown() { xwininfo -display "$display" -root -tree 2>/dev/null | grep -q "\"$title\""; }

one_case() {   # $1: TERM, INT or server
    local how=$1 fbpipe xpid pid status start took
    fbpipe=$(mktemp -u "$work/display-XXXXXX")
    mkfifo "$fbpipe"
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$fbpipe" >/dev/null 2>&1 &
    xpid=$!
    display=":$(head -n 1 "$fbpipe")"
    rm -f "$fbpipe"
    # With job control on, the program does not start with the terminal's
    # interrupt ignored, as a background job of a script would.
    set -m
    DISPLAY=$display "$program" "$work/box.ini" >"$work/out.txt" 2>&1 &
    pid=$!
    set +m
    for _ in $(seq 300); do
        box_shown && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if ! box_shown; then
        echo "box end ($how): the box never came up" >&2
        kill -KILL "$pid" "$xpid" 2>/dev/null
        failed=1
        return
    fi
    local children
    children=$(pgrep -P "$pid" | tr '\n' ' ')
    start=$(now_ms)
    case $how in
        TERM | INT) kill -"$how" "$pid" ;;
        server) kill "$xpid"; wait "$xpid" 2>/dev/null ;;
    esac
    while kill -0 "$pid" 2>/dev/null && [ $(( $(now_ms) - start )) -lt 10000 ]; do
        sleep 0.005
    done
    took=$(( $(now_ms) - start ))
    if kill -0 "$pid" 2>/dev/null; then
        echo "box end ($how): the program still runs $took ms after it" >&2
        kill -KILL "$pid" 2>/dev/null
        failed=1
    fi
    wait "$pid"
    status=$?
    echo "box end ($how): ended with status $status after $took ms"
    if [ "$status" != 1 ]; then
        echo "box end ($how): status $status, not the box's 1" >&2
        failed=1
    fi
    if [ "$how" != server ] && box_shown; then
        echo "box end ($how): the box's window stayed" >&2
        failed=1
    fi
    for child in $children; do
        if kill -0 "$child" 2>/dev/null && [ "$(ps -o stat= -p "$child" | cut -c1)" != Z ]; then
            echo "box end ($how): the box's process $child outlived the program" >&2
            kill -KILL "$child" 2>/dev/null
            failed=1
        fi
    done
    kill "$xpid" 2>/dev/null
    wait "$xpid" 2>/dev/null
}

one_case TERM
one_case INT
one_case server
exit $failed
