#!/usr/bin/env bash
# Installs what is missing, builds the game (Release, with Debian's hardening flags) in build/package
# and makes its Debian package there with CPack: build/package/settlement_<version>_<arch>.deb.
# BUILD_DIR overrides the build folder, JOBS the number of parallel build jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build=${BUILD_DIR:-$root/build/package}
# Every hardening flag Debian has (bind now among them).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTS=OFF \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build "$build" -j "${JOBS:-$(nproc)}"
cd "$build"
cpack -G DEB
ls "$build"/settlement_*.deb
