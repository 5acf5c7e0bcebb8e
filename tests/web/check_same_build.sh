#!/usr/bin/env bash
# Two clones of the committed sources, in folders of different names and depths, build the same
# browser game byte for byte: the first with the shared object cache, the second with none, so
# equal files show that nothing compiled depends on where it was compiled. No file names a
# clone's folder, the home folder or the library cache.
set -euo pipefail
cd "$(dirname "$0")/../.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
first=$work/first
second=$work/a/deeper/second-clone
git clone --quiet --no-hardlinks . "$first"
git clone --quiet --no-hardlinks . "$second"
# A clone has what is committed only.
if ! git diff --quiet HEAD -- app engine game assets cmake CMakeLists.txt scripts; then
    echo "same build: uncommitted changes are not in the clones; comparing the commit $(git rev-parse --short HEAD)"
fi

(cd "$first" && bash scripts/web.sh >"$work/first.log" 2>&1) || { cat "$work/first.log" >&2; exit 1; }
(cd "$second" && CCACHE_DISABLE=1 bash scripts/web.sh >"$work/second.log" 2>&1) ||
    { cat "$work/second.log" >&2; exit 1; }

status=0
for file in "$first"/build/web/*; do
    name=$(basename "$file")
    if ! cmp -s "$file" "$second/build/web/$name"; then
        echo "same build: $name differs between two clones" >&2
        status=1
    fi
done
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/powerhoop-web
for path in "$first" "$second" "$HOME" "$cache_root" "$(cd "$work" && pwd -P)"; do
    if [ "$path" = / ]; then
        continue
    fi
    if named=$(grep -rlF -- "$path" "$first/build/web" "$second/build/web"); then
        echo "same build: these files name $path:" $named >&2
        status=1
    fi
done
if [ "$status" -eq 0 ]; then
    echo "same build: two clones build the same $(ls "$first/build/web" | wc -l) files, naming no folder of this machine"
fi
exit "$status"
