#!/usr/bin/env bash
# The simulated PC's demonstration under a virtual X server: it sets VESA
# 640 x 480, draws a pattern through the banked window and shows it in a
# host window; a screenshot of that window must show the pattern exactly,
# and Escape ends the program with status 0.
# Usage: vbe_demo.sh PATH-TO-dospc_vbe_demo PATH-TO-xwd_colours PATH-TO-vbe_pattern_check SCREENSHOT-FOLDER
set -u
program=$(realpath "$1")
colours=$(realpath "$2")
check=$(realpath "$3")
shots=$4

vntrl_x_name=vbe_demo
. "$(dirname "$(realpath "$0")")/../../smoke/virtual_x.sh"
vntrl_in_virtual_x "$0" "$@"

window_line() { xwininfo -root -tree 2>/dev/null | grep '"Vantrel"' | grep -o '[0-9]\+x[0-9]\++[0-9]\++[0-9]\+' | head -1; }

"$program" 180 &
pid=$!
geometry=""
for _ in $(seq 900); do   # a loaded machine can take long to map it
    geometry=$(window_line)
    [ -n "$geometry" ] && break
    running || break
    sleep 0.1
done
[ -n "$geometry" ] || fail "no window of the demonstration appeared"
read -r width height x y <<<"$(echo "$geometry" | tr 'x+' '  ')"

mkdir -p "$shots"
shown=""
for _ in $(seq 30); do
    sleep 0.5
    running || fail "the demonstration ended by itself"
    cp "$VNTRL_X_FB" "$shots/dospc-vbe-demo.xwd" || fail "no screenshot"
    "$colours" "$shots/dospc-vbe-demo.xwd" "$x" "$y" "$width" "$height" "$shots/dospc-vbe-demo.ppm" >/dev/null ||
        fail "the screenshot could not be read"
    if result=$("$check" "$shots/dospc-vbe-demo.ppm" 2>&1); then shown=yes; break; fi
done
[ -n "$shown" ] || fail "$result"

xdotool search --name '^Vantrel$' windowactivate --sync key Escape 2>/dev/null || xdotool key Escape
for _ in $(seq 100); do
    running || break
    sleep 0.1
done
running && fail "Escape did not end the demonstration"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "the demonstration ended with status $status"
echo "vbe_demo: $result; ended by Escape"
