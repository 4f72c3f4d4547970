#!/usr/bin/env bash
# Runs the fuzz targets, as many at a time as there are jobs: each target
# for its inputs and at most its seconds (FUZZ_TARGETS in the Makefile),
# with its corpus and seeds; each target's output goes to its own log,
# printed whole when the target fails. Ends non-zero when any target failed.
# Usage: run_fuzz.sh FUZZ-BUILD-DIR DEFAULT-SECONDS JOBS name:seeds:max_len:runs[:seconds] ...
set -u
dir=$1 seconds=$2 jobs=$3
shift 3
mkdir -p "$dir/logs"

run_one() {
    local dir=$1 seconds=$2 item=$3
    IFS=: read -r name seeds maxlen runs limit <<<"$item"
    mkdir -p "$dir/corpus/$seeds"
    "$dir/bin/$name" -runs="$runs" -max_len="$maxlen" -max_total_time="${limit:-$seconds}" \
        -print_final_stats=1 -artifact_prefix="$dir/" "$dir/corpus/$seeds" "$dir/seeds/$seeds" \
        >"$dir/logs/$name.log" 2>&1
    local status=$?
    if [ "$status" -ne 0 ]; then
        echo "FAILED: $name (status $status); its log:"
        cat "$dir/logs/$name.log"
        return 1
    fi
    echo "Fuzzed $name: $(grep -m1 'stat::number_of_executed_units' "$dir/logs/$name.log" | awk '{print $2}') inputs"
}
export -f run_one

printf '%s\n' "$@" | xargs -P "$jobs" -I{} bash -c 'run_one "$0" "$1" "$2"' "$dir" "$seconds" {}
