#!/usr/bin/env bash
# Installs what is missing, builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test, fuzz-corpus replays included; then the Windows build, cross-compiled and tested
# under Wine (scripts/test-windows.sh, on the data folder of this build). BUILD_DIR overrides the build
# folder; TSAN=1 builds with ThreadSanitizer instead; JOBS caps the parallel jobs (default: every
# core); WINDOWS=0 leaves the Windows part out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/check-format.sh"
jobs=${JOBS:-$(nproc)}
if [[ "${TSAN:-0}" == 1 ]]; then
  build=${BUILD_DIR:-$root/build/tsan}
  sanitizers=(-DENABLE_TSAN=ON)
  export TSAN_OPTIONS="suppressions=$root/tests/tsan.supp ${TSAN_OPTIONS:-}"
else
  build=${BUILD_DIR:-$root/build/test}
  sanitizers=(-DENABLE_SANITIZERS=ON)
fi
build=$(realpath -m "$build")
# The benchmarks build and run apart (scripts/run-benchmarks.sh).
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTS=ON \
  -DBUILD_BENCHMARKS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "${sanitizers[@]}"
cmake --build "$build" -j "$jobs"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300 || status=$?
# The Windows part runs even when a Linux test failed; a failure of either fails the command.
if [[ "${WINDOWS:-1}" != 0 ]]; then
  LINUX_BUILD=$build JOBS=$jobs "$root/scripts/test-windows.sh" || status=1
fi
exit "$status"
