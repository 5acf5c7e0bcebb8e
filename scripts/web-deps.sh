#!/usr/bin/env bash
# Builds SDL2 and Bullet for the browser (WebAssembly) from Debian's own source packages into
# a cache outside the clone, once per versions and flags, and prints the folder they are
# installed in (include/, lib/, lib/pkgconfig/, lib/cmake/). Progress goes to stderr.
# Parallel jobs: CMAKE_BUILD_PARALLEL_LEVEL, else every core.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web-env.sh

bash scripts/install-deps.sh --web >&2

# No threads: a threaded build needs cross-origin isolation in the browser.
sdl_flags=(
    -DCMAKE_BUILD_TYPE=Release -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF
    -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_CCACHE=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
    -DSDL_VIDEO=ON -DSDL_OPENGLES=ON -DSDL_EVENTS=ON -DSDL_AUDIO=ON -DSDL_TIMERS=ON
)
bullet_flags=(
    -DCMAKE_BUILD_TYPE=Release -DUSE_DOUBLE_PRECISION=OFF -DBUILD_SHARED_LIBS=OFF
    -DBULLET2_MULTITHREADING=OFF -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_PYBULLET=OFF
    -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DUSE_GLUT=OFF -DINSTALL_LIBS=ON
)

# The same source versions as the native libraries, so both builds run the same code.
source_of() { dpkg-query -W -f='${source:Package}=${source:Version}' "$1"; }
sdl_source=$(source_of libsdl2-dev)
bullet_source=$(source_of libbullet-dev)
flags_hash=$(printf '%s\n' "${sdl_flags[@]}" "${bullet_flags[@]}" | sha256sum | cut -c1-12)
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten)
key="sdl2-${sdl_source#*=}_bullet-${bullet_source#*=}_emscripten-${emscripten_version}_$flags_hash"
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/powerhoop-web
prefix=$cache_root/$key
log=$cache_root/build.log

# Runs one build step with its output in the log, which is shown when the step fails.
step() {
    if ! "$@" >>"$log" 2>&1; then
        echo "web libraries: '$*' failed; the end of $log:" >&2
        tail -n 40 "$log" >&2
        exit 1
    fi
}

# Configures, builds and stages one library; the prefix it records is the final one.
build_library() {
    local source_dir=$1
    shift
    step emcmake cmake -S "$source_dir" -B "$source_dir/wasm" -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
    step cmake --build "$source_dir/wasm" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
    DESTDIR=$work/stage step cmake --install "$source_dir/wasm"
}

# The cache appears whole or not at all: staged in a scratch folder, then renamed.
build_cache() {
    local start=$SECONDS
    work=$(mktemp -d "$cache_root/build.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    : >"$log"
    echo "web libraries: building $sdl_source and $bullet_source for wasm, once (minutes)" >&2
    (cd "$work" && step apt-get source "$sdl_source" "$bullet_source")
    build_library "$work/libsdl2-"*/ "${sdl_flags[@]}"
    build_library "$work/bullet-"*/ "${bullet_flags[@]}"
    mv "$work/stage$prefix" "$prefix"
    echo "web libraries: built in $((SECONDS - start)) s into $prefix" >&2
}

if [ ! -d "$prefix" ]; then
    mkdir -p "$cache_root"
    exec 9>"$cache_root/lock"
    flock 9
    if [ ! -d "$prefix" ]; then
        build_cache
    fi
fi
echo "$prefix"
