#!/usr/bin/env bash
# Plays GAMES autoplay games headless on the sanitized build, with aim noise so that misses,
# merges, continues and full fields all happen, and the player pauses and resumes every 40
# throws. Each game process runs with --self-check, which checks every save and load and
# reports the pools, scene objects and memory after every game. Fails on any error or
# sanitizer line, on a game that never ends, and on growth from game 10 to the last game.
#
#   scripts/soak.sh GAMES [BUILD_DIR]
#
# SOAK_JOBS processes share the games evenly (default: one per 100 games, at least two and one
# per field shape, else at most the cores), each with its own seed, the next aim noise of
# SOAK_NOISES (degrees) and the next field shape of SOAK_FIELDS (stacks x baskets per stack);
# the first plays at least 11 games, so the growth after game 10 is always watched. With
# SOAK_FILE_FAULTS=CHANCE every step of every write of the settings, the saved game and the
# analytics fails with that chance (each process with its own seed), and the checks are the
# same: no game may be lost to the disk.
set -euo pipefail
cd "$(dirname "$0")/.."

games=${1:?usage: scripts/soak.sh GAMES [BUILD_DIR]}
build_dir=${2:-build/debug}
binary="$build_dir/app/powerhoop"
[ -x "$binary" ] || { echo "soak: no game binary at $binary" >&2; exit 2; }
# The narrow noises give merges and full fields, the wide ones end games by misses soon; the
# first, narrowest, plays the shipped field, whose full fields the checks below wait for.
read -r -a noises <<< "${SOAK_NOISES:-2 4 8 3 12 20 6}"
# The shipped field first, then wider and taller ones, whose outer or upper baskets no throw
# reaches.
read -r -a fields <<< "${SOAK_FIELDS:-3x4 6x4 9x4 3x10}"
for field in "${fields[@]}"; do
    [[ $field =~ ^[0-9]+x[0-9]+$ ]] || { echo "soak: a field shape is STACKSxBASKETS, not '$field'" >&2; exit 2; }
