#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need, skipping those present.
# With --web it also installs the browser build's compiler and test browser, and enables Debian's
# source packages, from which that build compiles its libraries.
set -euo pipefail

packages=(
    build-essential cmake pkg-config git clang-format ccache
    libsdl2-dev libbullet-dev libepoxy-dev libglm-dev nlohmann-json3-dev libstb-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    fonts-dejavu-core
    xvfb xauth libgl1-mesa-dri libglx-mesa0 libegl-mesa0 mesa-utils
)
# The browser build's compiler, the font subsetter and the icon renderer it runs, and the browser
# and DevTools client its tests drive.
web_packages=(emscripten fonttools librsvg2-bin chromium python3-websocket)
source_list=/etc/apt/sources.list.d/debian-src.sources

web=false
case "${1:-}" in
    "") ;;
    --web) web=true ;;
    *)
        echo "usage: $0 [--web]" >&2
        exit 2
        ;;
esac
if $web; then
    packages+=("${web_packages[@]}")
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

# `apt-get source` needs a deb-src entry and its downloaded index.
need_sources=false
if $web && ! apt-cache showsrc libsdl2 bullet >/dev/null 2>&1; then
    need_sources=true
fi

if [ ${#missing[@]} -eq 0 ] && ! $need_sources; then
    exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

if $need_sources && [ ! -e "$source_list" ]; then
    echo "Adding Debian's source packages: $source_list"
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    printf '%s\n' \
        "Types: deb-src" \
        "URIs: http://deb.debian.org/debian" \
        "Suites: $codename $codename-updates" \
        "Components: main" \
        "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" \
        "" \
        "Types: deb-src" \
        "URIs: http://deb.debian.org/debian-security" \
        "Suites: $codename-security" \
        "Components: main" \
        "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
        "${sudo_cmd[@]}" tee "$source_list" >/dev/null
fi

"${sudo_cmd[@]}" apt-get update
if $need_sources && ! apt-cache showsrc libsdl2 bullet >/dev/null 2>&1; then
    echo "Debian's source packages are still unavailable after apt-get update" >&2
    exit 1
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
