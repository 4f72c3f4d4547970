#!/usr/bin/env bash
# Smoke test of the DOS setup on the simulated PC: under a virtual X server
# vntrlins must open its window and show its menu over the tiled background
# (a screenshot with more than a few colours); 'R' must open the readme (the
# middle of the screen, where the menu stood, changes); Escape goes back to
# the menu, and 'Q' ends the process with status 0. Nothing is installed.
# Usage: vntrlins_window.sh PATH-TO-vntrlins PATH-TO-xwd_colours SCREENSHOT-FOLDER
set -u
program=$(realpath "$1")
colours=$(realpath "$2")
shots=$3

vntrl_x_name=smoke-setup
. "$(dirname "$(realpath "$0")")/virtual_x.sh"
vntrl_in_virtual_x "$0" "$@"

cd "$(dirname "$program")" || exit 1
window_line() { xwininfo -root -tree 2>/dev/null | grep '("vntrlins" "vntrlins")' | head -1; }

"$program" &
pid=$!
for _ in $(seq 300); do
    [ -n "$(window_line)" ] && break
    running || break
    sleep 0.1
done
running || { wait "$pid"; fail "the setup ended by itself with status $? instead of showing its window"; }
geometry=$(window_line | grep -o '[0-9]\+x[0-9]\++[0-9]\++[0-9]\+' | head -1)
[ -n "$geometry" ] || fail "no window of the setup appeared"
read -r width height x y <<<"$(echo "$geometry" | tr 'x+' '  ')"
mkdir -p "$shots"

# shot NAME [X Y W H]: the window (or a part of it, window coordinates) in
# $shots/vntrlins-NAME.ppm; prints its colour count.
shot() {
    local sx=$x sy=$y sw=$width sh=$height
    if [ $# -eq 5 ]; then sx=$((x + $2)); sy=$((y + $3)); sw=$4; sh=$5; fi
    cp "$VNTRL_X_FB" "$shots/vntrlins-$1.xwd" || fail "no screenshot"
    "$colours" "$shots/vntrlins-$1.xwd" "$sx" "$sy" "$sw" "$sh" "$shots/vntrlins-$1.ppm" ||
        fail "the screenshot could not be read"
}
middle() { shot "$1" $((width / 2 - 200)) $((height / 2 - 120)) 400 240; }

# The menu over the background: the picture stands still with many colours.
count=0
still=""
for _ in $(seq 30); do
    sleep 1
    running || fail "the setup ended during its start-up"
    count=$(shot menu)
    sleep 0.5
    shot menu-again >/dev/null
    if [ "$count" -ge 8 ] && cmp -s "$shots/vntrlins-menu.ppm" "$shots/vntrlins-menu-again.ppm"; then
        still=yes
        break
    fi
done
[ -n "$still" ] || fail "the menu never stood still with more than a flat colour ($count colours)"
middle menu-middle >/dev/null

# R opens the readme over the menu's place.
xdotool key r 2>/dev/null
opened=""
for _ in $(seq 20); do
    sleep 0.5
    running || fail "the setup ended at the readme"
    middle readme >/dev/null
    if ! cmp -s "$shots/vntrlins-menu-middle.ppm" "$shots/vntrlins-readme.ppm"; then opened=yes; break; fi
done
[ -n "$opened" ] || fail "R did not open the readme"
shot readme-whole >/dev/null

# Escape goes back to the menu (the readme's button now has the focus, so
# the picture is the menu's, not the first one); Q ends the setup.
sleep 1
middle readme >/dev/null
xdotool key Escape 2>/dev/null
back=""
for _ in $(seq 20); do
    sleep 0.5
    middle back >/dev/null
    if ! cmp -s "$shots/vntrlins-readme.ppm" "$shots/vntrlins-back.ppm"; then back=yes; break; fi
done
[ -n "$back" ] || fail "Escape did not bring the menu back"
xdotool key q 2>/dev/null
for _ in $(seq 150); do
    running || break
    sleep 0.1
done
running && fail "the setup did not end within 15 s of Q"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "the setup ended with status $status"
echo "smoke-setup: the menu showed $count colours, R opened the readme, Escape came back, Q ended with status 0"
