#!/usr/bin/env bash
# Installs what is missing, builds the program and runs it on the data folder the build assembles
# beside it (build/release/app/assets). Arguments pass to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build=${BUILD_DIR:-$root/build/release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTS=OFF
cmake --build "$build" -j "$(nproc)"
exec "$build/app/settlement" "$@"
