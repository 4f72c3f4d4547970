#!/usr/bin/env bash
# Smoke test of the desktop game's start-up boxes: a damaged resource file
# brings up its box before the game's window, a damaged palette after it.
# SIGTERM, SIGINT and the end of the X server each end the program at once
# with the box's status (1, a failed start), and neither the box's window nor
# its process is left. Each run has an X server of its own, which the
# server's cases end. The time each end took is printed; a program still
# there after 10 s has hung, and so has a box's window still shown 10 s
# after the program ended (the server takes it down when it sees the
# connection closed).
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
# The good resource file with a local one over it whose palette (resource
# 33) is four bytes: the game's window is up when its start-up says so.
printf '%b' '\x46\x46\x49\x4a\x00\x00\x00\x00\x44\x41\x45\x48\x00\x00\x00\x00\x01\x00\x00\x00' \
    '\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x21\x00\x00\x00' \
    '\x43\x53\x45\x52\x00\x00\x00\x00\x02\x00\x00\x00\x14\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00' \
    '\x01\x02\x03\x04' > "$work/palette.000"
sed -e "s|^CD Path = .*|CD Path = $(dirname "$program")/VNTRL.000|" \
    -e "s|^Resource file = .*|Resource file = $work/palette.000|" "$work/box.ini" > "$work/late.ini"
# The single-instance lock of this run never meets another game.
export XDG_RUNTIME_DIR="$work"
failed=0

now_ms() { date +%s%3N; }

box_shown() { xwininfo -display "$display" -root -tree 2>/dev/null | grep -q "\"$title\""; }
box_gone() { ! box_shown; }
# A process gone, or a zombie that only its parent's wait keeps.
gone() { ! kill -0 "$1" 2>/dev/null || [ "$(ps -o stat= -p "$1" | cut -c1)" = Z ]; }
# until_within MS CHECK [ARGS]: true as soon as CHECK holds, false when it
# still does not after MS milliseconds.
until_within() {
    local limit=$1 start
    shift
    start=$(now_ms)
    until "$@"; do
        [ $(( $(now_ms) - start )) -ge "$limit" ] && return 1
        sleep 0.01
    done
}

one_case() {   # $1: TERM, INT or server; $2: the INI; $3: the box's title
    local how=$1 ini=$2 fbpipe xpid pid status start took
    title=$3
    fbpipe=$(mktemp -u "$work/display-XXXXXX")
    mkfifo "$fbpipe"
    # -noreset: the looks at the windows below must not restart the server
    # under a program that is connecting just then (it would lose its display).
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset 3>"$fbpipe" >/dev/null 2>&1 &
    xpid=$!
    display=":$(head -n 1 "$fbpipe")"
    rm -f "$fbpipe"
    # With job control on, the program does not start with the terminal's
    # interrupt ignored, as a background job of a script would.
    set -m
    DISPLAY=$display "$program" "$ini" >"$work/out.txt" 2>&1 &
    pid=$!
    set +m
    for _ in $(seq 300); do
        box_shown && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if ! box_shown; then
        echo "box end ($how): the box never came up; the program said:" >&2
        cat "$work/out.txt" >&2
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
    until_within 10000 gone "$pid"
    took=$(( $(now_ms) - start ))
    if ! gone "$pid"; then
        echo "box end ($how): the program still runs $took ms after it" >&2
        kill -KILL "$pid" 2>/dev/null
        failed=1
    fi
    wait "$pid"
    status=$?
    echo "box end ($how, $title): ended with status $status after $took ms"
    if [ "$status" != 1 ]; then
        echo "box end ($how): status $status, not the box's 1" >&2
        failed=1
    fi
    # The server takes the window down once it sees the box's connection
    # closed, and a killed process may still be on its way out: on a loaded
    # machine either has taken seconds.
    if [ "$how" != server ] && ! until_within 10000 box_gone; then
        echo "box end ($how): the box's window stayed 10 s after the program ended" >&2
        failed=1
    fi
    for child in $children; do
        if ! until_within 2000 gone "$child"; then
            echo "box end ($how): the box's process $child outlived the program" >&2
            kill -KILL "$child" 2>/dev/null
            failed=1
        fi
    done
    kill "$xpid" 2>/dev/null
    wait "$xpid" 2>/dev/null
}

# Before the game's window: the damaged resource file.
for how in TERM INT server; do one_case "$how" "$work/box.ini" "HILEVEL ERROR RcInitialize"; done
# After it: the damaged palette.
for how in TERM INT server; do one_case "$how" "$work/late.ini" "HILEVEL ERROR GameMain"; done
exit $failed
