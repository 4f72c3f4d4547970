#!/usr/bin/env bash
# Smoke test of the desktop game: under a virtual X server the program must
# start and keep running, show its window with something on it (a
# screenshot of the window after the start-up must not be one flat colour),
# a second copy started meanwhile must end at once with status 0, and a
# termination signal must end the game promptly, without a question, with
# status 0.
# F5 shows the Save dialog over the game (a second screenshot); key D then
# shows the Graphview, whose face must be found in a third; keys F and U the
# Mapview and the Macromanager, each found in a screenshot of its own; key P
# the Planetview with its globes over the game; key I the Soulview, then a
# click on the map and its two pages; key M and a click on the map the
# Microview on its picture page; key H the advisors' window, both advisors
# moving in it; the Tutorial menu's lesson 1, the pointer moving by itself
# and the advisors talking, stopped by Escape.
# The run keeps its instance lock in a runtime folder of its own.
# The screenshot must also show the control panel: its background bitmap
# matches the screen wherever no button or status text covers it.
# Usage: vntrl_window.sh PATH-TO-vntrl PATH-TO-xwd_colours SCREENSHOT-FOLDER PATH-TO-panel_match
set -u
program=$(realpath "$1")
colours=$(realpath "$2")
shots=$3
panel=$(realpath "$4")

vntrl_x_name=smoke
. "$(dirname "$(realpath "$0")")/virtual_x.sh"
vntrl_in_virtual_x "$0" "$@"

cd "$(dirname "$program")" || exit 1
# A runtime folder of our own: the single-instance lock of this run never
# meets a game the user runs, or another run of this test.
runtime=$(mktemp -d "${TMPDIR:-/tmp}/vntrl-smoke-XXXXXX") || exit 1
export XDG_RUNTIME_DIR="$runtime"
trap 'rm -rf "$runtime"' EXIT
# The generated INI with the saves in that folder too: lesson 1 keeps the
# player's game in a save slot while it plays, and a test never writes into
# the user's own saves.
ini="$runtime/vntrl.ini"
sed -e "s|^Save games = .*|Save games = $runtime/saves|" vntrl.ini > "$ini" || exit 1
grep -q "^Save games = $runtime/saves" "$ini" || echo "Save games = $runtime/saves" >> "$ini"
# The window's class is the program's name; its line gives its size and
# place on the screen ("640x480+192+144").
window_line() { xwininfo -root -tree 2>/dev/null | grep '("vntrl" "vntrl")' | head -1; }
# A click as a hand makes it: the button held for a moment. xdotool's own
# click releases at once; with it, the Tutorial menu's item was at times
# never chosen (the game drops queued mouse changes when the focus moves,
# and reads the button's state besides: a held button is always seen).
press() { xdotool mousedown 1 2>/dev/null; sleep 0.15; xdotool mouseup 1 2>/dev/null; }

# The virtual X server has no sound device. The game gets SDL's silent
# device, which plays in real time, so a lesson line lasts as long as its
# voice and its subtitle stays up long enough to be seen in a screenshot
# (with no device at all every line ends as it is shown).
SDL_AUDIODRIVER=dummy "$program" "$ini" &
pid=$!
# A loaded machine (the tests run side by side) may take a while: every wait
# below polls for up to half a minute.
for _ in $(seq 300); do
    [ -n "$(window_line)" ] && break
    running || break
    sleep 0.1
done
if ! running; then
    wait "$pid"
    fail "the game ended by itself with status $? instead of showing its window"
fi
[ -n "$(window_line)" ] || fail "no window of the game appeared"

# After the start-up: the window must show more than one flat colour, and
# the control panel (until both hold, the start-up is still running). The
# front end comes first: Esc skips its animations, Enter picks "Start a New
# Game" and then "Easy" (keys that reach the game afterwards do nothing).
mkdir -p "$shots"
count=0
found=""
for _ in $(seq 30); do
    sleep 1
    xdotool key Escape 2>/dev/null
    sleep 0.3
    xdotool key Return 2>/dev/null
    sleep 0.3
    running || fail "the game ended during its start-up"
    geometry=$(window_line | grep -o '[0-9]\+x[0-9]\++[0-9]\++[0-9]\+' | head -1)
    read -r width height x y <<<"$(echo "$geometry" | tr 'x+' '  ')"
    cp "$VNTRL_X_FB" "$shots/vntrl-screen.xwd" || fail "no screenshot"
    count=$("$colours" "$shots/vntrl-screen.xwd" "$x" "$y" "$width" "$height" "$shots/vntrl-window.ppm") ||
        fail "the screenshot could not be read"
    found=$("$panel" "$shots/vntrl-screen.xwd" "$x" "$y" "$width" "$height") && [ "$count" -ge 8 ] && break
