# shellcheck shell=bash
# Sourced by the browser build's scripts: what Debian's emscripten needs around it.
# Its tools find Python and the JavaScript modules they load (acorn) through these.
export EMSDK_PYTHON=/usr/bin/python3
export NODE_PATH=/usr/share/nodejs

# Runs emscripten output under node. Node's own fetch() makes that output try to fetch its
# .wasm by URL, which fails for a file path; without it the output reads the file instead.
web_node() {
    node --no-experimental-fetch "$@"
}
