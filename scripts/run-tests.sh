#!/usr/bin/env bash
# Installs what is missing, builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test, fuzz-corpus replays included; then the Windows build, cross-compiled and tested
# under Wine (scripts/test-windows.sh, on the data folder of this build). BUILD_DIR overrides the build
# folder; TSAN=1 builds with ThreadSanitizer instead; JOBS caps the parallel jobs (default: every
# core); WINDOWS=0 leaves the Windows part out. The Windows libraries build beside the Linux build,
# the Windows build and its tests under Wine (the platform's, then the installer's) beside the Linux
# tests (their logs follow when they end). At the end it prints each phase's wall
# and processor time and the whole command's wall time (also written to <build>/phase-times.txt) and
# the slowest 15 tests.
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
# Timed in a subshell of its own: the shell's `time` counts every child the shell reaps meanwhile, and
# the main shell reaps the phases running beside.
phase() { # name, command...
  (
    TIMEFORMAT="$1|%R|%U|%S"
    shift
    { time "$@" 2>&3 3>&-; } 3>&2 2>>"$phase_times"
  )
}
report() {
  awk -F'|' 'BEGIN {printf "%-20s %8s %8s %8s\n", "phase", "wall s", "user s", "sys s"}
    {printf "%-20s %8.0f %8.0f %8.0f\n", $1, $2, $3, $4; w += $2; u += $3; s += $4}
    END {printf "%-20s %8.0f %8.0f %8.0f\n", "phases summed", w, u, s}' "$phase_times" |
    tee "$build/phase-times.txt"
  awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN {printf "%-20s %8.0f\n", "whole command", b - a}' |
    tee -a "$build/phase-times.txt"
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

# A command in the background, its output into a log: the pid in $background.
in_background() { # log, command...
  local log=$1
  shift
  mkdir -p "$(dirname "$log")"
  "$@" >"$log" 2>&1 &
  background=$!
}
# The Windows build, then its tests under Wine, the installer's in the prefix the platform tests left:
# 2 when the build failed, 1 when a test did.
windows_build_and_tests() {
  phase "Windows build" "$root/scripts/build-windows.sh" || return 2
  local tests_status=0
  WINDOWS_BUILT=1 phase "Wine platform tests" "$root/scripts/test-windows.sh" platform || tests_status=1
  WINDOWS_BUILT=1 phase "Wine installer tests" "$root/scripts/test-windows.sh" installer || tests_status=1
  return "$tests_status"
}
# Waits for a command in the background and prints its log; fails as the command did.
finish_background() { # pid, log
  local phase_status=0
  wait "$1" || phase_status=$?
  cat "$2"
  return "$phase_status"
}

started=$EPOCHREALTIME
phase install install_all
status=0
if [[ $windows != 0 ]]; then
  export JOBS=$jobs LINUX_BUILD=$build
  # The libraries need nothing of the Linux build; much of their time is spent fetching sources.
  in_background "$build/windows-libraries.log" phase "Windows libraries" "$root/scripts/build-windows-deps.sh"
  libraries=$background
fi
if ! phase "Linux build" build_linux; then
  wait
  exit 1
fi
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if [[ $windows != 0 ]]; then
  if finish_background "$libraries" "$build/windows-libraries.log" >/dev/null; then
    # The cross build takes the Linux build's data folder; it and its tests fill the cores the
    # program tests leave while they wait on their windows.
    in_background "$build/windows-build.log" windows_build_and_tests
    windows_build=$background
  else
    echo "run-tests: the Windows libraries failed ($build/windows-libraries.log):" >&2
    tail -40 "$build/windows-libraries.log" >&2
  fi
fi
phase "Linux tests" ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300 || status=$?
# The Windows part runs even when a Linux test failed; a failure of either fails the command.
if [[ $windows != 0 ]]; then
  windows_status=2
  if [[ -n ${windows_build:-} ]]; then
    windows_status=0
    finish_background "$windows_build" "$build/windows-build.log" || windows_status=$?
  fi
  if ((windows_status != 0)); then
    status=1
  fi
fi
report
exit "$status"
