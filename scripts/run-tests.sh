#!/usr/bin/env bash
# Installs what is missing, builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test, fuzz-corpus replays included; then the Windows build, cross-compiled and tested
# under Wine (scripts/test-windows.sh, on the data folder of this build). BUILD_DIR overrides the build
# folder; TSAN=1 builds with ThreadSanitizer instead; JOBS caps the parallel jobs (default: every
# core); WINDOWS=0 leaves the Windows part out. At the end it prints each phase's wall and processor
# time (also written to <build>/phase-times.txt) and the slowest 15 tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
windows=${WINDOWS:-1}
if [[ "${TSAN:-0}" == 1 ]]; then
  build=${BUILD_DIR:-$root/build/tsan}
  sanitizers=(-DENABLE_TSAN=ON)
  export TSAN_OPTIONS="suppressions=$root/tests/tsan.supp ${TSAN_OPTIONS:-}"
else
  build=${BUILD_DIR:-$root/build/test}
  sanitizers=(-DENABLE_SANITIZERS=ON)
fi
build=$(realpath -m "$build")

# Each phase's wall time and the processor time (user, system) of the processes it waited for, as the
# shell's `time` reports them into a file (name|wall|user|system a line); the command's own error
# output stays. A function called before `||` runs with `set -e` off: the phases' steps chain with &&.
phase_times=$(mktemp)
trap 'rm -f "$phase_times"' EXIT
phase() { # name, command...
  local TIMEFORMAT="$1|%R|%U|%S"
  shift
  { time "$@" 2>&3 3>&-; } 3>&2 2>>"$phase_times"
}
report() {
  awk -F'|' 'BEGIN {printf "%-18s %8s %8s %8s\n", "phase", "wall s", "user s", "sys s"}
    {printf "%-18s %8.0f %8.0f %8.0f\n", $1, $2, $3, $4; w += $2; u += $3; s += $4}
    END {printf "%-18s %8.0f %8.0f %8.0f\n", "total", w, u, s}' "$phase_times" | tee "$build/phase-times.txt"
  # CTest's own record of this run: each test's time, the slowest first.
  local log=$build/Testing/Temporary/LastTest.log
  if [[ -f $log ]]; then
    echo "The slowest 15 tests (s):"
    awk '/^[0-9]+\/[0-9]+ Testing: /{sub(/^[0-9]+\/[0-9]+ Testing: /, ""); name = $0}
      /^Test time = /{printf "%8.1f  %s\n", $4, name}' "$log" | sort -rn | awk 'NR <= 15'
  fi
}

install_all() {
  "$root/scripts/install-deps.sh" && { [[ $windows == 0 ]] || "$root/scripts/install-windows-deps.sh"; } &&
    "$root/scripts/check-format.sh"
}
build_linux() {
  # The benchmarks build and run apart (scripts/run-benchmarks.sh).
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTS=ON \
    -DBUILD_BENCHMARKS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "${sanitizers[@]}" &&
    cmake --build "$build" -j "$jobs"
}

phase install install_all
phase "Linux build" build_linux
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
phase "Linux tests" ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300 || status=$?
# The Windows part runs even when a Linux test failed; a failure of either fails the command.
if [[ $windows != 0 ]]; then
  export JOBS=$jobs LINUX_BUILD=$build
  if phase "Windows libraries" "$root/scripts/build-windows-deps.sh" >/dev/null &&
    phase "Windows build" "$root/scripts/build-windows.sh"; then
    WINDOWS_BUILT=1 phase "Wine tests" "$root/scripts/test-windows.sh" || status=1
  else
    status=1
  fi
fi
report
exit "$status"
