#!/usr/bin/env bash
# The fastest tempo's pace of the two games as a player runs them: the
# desktop game (vntrl) and the DOS build (vntrldos), one after the other,
# each under a virtual X server, into a new (empty) world through the front
# end, Global > Tempo > Demonically Fast from the menus, then the game year
# read from the running process's memory while it runs from year 1 (the tempo took effect) to 960.
# Prints years a second for each and the ratio DOS / desktop, with the CPU
# each used. A benchmark, not a test: run it by hand.
# Usage: bench/dos/xvfb_pace.sh BUILD-BIN-FOLDER [SECONDS] [PROGRAMS]
#   (SECONDS at most for the years measured, 60 by default; FIRST_YEAR and
#   LAST_YEAR in the environment choose other years; PROGRAMS "vntrl vntrldos" by
#   default; needs gdb for the year's address in the program file)
set -u
bin=$(realpath "$1")
span=${2:-60}
programs=${3:-vntrl vntrldos}

vntrl_x_name=xvfb_pace
. "$(dirname "$(realpath "$0")")/../../tests/smoke/virtual_x.sh"
if [ "${VNTRL_IN_X:-}" != 1 ]; then
    command -v gdb >/dev/null || { echo "gdb is missing" >&2; exit 1; }
    # As a player's desktop: 1280 x 1024, the 640 x 480 screen shown twice as large.
    fbdir=$(mktemp -d)
    trap 'rm -rf "$fbdir"' EXIT
    VNTRL_IN_X=1 VNTRL_X_FB="$fbdir/Xvfb_screen0" \
        xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -fbdir $fbdir" "$0" "$@"
    exit $?
fi

cd "$bin" || exit 1
work=$(mktemp -d "${TMPDIR:-/tmp}/vntrl-pace-XXXXXX") || exit 1
export XDG_RUNTIME_DIR="$work"
trap 'rm -rf "$work"' EXIT
# The stretch of years measured: a new world's first scientific
# breakthrough stops the game with a box near year 1000.
first_year=${FIRST_YEAR:-1}
last_year=${LAST_YEAR:-960}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }

# The game year's address in the program file (its load base is added).
year_offset() {
    gdb -batch -ex 'print/x (unsigned long)&Scheduler.GameYear' "$1" 2>/dev/null | sed -n 's/^\$1 = //p'
}
# The year in the running process.
read_year() {
    python3 - "$pid" "$offset" "$bin/$program" <<'EOF'
import sys, os
pid, offset, path = int(sys.argv[1]), int(sys.argv[2], 16), os.path.realpath(sys.argv[3])
base = None
with open(f"/proc/{pid}/maps") as maps:
    for line in maps:
        fields = line.split()
        if len(fields) >= 6 and os.path.realpath(fields[5]) == path and int(fields[2], 16) == 0:
            base = int(fields[0].split("-")[0], 16)
            break
with open(f"/proc/{pid}/mem", "rb") as mem:
    mem.seek(base + offset)
    print(int.from_bytes(mem.read(4), "little"))
EOF
}

# Global > Tempo > Demonically Fast, by the menus' keyboard letters.
desktop_fastest() {
    for key in alt g t d; do
        xdotool key "$key" 2>/dev/null
        sleep 0.3
    done
}
# The same by the DOS build's mouse, which moves its pointer by the host
# pointer's motion inside the window: the pointer is first pushed into the
# screen's top-left corner, then moved by twice (the window's scale) the
# game pixels to each place: Global, Tempo, Demonically Fast.
dos_fastest() {
    local x y width height scale
    read -r x y width height <<<"$(xwininfo -name Vantrel 2>/dev/null |
        awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
             /^ *Width/ { w = $NF } /^ *Height/ { h = $NF } END { print x, y, w, h }')"
    scale=$((width / 640))
    [ "$scale" -ge 1 ] || fail "vntrldos: no window"
    at() { xdotool mousemove $((x + 1 + scale * $1)) $((y + 1 + scale * $2)) 2>/dev/null; sleep 0.3; }
    click() { xdotool mousedown 1 2>/dev/null; sleep 0.2; xdotool mouseup 1 2>/dev/null; sleep 0.4; }
    # (The first motion the window sees only tells where the pointer is.)
    xdotool mousemove $((x + width / 2)) $((y + height / 2)) 2>/dev/null
    sleep 0.3
    xdotool mousemove $((x + width - 2)) $((y + height - 2)) 2>/dev/null
    sleep 0.3
    xdotool mousemove $((x + 1)) $((y + 1)) 2>/dev/null
    sleep 0.3
    at 102 11
    click
    at 103 54
    at 230 54
    at 283 54
    click
}

