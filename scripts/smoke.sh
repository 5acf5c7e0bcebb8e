#!/usr/bin/env bash
# Runs the built game headless, lets the autoplay player finish two games without an error
# line, and runs every benchmark briefly: all must exit cleanly.
set -euo pipefail
build_dir=${1:-build/release}
data_dir=$(mktemp -d)
trap 'rm -rf "$data_dir"' EXIT
# SDL complains on stderr when the session has no runtime folder (as in CI containers); a
# private one keeps that harmless note out of the output.
if [ ! -d "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$data_dir/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

"$build_dir/app/powerhoop" --headless --frames 600 --fixed-dt 0.008333 --data-dir "$data_dir"
echo "headless run of 600 frames: ok"

summary=$("$build_dir/app/powerhoop" --autoplay --headless --games 2 --seed 1 --fixed-dt 0.008333 \
    --data-dir "$data_dir/autoplay" 2>"$data_dir/autoplay.err" | tail -n 1)
if grep -q "^error:" "$data_dir/autoplay.err"; then
    cat "$data_dir/autoplay.err" >&2
    exit 1
fi
echo "two autoplay games: $summary"

for bench in "$build_dir"/bench/bench_*; do
    [ -x "$bench" ] || continue
    "$bench" --benchmark_min_time=0.01 > "$data_dir/bench.txt"
    echo "$(basename "$bench"): ok"
done
