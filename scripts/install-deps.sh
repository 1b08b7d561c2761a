#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests, the benchmarks and the Debian package need
# (only what is missing), and the packages named as arguments.
set -euo pipefail
packages=(
  cmake ninja-build g++ lld pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev libinih-dev libicu-dev libboost-graph-dev
  clang-14 libclang-rt-14-dev clang-format-14
  libssl-dev
  libexpat1-dev libpugixml-dev
  libpng-dev libjpeg62-turbo-dev
  libfreetype-dev fonts-dejavu-core
  libsdl2-dev libx11-dev libxext-dev libxfixes-dev libxdamage-dev libxcursor1 xvfb xauth xdotool jwm x11-xkb-utils xkb-data
  libopenal-dev libvorbis-dev libogg-dev libopenal1 libasound2-dev
  libfluidsynth-dev musescore-general-soundfont-small libebur128-dev
  libgcc-12-dev libminizip-dev
  libgl-dev libopengl-dev libegl-dev libgl1-mesa-dri
  desktop-file-utils appstream man-db strace
  dpkg-dev file python3
  espeak-ng
  "$@"
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  # Another apt or dpkg at work (an unattended upgrade, a second build) is waited for, up to 15 min.
  apt-get -o DPkg::Lock::Timeout=900 update -q
  apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
fi
