#!/usr/bin/env bash
# Runs the built game headless and every benchmark briefly: both must exit cleanly.
set -euo pipefail
build_dir=${1:-build/release}
data_dir=$(mktemp -d)
trap 'rm -rf "$data_dir"' EXIT

"$build_dir/app/powerhoop" --headless --frames 600 --fixed-dt 0.008333 --data-dir "$data_dir"
echo "headless run of 600 frames: ok"

for bench in "$build_dir"/bench/bench_*; do
    [ -x "$bench" ] || continue
    "$bench" --benchmark_min_time=0.01 > "$data_dir/bench.txt"
    echo "$(basename "$bench"): ok"
done
