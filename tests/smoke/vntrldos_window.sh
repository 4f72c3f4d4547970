#!/usr/bin/env bash
# Smoke test of the DOS game on the simulated PC: under a virtual X server
# vntrldos must open its window and show the front end (a screenshot that
# is not one flat colour); Escape and Tab must reach the game through the
# DOS keyboard (the title menu's selection moves), Return on "Quit Vantrel"
# asks, and Return on Yes ends the process with status 0.
# Usage: vntrldos_window.sh PATH-TO-vntrldos PATH-TO-xwd_colours SCREENSHOT-FOLDER
set -u
program=$(realpath "$1")
colours=$(realpath "$2")
shots=$3

vntrl_x_name=smoke-dos
. "$(dirname "$(realpath "$0")")/virtual_x.sh"
vntrl_in_virtual_x "$0" "$@"

cd "$(dirname "$program")" || exit 1
window_line() { xwininfo -root -tree 2>/dev/null | grep '("vntrldos" "vntrldos")' | head -1; }

"$program" &
pid=$!
for _ in $(seq 300); do
    [ -n "$(window_line)" ] && break
    running || break
    sleep 0.1
done
running || { wait "$pid"; fail "the game ended by itself with status $? instead of showing its window"; }
geometry=$(window_line | grep -o '[0-9]\+x[0-9]\++[0-9]\++[0-9]\+' | head -1)
[ -n "$geometry" ] || fail "no window of the DOS game appeared"
read -r width height x y <<<"$(echo "$geometry" | tr 'x+' '  ')"
mkdir -p "$shots"

# shot NAME: the window's picture in $shots/vntrldos-NAME.ppm; prints its colour count.
shot() {
    cp "$VNTRL_X_FB" "$shots/vntrldos-$1.xwd" || fail "no screenshot"
    "$colours" "$shots/vntrldos-$1.xwd" "$x" "$y" "$width" "$height" "$shots/vntrldos-$1.ppm" ||
        fail "the screenshot could not be read"
}

# The front end: Escape skips its animations until the picture stands still
# (two screenshots a second apart alike) with more than a flat colour.
count=0
still=""
for _ in $(seq 30); do
    xdotool key Escape 2>/dev/null
    sleep 1.5
    running || fail "the game ended during its start-up"
    count=$(shot title)
    sleep 1
    shot title-again >/dev/null
    if [ "$count" -ge 8 ] && cmp -s "$shots/vntrldos-title.ppm" "$shots/vntrldos-title-again.ppm"; then
        still=yes
        break
    fi
done
[ -n "$still" ] || fail "the front end never stood still with more than a flat colour ($count colours)"

# Tab moves the title menu's selection to "Quit Vantrel": the picture changes.
for _ in 1 2 3 4; do
    xdotool key Tab 2>/dev/null
    sleep 0.3
done
moved=""
for _ in $(seq 20); do
    sleep 0.5
    shot selection >/dev/null
    if ! cmp -s "$shots/vntrldos-title.ppm" "$shots/vntrldos-selection.ppm"; then moved=yes; break; fi
done
[ -n "$moved" ] || fail "Tab did not reach the title menu"

# Return asks before quitting; Return again answers Yes.
xdotool key Return 2>/dev/null
asked=""
for _ in $(seq 20); do
    sleep 0.5
    running || fail "the game ended before asking"
    shot quit-box >/dev/null
    if ! cmp -s "$shots/vntrldos-selection.ppm" "$shots/vntrldos-quit-box.ppm"; then asked=yes; break; fi
done
[ -n "$asked" ] || fail "Return on Quit Vantrel asked nothing"
sleep 1
xdotool key Return 2>/dev/null
for _ in $(seq 150); do
    running || break
    sleep 0.1
done
running && fail "the DOS game did not end within 15 s of the quit"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "the DOS game ended with status $status"
echo "smoke-dos: window opened showing $count colours, the title menu answered Tab, the quit box asked, status 0"
