#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need, skipping those present.
set -euo pipefail

packages=(
    build-essential cmake pkg-config git clang-format
    libsdl2-dev libbullet-dev libepoxy-dev libglm-dev nlohmann-json3-dev libstb-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core
    xvfb xauth libgl1-mesa-dri libglx-mesa0 libegl-mesa0 mesa-utils
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
