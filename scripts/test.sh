#!/usr/bin/env bash
# Builds with the sanitizers and runs every test; then checks the optimised game and benchmarks run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)

cmake --preset debug
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"

cmake --preset release
cmake --build --preset release -j "$jobs"
bash scripts/smoke.sh build/release
