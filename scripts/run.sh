#!/usr/bin/env bash
# Builds the optimised game and starts it; arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target powerhoop
exec build/release/app/powerhoop "$@"