done
[ "$count" -ge 8 ] || fail "the window shows $count colours after the start-up: a flat screen"
found=$("$panel" "$shots/vntrl-screen.xwd" "$x" "$y" "$width" "$height") ||
    fail "the control panel does not show in the window ($found)"

# The Save dialog over the game (F5): a screenshot of the window that differs
# from the game's alone; Escape closes it again.
xdotool key F5 2>/dev/null
dialog=""
for _ in $(seq 30); do
    sleep 1
    running || fail "the game ended when the Save dialog was asked for"
    cp "$VNTRL_X_FB" "$shots/vntrl-save-dialog.xwd" || fail "no screenshot of the Save dialog"
    "$colours" "$shots/vntrl-save-dialog.xwd" "$x" "$y" "$width" "$height" "$shots/vntrl-save-dialog.ppm" >/dev/null ||
        fail "the Save dialog's screenshot could not be read"
    if ! cmp -s "$shots/vntrl-window.ppm" "$shots/vntrl-save-dialog.ppm"; then dialog=shown; break; fi
done
[ -n "$dialog" ] || fail "F5 showed no Save dialog"
xdotool key Escape 2>/dev/null
sleep 1

# Keys D, F, U and P open the Graphview, the Mapview, the Macromanager and
# the Planetview over the game, one at a time: each face shows in its
# screenshot; the same key closes it again.
for pair in d:graphview f:mapview u:macromanager p:planetview; do
    key=${pair%%:*}
    name=${pair#*:}
    xdotool key "$key" 2>/dev/null
    seen=""
    for _ in $(seq 30); do
        sleep 1
        running || fail "the game ended when the $name was asked for"
        cp "$VNTRL_X_FB" "$shots/vntrl-$name.xwd" || fail "no screenshot of the $name"
        "$colours" "$shots/vntrl-$name.xwd" "$x" "$y" "$width" "$height" "$shots/vntrl-$name.ppm" >/dev/null ||
            fail "the $name's screenshot could not be read"
        if "$panel" "$shots/vntrl-$name.xwd" "$x" "$y" "$width" "$height" "$name"; then seen=shown; break; fi
    done
    [ -n "$seen" ] || fail "key ${key^^} showed no $name"
    xdotool key "$key" 2>/dev/null
    sleep 1
done

# Key I: the Soulview tool, which opens the Soulview (its face found in a
# screenshot, the portrait page). A click on the map with the tool keeps it
# open on its portrait page; its biography button then shows the other page
# (the page buttons found pressed and released in the screenshots).
# The pointer rests away from the window.
scale=$((width / 640))
xdotool mousemove $((x + 470 * scale)) $((y + 130 * scale)) 2>/dev/null
xdotool key i 2>/dev/null
soulview=""
for _ in $(seq 20); do
    sleep 1
    running || fail "the game ended when the Soulview was asked for"
    cp "$VNTRL_X_FB" "$shots/vntrl-soulview.xwd" || fail "no screenshot of the Soulview"
    "$colours" "$shots/vntrl-soulview.xwd" "$x" "$y" "$width" "$height" "$shots/vntrl-soulview.ppm" >/dev/null ||
        fail "the Soulview's screenshot could not be read"
    if soulview=$("$panel" "$shots/vntrl-soulview.xwd" "$x" "$y" "$width" "$height" soulview); then break; fi
    soulview=""
done
[ -n "$soulview" ] || fail "key I showed no Soulview"
read -r sx sy <<<"$(echo "$soulview" | sed 's/.*at (\([0-9]*\), \([0-9]*\)).*/\1 \2/')"
# A zone's tile or a bare one: the map's middle, left of the window.
xdotool mousemove $((x + 260 * scale)) $((y + 300 * scale)) 2>/dev/null
sleep 0.5
press
sleep 0.5
xdotool mousemove $((x + 470 * scale)) $((y + 130 * scale)) 2>/dev/null
sleep 2
running || fail "the game ended at a click with the Soulview tool"
cp "$VNTRL_X_FB" "$shots/vntrl-soulview-portrait.xwd" || fail "no screenshot of the portrait page"
"$colours" "$shots/vntrl-soulview-portrait.xwd" "$x" "$y" "$width" "$height" "$shots/vntrl-soulview-portrait.ppm" >/dev/null
"$panel" "$shots/vntrl-soulview-portrait.xwd" "$x" "$y" "$width" "$height" soulview-portrait >/dev/null ||
    fail "the Soulview is not on its portrait page after a click on the map"
xdotool mousemove $((x + (sx + 188) * scale)) $((y + (sy + 56) * scale)) 2>/dev/null
sleep 0.5
press
sleep 0.5
xdotool mousemove $((x + 470 * scale)) $((y + 130 * scale)) 2>/dev/null
biography=""
for _ in $(seq 10); do
    sleep 1
    cp "$VNTRL_X_FB" "$shots/vntrl-soulview-biography.xwd" || fail "no screenshot of the biography page"
    "$colours" "$shots/vntrl-soulview-biography.xwd" "$x" "$y" "$width" "$height" "$shots/vntrl-soulview-biography.ppm" >/dev/null
    if "$panel" "$shots/vntrl-soulview-biography.xwd" "$x" "$y" "$width" "$height" soulview-biography >/dev/null; then
        biography=shown
        break
    fi
done
[ -n "$biography" ] || fail "the Soulview's biography button changed nothing"
xdotool key Escape 2>/dev/null
# Key M takes the Microview tool; a click on the map opens the Microview on
# that tile, its PICTURE page first: its face shows in a screenshot.
xdotool key m 2>/dev/null
sleep 1
xdotool mousemove $((x + width * 5 / 8)) $((y + height / 2)) 2>/dev/null
press
seen=""
for _ in $(seq 30); do
    sleep 1
    running || fail "the game ended when the Microview was asked for"
    cp "$VNTRL_X_FB" "$shots/vntrl-microview.xwd" || fail "no screenshot of the Microview"
    "$colours" "$shots/vntrl-microview.xwd" "$x" "$y" "$width" "$height" "$shots/vntrl-microview.ppm" >/dev/null ||
        fail "the Microview's screenshot could not be read"
    if "$panel" "$shots/vntrl-microview.xwd" "$x" "$y" "$width" "$height" microview; then seen=shown; break; fi
done
[ -n "$seen" ] || fail "key M and a click on the map showed no Microview"

# Key H: the advisors' window (its face found outside the panels), both
# advisors moving in their panels between screenshots (breathing, blinking,
# gestures); the same key closes it again.
xdotool key Escape 2>/dev/null
xdotool key h 2>/dev/null
helpers="" morgrub="" ilvane=""
for _ in $(seq 30); do
    sleep 1
    running || fail "the game ended when the advisors' window was asked for"
    cp "$VNTRL_X_FB" "$shots/vntrl-helpers-now.xwd" || fail "no screenshot of the advisors' window"
    if [ -z "$helpers" ]; then
        if "$panel" "$shots/vntrl-helpers-now.xwd" "$x" "$y" "$width" "$height" helpers; then
            helpers=shown
            cp "$shots/vntrl-helpers-now.xwd" "$shots/vntrl-helpers.xwd"
            "$colours" "$shots/vntrl-helpers.xwd" "$x" "$y" "$width" "$height" "$shots/vntrl-helpers.ppm" >/dev/null ||
                fail "the advisors' screenshot could not be read"
        fi
        continue
    fi
    moved=$("$panel" "$shots/vntrl-helpers-now.xwd" "$x" "$y" "$width" "$height" helpers "$shots/vntrl-helpers.xwd" |
        sed -n 's/^helpers: morgrub moved \([0-9]*\) ilvane moved \([0-9]*\)$/\1 \2/p')
    [ "${moved%% *}" ] && [ "${moved%% *}" -gt 0 ] && morgrub=moved
    [ "${moved##* }" ] && [ "${moved##* }" -gt 0 ] && ilvane=moved
    [ -n "$morgrub" ] && [ -n "$ilvane" ] && break
done
[ -n "$helpers" ] || fail "key H showed no advisors' window"
[ -n "$morgrub" ] || fail "Morgrub did not move in the advisors' window"
[ -n "$ilvane" ] || fail "Ilvane did not move in the advisors' window"
xdotool key h 2>/dev/null
sleep 1

# Lesson 1 from the Tutorial menu: the pointer moves by itself (where the
# game warps it, screenshots half a second apart) and the advisors talk in their
# window (its speech strip changes); Escape ends the lesson and Enter
# answers its "All Done!" box.
xdotool mousemove $((x + 263 * scale)) $((y + 11 * scale)) 2>/dev/null
press
sleep 1
xdotool mousemove $((x + 285 * scale)) $((y + 34 * scale)) 2>/dev/null
sleep 0.5
press
lesson="" pointers="" spoke=""
# Up to three minutes: the lesson speaks eleven lines (about a minute of
# voice, played in real time) before the pointer moves.
for _ in $(seq 360); do
    sleep 0.5
    running || fail "the game ended during lesson 1"
    pointers="$pointers $(xdotool getmouselocation 2>/dev/null | sed -n 's/^x:\([0-9]*\) y:\([0-9]*\).*/\1,\2/p')"
    cp "$VNTRL_X_FB" "$shots/vntrl-lesson-now.xwd" || fail "no screenshot of the lesson"
    if [ -z "$lesson" ]; then
        if "$panel" "$shots/vntrl-lesson-now.xwd" "$x" "$y" "$width" "$height" helpers >/dev/null; then
            lesson=shown
            cp "$shots/vntrl-lesson-now.xwd" "$shots/vntrl-lesson.xwd"
            "$colours" "$shots/vntrl-lesson.xwd" "$x" "$y" "$width" "$height" "$shots/vntrl-lesson.ppm" >/dev/null ||
                fail "the lesson's screenshot could not be read"
        fi
        continue
    fi
    changed=$("$panel" "$shots/vntrl-lesson-now.xwd" "$x" "$y" "$width" "$height" helpers "$shots/vntrl-lesson.xwd" |
        sed -n 's/^helpers: speech strip changed \([0-9]*\)$/\1/p')
    [ "$changed" ] && [ "$changed" -gt 0 ] && spoke=talking
    places=$(echo $pointers | tr ' ' '\n' | sort -u | wc -l)
    [ -n "$spoke" ] && [ "$places" -ge 3 ] && break
done
[ -n "$lesson" ] || fail "the Tutorial menu's first item showed no lesson"
[ -n "$spoke" ] || fail "the advisors did not talk in lesson 1"
[ "$(echo $pointers | tr ' ' '\n' | sort -u | wc -l)" -ge 3 ] || fail "the pointer did not move by itself in lesson 1 ($pointers)"
cp "$shots/vntrl-lesson-now.xwd" "$shots/vntrl-lesson-later.xwd"
"$colours" "$shots/vntrl-lesson-later.xwd" "$x" "$y" "$width" "$height" "$shots/vntrl-lesson-later.ppm" >/dev/null
xdotool key Escape 2>/dev/null
sleep 2
running || fail "the game ended when lesson 1 was stopped"
xdotool key Return 2>/dev/null
sleep 1

timeout 30 "$program" "$ini"
second=$?
[ "$second" -eq 0 ] || fail "a second copy ended with status $second (124: it did not end)"
running || fail "the first copy ended when the second started"

# A termination signal ends the game without asking anything.
kill -TERM "$pid"
for _ in $(seq 100); do
    running || break
    sleep 0.1
done
running && fail "the game did not end within 10 s of SIGTERM"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { echo "smoke: the game ended with status $status" >&2; exit 1; }
echo "smoke: window opened showing $count colours, $found, the Save dialog shown, the Graphview, the Mapview, the Macromanager, the Planetview, the Soulview with both pages, the Microview and the advisors' window (both advisors moving) found, lesson 1 played (pointer moving, advisors talking), second copy refused, ended by SIGTERM, status 0"
