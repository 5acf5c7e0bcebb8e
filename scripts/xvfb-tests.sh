#!/usr/bin/env bash
# Runs the tests that need a real window and GL context under a virtual X server (Mesa's
# software rasteriser). CTest runs the same programs with a dummy video driver, where they skip.
set -euo pipefail
build_dir=${1:-build/release}
# A session without a runtime folder makes SDL print a harmless complaint; give it a private one.
if [ ! -d "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

run_in_xvfb() {
    xvfb-run -a -s "-screen 0 1280x1024x24" env -u SDL_VIDEODRIVER "$@"
}

run_in_xvfb "$build_dir/tests/test_engine_platform" --gtest_brief=1
run_in_xvfb "$build_dir/tests/test_engine_render" --gtest_brief=1
# The bad-data tables need no window and have run under CTest already.
run_in_xvfb "$build_dir/tests/test_app" --gtest_brief=1 --gtest_filter=-BadDataTest.*
echo "windowed tests under Xvfb: ok"
