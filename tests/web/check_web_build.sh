#!/usr/bin/env bash
# The browser build's tests: the serve script and the collection of the game's texts on small
# folders; then builds build/web (scripts/web.sh), checks its fonts cover every text and its
# download stays within 1 MB, runs it headless under node (600 frames exit 0, a bad option
# exits 2), plays the page in Debian's headless chromium (tests/web/check_page.py), and builds
# it again from two clones to compare (tests/web/check_same_build.sh). Skipped, with one line
# saying so, only when emscripten cannot be installed here. Screenshots go to $WEB_SCREENSHOTS
# when set, else a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/web-env.sh

if ! bash scripts/install-deps.sh --web >/dev/null 2>&1 && ! command -v em++ >/dev/null; then
    echo "browser tests: SKIPPED, emscripten cannot be installed on this machine"
    exit 0
fi
start=$SECONDS
# Debian's python, which has the font tools and the websocket client the install script adds.
/usr/bin/python3 -m unittest --quiet tests/web/test_web_serve.py tests/web/test_game_text.py
bash scripts/web.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 tests/web/check_fonts.py build/web .

# What a first visit downloads: every file, as its gzip twin where it has one.
if ! (cd build/web && for file in $(ls | grep -v '\.gz$'); do
        sent=$file
        [ -e "$file.gz" ] && sent=$file.gz
        echo "$file $(stat -c %s "$file") $(stat -c %s "$sent")"
    done) | awk '{ printf "download: %-22s %9d bytes, %8d sent\n", $1, $2, $3; raw += $2; sent += $3 }
                 END { printf "download: all %9d bytes, %d sent\n", raw, sent; exit sent > 1000000 }'; then
    echo "download: more than 1 MB is sent" >&2
    exit 1
fi

# Under node the packed data is read from the current folder.
game() { (cd build/web && web_node powerhoop.js "$@"); }
game --headless --frames 600 --fixed-dt 0.008333 >"$work/node.txt"
if ! grep -q "^summary: " "$work/node.txt"; then
    echo "node: the headless run printed no summary:" >&2
    cat "$work/node.txt" >&2
    exit 1
fi
echo "node: 600 headless frames: ok"
status=0
game --frames 1 --no-such-option 2>"$work/usage.txt" || status=$?
if [ "$status" -ne 2 ]; then
    echo "node: a bad option exited $status, not 2:" >&2
    cat "$work/usage.txt" >&2
    exit 1
fi
echo "node: a bad option exits 2: ok"
# A deleted saved game stays deleted: this seed fills the field after a continue, and the next
# game must start afresh, not resume the full field again.
game --autoplay --headless --frames 12000 --seed 1 --fixed-dt 0.008333 2>"$work/autoplay.txt" \
    >/dev/null
if ! awk '/^DELETE$/ { deleted = 1 }
          /^Starting a new game$/ { deleted = 0 }
          /^Resuming the saved game/ { if (deleted) { print "node: " $0 " after the delete"; bad = 1 }
                                       deleted = 0 }
          END { exit bad }' "$work/autoplay.txt" >&2; then
    exit 1
fi
echo "node: a game after a deleted save starts afresh: ok"

shots=${WEB_SCREENSHOTS:-$work/shots}
mkdir -p "$shots"
/usr/bin/python3 tests/web/check_page.py build/web "$shots"
bash tests/web/check_same_build.sh
echo "browser tests: ok in $((SECONDS - start)) s"
