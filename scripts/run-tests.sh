#!/usr/bin/env bash
# Installs what is missing, builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test, fuzz-corpus replays included. BUILD_DIR overrides the build folder;
# TSAN=1 builds with ThreadSanitizer instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/check-format.sh"
jobs=$(nproc)
if [[ "${TSAN:-0}" == 1 ]]; then
  build=${BUILD_DIR:-$root/build/tsan}
  sanitizers=(-DENABLE_TSAN=ON)
  export TSAN_OPTIONS="suppressions=$root/tests/tsan.supp ${TSAN_OPTIONS:-}"
else
  build=${BUILD_DIR:-$root/build/test}
  sanitizers=(-DENABLE_SANITIZERS=ON)
fi
# The benchmarks build and run apart (scripts/run-benchmarks.sh).
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTS=ON \
  -DBUILD_BENCHMARKS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "${sanitizers[@]}"
cmake --build "$build" -j "$jobs"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300
