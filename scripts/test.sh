#!/usr/bin/env bash
# Builds with the sanitizers and runs every test, a short soak of autoplay games (with writes
# failing at random) and a few seconds of each fuzz target; then builds the optimised game and
# checks that it runs headless, that every benchmark runs, that it survives being killed while it
# saves, that a replay costs at most twice its recording's size in memory, and that the windowed
# tests pass under Xvfb; then builds the browser game and plays it under node and in
# headless chromium.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
python3 scripts/check_floors.py
# CMAKE_BUILD_PARALLEL_LEVEL bounds the builds and the test runs on a shared machine.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
# The native builds (sanitized, optimised, fuzz) take their unchanged objects from one compiler
# cache outside the clone; paths under the clone are recorded relative to it, so every clone,
# wherever it lies, hits the same entries.
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/powerhoop/ccache}
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}

cmake --preset debug
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"
# Writes fail at random now and then, which must change nothing of the play.
SOAK_FILE_FAULTS=0.02 bash scripts/soak.sh 20 build/debug
bash scripts/fuzz.sh 10

cmake --preset release
cmake --build --preset release -j "$jobs" --target powerhoop test_app test_engine_render test_engine_platform \
    bench_ecs bench_tween bench_physics bench_render bench_ui bench_audio bench_game_frame bench_window_frame \
    killed_saves replay_memory
bash scripts/smoke.sh build/release
build/release/harness/killed_saves build/release/app/powerhoop 50
build/release/harness/replay_memory build/release/app/powerhoop 32
bash scripts/xvfb-tests.sh build/release
bash tests/web/check_web_build.sh
