#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks optimised (Release, no sanitizers) and runs them:
#   scripts/run-benchmarks.sh [NAME...] [-- BENCHMARK_OPTIONS...]
# NAMEs pick benchmarks by name (md5 runs bench/md5_bench), all of them without any; the options go
# to each one (e.g. --benchmark_filter=Md5 --benchmark_min_time=2). BUILD_DIR overrides the build
# folder. Sound plays on OpenAL's null output unless ALSOFT_DRIVERS says otherwise.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
names=()
while (($#)) && [[ "$1" != -- ]]; do
  names+=("$1")
  shift
done
(($#)) && shift
"$root/scripts/install-deps.sh"
build=${BUILD_DIR:-$root/build/bench}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTS=OFF -DBUILD_BENCHMARKS=ON
cmake --build "$build" -j "$(nproc)"
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
if ((${#names[@]} == 0)); then
  for program in "$build"/bench/*_bench; do
    names+=("$(basename "$program" _bench)")
  done
fi
for name in "${names[@]}"; do
  program="$build/bench/${name}_bench"
  if [[ ! -x "$program" ]]; then
    echo "run-benchmarks.sh: no benchmark named $name" >&2
    exit 1
  fi
  echo "=== $name"
  "$program" "$@"
done
