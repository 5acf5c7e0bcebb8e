#!/usr/bin/env bash
# Builds the game for browsers into build/web/: index.html with its manifest, icons and service
# worker, powerhoop.js, powerhoop.wasm and powerhoop.data (the assets and the fonts), each with
# a gzip twin. Installs what it needs first; SDL2 and Bullet for wasm come from the cache
# scripts/web-deps.sh builds once, compiled objects from a ccache beside it. Serve the folder
# with `python3 scripts/web_serve.py` to play at http://localhost:8000.
# Parallel jobs: CMAKE_BUILD_PARALLEL_LEVEL, else every core.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web-env.sh

prefix=$(bash scripts/web-deps.sh)
build=build/web-cmake
# Compiled objects are kept beside the libraries, so a fresh clone compiles only what changed;
# paths under the clone are recorded relative to it, so any clone's folder hits the same entries.
export EM_COMPILER_WRAPPER=ccache
export CCACHE_DIR=${XDG_CACHE_HOME:-$HOME/.cache}/powerhoop-web/ccache
export CCACHE_BASEDIR=$PWD
export CCACHE_MAXSIZE=1G
# The libraries' pkg-config files, which emscripten's pkg-config wrapper looks up here.
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DPROJECT_TESTS=OFF -DPROJECT_BENCHMARKS=OFF -DPROJECT_WEB_OUTPUT="$PWD/build/web" >/dev/null
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target web_page
echo "browser game: build/web (serve it with: python3 scripts/web_serve.py)"
