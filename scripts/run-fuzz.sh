#!/usr/bin/env bash
# Builds the fuzz targets with libFuzzer (clang-14, AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each for a while:
#   SECONDS_EACH=300 JOBS=4 scripts/run-fuzz.sh [TARGET...]
# TARGETs are names as in fuzz/corpus (utf8 runs utf8_fuzz), every target without any. Each runs
# SECONDS_EACH seconds (300), JOBS of them at once (half the cores), from a scratch copy of its
# committed corpus and its build-time seeds. BUILD_DIR overrides the build folder (build/fuzz),
# BUILD_JOBS the build's parallel jobs (the core count), OUT_DIR the scratch folder (a new one under
# /tmp). OUT_DIR/<target> keeps the target's log, its grown corpus and what stopped it (crashes/).
# The last lines give each target's result; the status is 1 when any target stopped.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${SECONDS_EACH:-300}
jobs=${JOBS:-$(($(nproc) / 2 > 0 ? $(nproc) / 2 : 1))}
build=${BUILD_DIR:-$root/build/fuzz}
out=${OUT_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/fuzz-run.XXXXXX")}

targets=("$@")
if ((${#targets[@]} == 0)); then
  for source in "$root"/fuzz/*_fuzz.cpp; do
    targets+=("$(basename "$source" _fuzz.cpp)")
  done
fi
for name in "${targets[@]}"; do
  if [[ ! -f "$root/fuzz/${name}_fuzz.cpp" ]]; then
    echo "run-fuzz.sh: no fuzz target named $name" >&2
    exit 2
  fi
done

"$root/scripts/install-deps.sh"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DBUILD_LIBFUZZER=ON -DBUILD_TESTS=OFF \
  -DENABLE_SANITIZERS=ON
cmake --build "$build" -j "${BUILD_JOBS:-$(nproc)}" --target "${targets[@]/%/_fuzz}"

export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$(command -v llvm-symbolizer-14 || true)}
# An input that runs a minute counts as a hang (libFuzzer's own limit, 20 minutes, outlasts the run);
# most targets' slowest inputs take under a second on a loaded machine. The memory peaks stay under
# 1 GB, inside libFuzzer's default limit of 2 GB.
options=(-max_total_time="$seconds" -timeout=60 -print_final_stats=1)

declare -A running=() # fuzzer pid -> target
start() {
  local name=$1
  local dir=$out/$name
  rm -rf "$dir"
  mkdir -p "$dir/corpus" "$dir/crashes"
  cp -R "$root/fuzz/corpus/$name/." "$dir/corpus/"
  if [[ -d "$build/fuzz/seeds/$name" ]]; then
    cp -R "$build/fuzz/seeds/$name/." "$dir/corpus/"
  fi
  "$build/fuzz/${name}_fuzz" "${options[@]}" -artifact_prefix="$dir/crashes/" "$dir/corpus" >"$dir/log" 2>&1 &
  running[$!]=$name
}
finish_one() {
  local pid status=0
  wait -n -p pid || status=$?
  echo "$status" >"$out/${running[$pid]}/status"
  unset "running[$pid]"
}
trap 'kill "${!running[@]}" 2>/dev/null; exit 130' INT TERM

echo "Fuzzing ${#targets[@]} target(s) for $seconds s each, $jobs at once, in $out"
for name in "${targets[@]}"; do
  while ((${#running[@]} >= jobs)); do
    finish_one
  done
  start "$name"
done
while ((${#running[@]})); do
  finish_one
done

# What stopped a target: the first line that names the fault (for an exception that escaped, with
# the last error the program logged before it), else libFuzzer's, and the input that did it.
describe_stop() {
  LC_ALL=C awk '
    /^\[game\] ERROR\t/ && !/Game has thrown an error:/ { logged = substr($0, 14) }
    cause == "" && /property broken at|runtime error:|terminate called|Assertion .* failed|SUMMARY: (Address|Leak)Sanitizer/ {
      cause = $0
      if (/terminate called/ && logged != "")
        cause = cause " (last logged error: " logged ")"
    }
    fuzzer == "" && /ERROR: libFuzzer:/ { fuzzer = $0 }
    /Test unit written to/ && !/slow-unit-/ { input = $0; sub(/.*Test unit written to /, "", input) }
    { last = $0 }
    END {
      if (cause == "") cause = fuzzer != "" ? fuzzer : last
      sub(/^[ \t]*/, "", cause)
      printf "%s%s", cause, input != "" ? "; input " input : ""
    }' "$1/log"
}

stopped=0
echo "=== Results (logs in $out/<target>/log)"
for name in "${targets[@]}"; do
  dir=$out/$name
  if [[ "$(cat "$dir/status")" == 0 ]]; then
    printf '%-20s clean, %s\n' "$name" "$(grep -a -m1 -oE '[0-9]+ runs in [0-9]+ second' "$dir/log")s"
  else
    printf '%-20s STOPPED (status %s): %s\n' "$name" "$(cat "$dir/status")" "$(describe_stop "$dir")"
    stopped=1
  fi
done
exit "$stopped"
