#!/usr/bin/env bash
# Compares the two ways the desktop game shows its screen ("Screen output" =
# RENDERER or SURFACE) by running the real program under a virtual X server,
# once with each, and printing per way: the time from the start to the
# window's first frame that shows more than one colour, the CPU the process
# uses over a fixed span at the fastest tempo, and the peak resident memory;
# then the ratios surface / renderer. The automatic choice (the default) is
# run too: it asks OpenGL once at the start. A benchmark, not a test: run it by hand.
# Usage: bench/present_paths.sh BUILD-BIN-FOLDER [SECONDS]
#   (BUILD-BIN-FOLDER holds vntrl, vntrl.ini and xwd_colours; SECONDS of CPU
#   measurement at the fastest tempo, 20 by default)
set -u
bin=$(realpath "$1")
span=${2:-20}
program=$bin/vntrl
colours=$bin/xwd_colours

vntrl_x_name=present_paths
. "$(dirname "$(realpath "$0")")/../tests/smoke/virtual_x.sh"
vntrl_in_virtual_x "$0" "$@"

cd "$bin" || exit 1
work=$(mktemp -d "${TMPDIR:-/tmp}/vntrl-present-XXXXXX") || exit 1
export XDG_RUNTIME_DIR="$work"
trap 'rm -rf "$work"' EXIT
window_line() { xwininfo -root -tree 2>/dev/null | grep '("vntrl" "vntrl")' | head -1; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# User plus system CPU time of the process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
hwm_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status"; }

# One run: sets first_ms, cpu_percent, peak_kb, gl_loaded.
run_path() {
    local path=$1
    { cat "$bin/vntrl.ini"; printf 'Screen output = %s\r\n' "$path"; } >"$work/present.ini"
    local start
    start=$(now_ms)
    "$program" "$work/present.ini" &
    pid=$!
    first_ms=""
    for _ in $(seq 3000); do
        running || fail "$path: the game ended during its start-up"
        local line geometry width height x y count
        line=$(window_line)
        if [ -n "$line" ]; then
            geometry=$(echo "$line" | grep -o '[0-9]\+x[0-9]\++[0-9]\++[0-9]\+' | head -1)
            read -r width height x y <<<"$(echo "$geometry" | tr 'x+' '  ')"
            count=$("$colours" "$VNTRL_X_FB" "$x" "$y" "$width" "$height" 2>/dev/null) || count=0
            if [ "$count" -ge 2 ]; then
                first_ms=$(($(now_ms) - start))
                break
            fi
        fi
        sleep 0.01
    done
    [ -n "$first_ms" ] || fail "$path: the window showed no frame"
    # Into a game: Esc skips the front end's animations, Enter picks "Start a
    # New Game" and then "Easy"; the keys do nothing once the game runs.
    for _ in $(seq 8); do
        sleep 1
        xdotool key Escape 2>/dev/null
        sleep 0.3
        xdotool key Return 2>/dev/null
        sleep 0.3
        running || fail "$path: the game ended during its start-up"
    done
    # Global > Tempo > Demonically Fast, by the menus' keyboard letters.
    xdotool key alt 2>/dev/null
    sleep 0.3
    xdotool key g 2>/dev/null
    sleep 0.3
    xdotool key t 2>/dev/null
    sleep 0.3
    xdotool key d 2>/dev/null
    sleep 2
    local before after
    before=$(cpu_ticks)
    sleep "$span"
    after=$(cpu_ticks)
    running || fail "$path: the game ended at the fastest tempo"
    cpu_percent=$(awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" -v s="$span" \
        'BEGIN { printf "%.1f", 100 * t / hz / s }')
    peak_kb=$(hwm_kb)
    gl_loaded=no
    grep -q -i 'libGL\|llvmpipe\|swrast\|libgallium\|libLLVM' "/proc/$pid/maps" && gl_loaded=yes
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

declare -A first cpu peak gl
for path in RENDERER SURFACE AUTOMATIC; do
    run_path "$path"
    first[$path]=$first_ms cpu[$path]=$cpu_percent peak[$path]=$peak_kb gl[$path]=$gl_loaded
done
printf '%-9s %15s %24s %14s %10s\n' path "first frame ms" "CPU % over ${span} s fastest" "peak RSS MB" "GL mapped"
for path in RENDERER SURFACE AUTOMATIC; do
    printf '%-9s %15s %24s %14s %10s\n' "$path" "${first[$path]}" "${cpu[$path]}" \
        "$(awk -v k="${peak[$path]}" 'BEGIN { printf "%.1f", k / 1024 }')" "${gl[$path]}"
done
awk -v f1="${first[RENDERER]}" -v f2="${first[SURFACE]}" -v c1="${cpu[RENDERER]}" -v c2="${cpu[SURFACE]}" \
    -v p1="${peak[RENDERER]}" -v p2="${peak[SURFACE]}" \
    'BEGIN { printf "surface / renderer: first frame %.2f, CPU %.2f, peak memory %.2f\n", f2 / f1, c2 / c1, p2 / p1 }'