done
default_jobs=$(( games > 200 ? (games + 99) / 100 : 2 ))
(( default_jobs <= $(nproc) )) || default_jobs=$(nproc)
(( default_jobs >= ${#fields[@]} )) || default_jobs=${#fields[@]}
(( default_jobs <= games )) || default_jobs=$games
jobs=${SOAK_JOBS:-$default_jobs}
(( jobs >= 1 && jobs <= games )) || { echo "soak: SOAK_JOBS must be from 1 to $games" >&2; exit 2; }
# Far beyond the slowest sanitized game.
seconds_per_game=300
# Resident memory may wobble this much between two finished games without a leak.
memory_slack_kib=${SOAK_MEMORY_SLACK_KIB:-16384}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A small quarantine keeps the sanitizer's own memory steady, so a leak shows.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:detect_leaks=1}
export SDL_AUDIODRIVER=dummy

first=$(( (games + jobs - 1) / jobs ))
(( first >= 11 || first >= games )) || first=$(( games < 11 ? games : 11 ))
others=$(( jobs - 1 ))
(( others <= games - first )) || others=$(( games - first ))
jobs=$(( others + 1 ))
shares=("$first")
for ((job = 1; job < jobs; job++)); do
    shares+=($(( (games - first) / others + (job <= (games - first) % others ? 1 : 0) )))
done

# The game reads its tuning beside an installed program, so each process runs a link to the
# binary in a folder laid out as an install, with the field shape set in its own tuning file.
installed() {  # folder, field shape; prints the program to run
    local prefix=$1 stacks=${2%x*} baskets=${2#*x}
    local tuning="$prefix/share/powerhoop/assets/game_static_data.json"
    mkdir -p "$prefix/bin" "$prefix/share/powerhoop"
    ln "$binary" "$prefix/bin/powerhoop" 2>/dev/null || cp "$binary" "$prefix/bin/powerhoop"
    cp -r assets "$prefix/share/powerhoop/assets"
    sed -i -E "s/(\"StacksCount\": *)[0-9]+/\1$stacks/; s/(\"MaxBasketCountInStack\": *)[0-9]+/\1$baskets/" "$tuning"
    grep -q "\"StacksCount\": *$stacks\b" "$tuning" && grep -q "\"MaxBasketCountInStack\": *$baskets\b" "$tuning" ||
        { echo "soak: could not set the field shape $2 in $tuning" >&2; exit 2; }
    echo "$prefix/bin/powerhoop"
}

started=$(date +%s)
pids=()
for ((job = 0; job < jobs; job++)); do
    share=${shares[job]}
    noise=${noises[job % ${#noises[@]}]}
    field=${fields[job % ${#fields[@]}]}
    mkdir -p "$work/$job"
    echo "$share $noise $field" > "$work/$job/plan"
    program=$(installed "$work/$job/install" "$field")
    if [ -n "${SOAK_FILE_FAULTS:-}" ]; then
        export POWERHOOP_FILE_FAULTS="$SOAK_FILE_FAULTS:$(( job + 1 ))"
    fi
    timeout $(( share * seconds_per_game + 120 )) "$program" --autoplay --autoplay-noise "$noise" \
        --headless --games "$share" --seed $(( job + 1 )) --fixed-dt 0.008333 --self-check \
        --data-dir "$work/$job/data" > "$work/$job/out" 2> "$work/$job/err" &
    pids+=($!)
done

failed=0
fail() {
    echo "soak: $*" >&2
    failed=1
}

field() {  # the number after "$2 " in line $1
    sed -n "s/.*[:,] $2 \([0-9]*\).*/\1/p" <<< "$1"
}

totals=(0 0 0 0 0 0)
failed_writes=0
names=(throws goals misses merges "full fields" continues)
for ((job = 0; job < jobs; job++)); do
    read -r share noise field < "$work/$job/plan"
    status=0
    wait "${pids[job]}" || status=$?
    dir="$work/$job"
    if (( status == 124 )); then
        fail "process $job (noise $noise, field $field) did not finish its $share games in time"
    elif (( status != 0 )); then
        fail "process $job (noise $noise, field $field) exited with $status"
    fi
    if grep -E -m 5 '^error:|runtime error|Sanitizer|^SUMMARY:|^==[0-9]+==' "$dir/err" >&2; then
        fail "process $job (noise $noise, field $field) logged the errors above"
    fi
    summary=$(grep '^summary:' "$dir/out" || true)
    reported=$(grep -c '^self-check: game ' "$dir/out" || true)
    if [ "$(field "$summary" "games finished")" != "$share" ] || (( reported != share )); then
        fail "process $job (noise $noise, field $field) ended $reported of its $share games: ${summary:-no summary}"
    fi
    for i in "${!names[@]}"; do
        totals[i]=$(( totals[i] + $(field "$summary" "${names[i]}") ))
    done
    echo "process $job, noise $noise, field $field: $summary"
    last=$(grep '^self-check: game ' "$dir/out" | tail -n 1 || true)
    written=$(field "$last" "writes failed")
    failed_writes=$(( failed_writes + ${written:-0} ))
    if (( share > 10 )); then
        tenth=$(grep '^self-check: game 10:' "$dir/out")
        echo "  at game 10: ${tenth#*: game 10: }"
        echo "  at the end: ${last#*: game * }"
        for counter in "pool-made balls" "pool-made baskets"; do
            # A pool makes what play needs at once the first time play needs it, which with a
            # wide aim can come late in a long run; a leak makes one for every throw.
            if (( $(field "$last" "$counter") > $(field "$tenth" "$counter") + 2 )); then
                fail "process $job: the pools grew after game 10 ($counter)"
            fi
        done
        for counter in "scene objects" routines tweens; do
            # What is in flight when a game ends varies a little from game to game.
            if (( $(field "$last" "$counter") > $(field "$tenth" "$counter") + 20 )); then
                fail "process $job: $counter grew from game 10 to the end"
            fi
        done
        if (( $(field "$last" resident) > $(field "$tenth" resident) + memory_slack_kib )); then
            fail "process $job: resident memory grew from game 10 to the end"
        fi
    elif [ -n "$last" ]; then
        echo "  at the end: ${last#*: game * }"
    fi
done

line="soak: $games games in $(( $(date +%s) - started )) s over $jobs processes"
if [ -n "${SOAK_FILE_FAULTS:-}" ]; then
    line+=" with writes failing at random (chance $SOAK_FILE_FAULTS a step, $failed_writes failed)"
fi
for i in "${!names[@]}"; do
    line+=", ${names[i]} ${totals[i]}"
done
echo "$line"
for i in 2 3 5; do
    (( totals[i] > 0 )) || fail "no ${names[i]} happened in $games games"
done
(( games < 10 || totals[4] > 0 )) || fail "no full field happened in $games games"
[ -z "${SOAK_FILE_FAULTS:-}" ] || (( failed_writes > 0 )) || fail "no write failed in $games games"
exit $failed