# One run: sets years_per_second and cpu_percent.
run_program() {
    program=$1
    offset=$(year_offset "$bin/$program")
    [ -n "$offset" ] || fail "$program: no game year in the program file"
    "$bin/$program" >"$work/$program.out" 2>&1 &
    pid=$!
    sleep 3
    # The pointer over the window's middle: the keys go to the window under it.
    xdotool mousemove 640 512 2>/dev/null
    # Into a game: Esc skips the front end's animations, Enter picks "Start a
    # New Game" and then "Easy"; the keys do nothing once the game runs.
    for _ in $(seq 8); do
        sleep 1
        xdotool key Escape 2>/dev/null
        sleep 0.3
        xdotool key Return 2>/dev/null
        sleep 0.3
        running || fail "$program: the game ended during its start-up"
    done
    sleep 2
    # The tempo chosen (tried again while the year stands still).
    local tries=0 year0 waited
    year0=$(read_year)
    while :; do
        case $program in vntrldos*) dos_fastest ;; *) desktop_fastest ;; esac
        for waited in $(seq 20); do
            [ "$(read_year)" != "$year0" ] && break 2
            sleep 0.1
        done
        tries=$((tries + 1))
        [ "$tries" -lt 3 ] || fail "$program: the tempo could not be chosen"
    done
    # The years from first_year to last_year (the same stretch of the same
    # world for both programs; the time-out may end it sooner), read every
    # tenth of a second.
    local before after start now year t0=0 y0=0 t1=0 y1=0
    start=$(date +%s%N)
    while :; do
        now=$(($(date +%s%N) - start))
        year=$(read_year)
        if [ "$t0" = 0 ] && [ "$year" -ge "$first_year" ]; then
            t0=$now y0=$year before=$(cpu_ticks)
        elif [ "$t0" != 0 ]; then
            t1=$now y1=$year
        fi
        [ "$year" -ge "$last_year" ] && break
        [ "$now" -ge $((span * 1000000000)) ] && break
        sleep 0.1
    done
    after=$(cpu_ticks)
    running || fail "$program: the game ended at the fastest tempo"
    [ "$t1" -gt "$t0" ] || fail "$program: the years did not move on"
    years_per_second=$(awk -v y="$((y1 - y0))" -v t="$((t1 - t0))" 'BEGIN { printf "%.2f", y / (t / 1e9) }')
    cpu_percent=$(awk -v c="$((after - before))" -v hz="$(getconf CLK_TCK)" -v t="$((t1 - t0))" \
        'BEGIN { printf "%.0f", 100 * c / hz / (t / 1e9) }')
    echo "$program: years $y0 to $y1 in $(awk -v t="$((t1 - t0))" 'BEGIN { printf "%.2f", t / 1e9 }') s"
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

declare -A pace cpu
for program in $programs; do
    run_program "$program"
    pace[$program]=$years_per_second cpu[$program]=$cpu_percent
done
echo
printf '%-9s %16s %8s\n' program "years a second" "CPU %"
for program in $programs; do
    printf '%-9s %16s %8s\n' "$program" "${pace[$program]}" "${cpu[$program]}"
done
if [ -n "${pace[vntrl]:-}" ] && [ -n "${pace[vntrldos]:-}" ]; then
    awk -v d="${pace[vntrldos]}" -v w="${pace[vntrl]}" 'BEGIN { if (w > 0) printf "DOS / desktop: %.2f\n", d / w }'
fi
