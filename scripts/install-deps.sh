#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests, the benchmarks, the Debian package and the
# Windows cross build need (only what is missing), and the source entries from which
# scripts/build-windows.sh fetches the libraries it cross-builds.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev libinih-dev libicu-dev libboost-graph-dev
  clang-14 libclang-rt-14-dev clang-format-14
  libssl-dev
  libexpat1-dev libpugixml-dev
  libpng-dev libjpeg62-turbo-dev
  libfreetype-dev fonts-dejavu-core
  libsdl2-dev libx11-dev libxfixes-dev libxdamage-dev libxcursor1 xvfb xauth xdotool jwm
  libopenal-dev libvorbis-dev libogg-dev libopenal1 libasound2-dev
  libfluidsynth-dev musescore-general-soundfont-small libebur128-dev
  libgcc-12-dev libminizip-dev
  libgl-dev libopengl-dev libegl-dev libgl1-mesa-dri
  desktop-file-utils appstream man-db strace
  dpkg-dev file python3
  g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev wine64 nsis zip unzip x11-apps
)
# Source packages for the Windows libraries: this release's, and the next release's for OpenAL Soft
# (this release's source is gone from the archive).
sources=/etc/apt/sources.list.d/settlement-sources.sources
refresh=0
if [[ ! -f $sources ]]; then
  cat >"$sources" <<'END'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm trixie
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
END
  refresh=1
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
export DEBIAN_FRONTEND=noninteractive
if ((${#missing[@]} || refresh)); then
  apt-get update -q
fi
if ((${#missing[@]})); then
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
