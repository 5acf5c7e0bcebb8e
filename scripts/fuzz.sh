#!/usr/bin/env bash
# Builds the libFuzzer targets of the data-file readers with clang (the "fuzz" preset) and runs
# each from its seed corpus under fuzz/corpus, for SECONDS each or for RUNS inputs each. Fails
# on any crash, hang, leak or allocation beyond what a reader needs; the input that did it is
# kept in the work folder it names, to be added to the corpus with the fix.
#
#   scripts/fuzz.sh SECONDS
#   scripts/fuzz.sh --runs RUNS
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
    --runs) limit=("-runs=${2:?usage: scripts/fuzz.sh SECONDS | --runs RUNS}") ;;
    '' | -*) echo "usage: scripts/fuzz.sh SECONDS | --runs RUNS" >&2; exit 2 ;;
    *) limit=("-max_total_time=$1") ;;
esac

cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" > /dev/null

work=$(mktemp -d /tmp/fuzz.XXXXXX)
status=0
for corpus in fuzz/corpus/*/; do
    name=$(basename "$corpus")
    target=build/fuzz/fuzz/${name}_fuzzer
    mkdir -p "$work/$name"
    started=$(date +%s)
    # New inputs go to the work folder; the seed corpus stays as it is.
    if "$target" "${limit[@]}" -dict=fuzz/data_files.dict -timeout=10 -rss_limit_mb=2048 \
        -malloc_limit_mb=256 -print_final_stats=1 -artifact_prefix="$work/$name-" \
        "$work/$name" "$corpus" > "$work/$name.log" 2>&1; then
        done_line=$(grep -E '^#[0-9]+.* cov: ' "$work/$name.log" | tail -n 1)
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name.log")
        rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$work/$name.log")
        cover=$(sed -n 's/.* cov: \([0-9]*\) ft: \([0-9]*\) corp: \([0-9]*\).*/cov \1, features \2, corpus \3/p' \
            <<< "$done_line")
        echo "$name: $runs inputs in $(( $(date +%s) - started )) s, $cover, peak $rss MB, no crash"
    else
        echo "$name: FAILED; the log and the input are in $work" >&2
        grep -E -A 12 '^==[0-9]+==|ERROR: libFuzzer|^SUMMARY' "$work/$name.log" | head -n 40 >&2
        status=1
    fi
done
if (( status == 0 )); then
    rm -rf "$work"
fi
exit $status
