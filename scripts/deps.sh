#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run. Quick when they are there.
set -euo pipefail
packages=(cmake g++ clang libclang-rt-14-dev make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev nlohmann-json3-dev libgtest-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libegl-mesa0 fonts-dejavu-core fonts-comic-neue python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
