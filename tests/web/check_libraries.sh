#!/usr/bin/env bash
# Checks the browser build's cached libraries under node: a sphere dropped with the wasm
# Bullet falls and rests as with Debian's native one, and the wasm SDL2 starts its timer and
# events. Builds the cache first if it is missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/web-env.sh

prefix=$(bash scripts/web-deps.sh)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

wasm_flags() { PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig pkg-config --cflags --libs "$@"; }
native_flags() { pkg-config --cflags --libs "$@"; }
compile=(-std=c++20 -O2 -Wall -Wextra -Werror)

# shellcheck disable=SC2046  # the flags are meant to split into words
{
    g++ "${compile[@]}" tests/web/falling_sphere.cpp $(native_flags bullet) -o "$work/sphere"
    em++ "${compile[@]}" tests/web/falling_sphere.cpp $(wasm_flags bullet) -o "$work/sphere.js"
    # USE_SDL=0 keeps emscripten's own JavaScript SDL from standing in for anything missing.
    em++ "${compile[@]}" tests/web/sdl_events.cpp $(wasm_flags sdl2) -sUSE_SDL=0 -o "$work/sdl.js"
}

"$work/sphere" >"$work/native.txt"
web_node "$work/sphere.js" >"$work/wasm.txt"
# Same steps, heights within a millimetre, and the sphere (radius 0.5) resting on the plane.
if ! paste -d ' ' "$work/native.txt" "$work/wasm.txt" | awk '
    function abs(x) { return x < 0 ? -x : x }
    $2 != $6 || abs($4 - $8) > 1e-3 { bad = 1 }
    { last = $8 }
    END { exit bad || NR == 0 || abs(last - 0.5) > 0.01 }'; then
    echo "Bullet: the wasm and native heights differ (step, native, wasm):" >&2
    paste "$work/native.txt" "$work/wasm.txt" | awk '{print $2, $4, $8}' >&2
    exit 1
fi
echo "Bullet: wasm and native agree; resting height $(awk 'END {print $4}' "$work/wasm.txt")" \
    "(native $(awk 'END {print $4}' "$work/native.txt"))"

web_node "$work/sdl.js"
