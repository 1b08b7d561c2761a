#!/usr/bin/env bash
# Measures the test command (scripts/run-tests.sh, what CI runs) as a new contributor or a CI machine
# meets it: a fresh clone of a commit in a scratch folder, pinned to a few cores, and prints each
# phase's wall and processor time (install, Linux build, Linux tests, Windows libraries, Windows
# build, Wine tests), the machine's load meanwhile and the compiler cache's hits.
#   scripts/measure-test-time.sh [commit]     (default HEAD)
#   CACHES   cold (default): no build folder, an empty compiler cache (CCACHE_DIR), an empty
#            Windows library cache (WINDOWS_DEPS_CACHE) and an empty data cache
#            (SETTLEMENT_DATA_CACHE), new folders kept in the scratch folder; warm: the caches of
#            CACHE_FOLDER (a cold measure's caches/ folder, which it names at its end), or without it
#            the machine's own (ccache's folder, ~/.cache/settlement-win64, ~/.cache/settlement-data)
#   CORES    the cores the command is pinned to (taskset -c; default 0,1); JOBS defaults to their count
#   WINDOWS  0 leaves the Windows part out (as in run-tests.sh)
#   SCRATCH  the parent of the scratch folder (default /tmp); KEEP=1 keeps the clone and its build
# A commit whose run-tests.sh does not time its phases is run with this checkout's run-tests.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$root" rev-parse "${1:-HEAD}")
caches=${CACHES:-cold}
cores=${CORES:-0,1}
jobs=${JOBS:-$(taskset -c "$cores" nproc)}
scratch=$(mktemp -d "${SCRATCH:-/tmp}/measure-test-time.XXXXXX")
clone=$scratch/src
log=$scratch/run.log
build=$clone/build/test

git clone -q --no-checkout "$root" "$clone"
# A local main: the format check compares with it.
git -C "$clone" branch -q -f main "$(git -C "$root" rev-parse main)" 2>/dev/null || true
git -C "$clone" checkout -q --detach "$commit"
if ! grep -q phase-times "$clone/scripts/run-tests.sh"; then
  echo "measure: $(git -C "$clone" log -1 --format=%h) times no phases: run with this checkout's run-tests.sh"
  cp "$root/scripts/run-tests.sh" "$clone/scripts/run-tests.sh"
fi

case $caches in
cold)
  export CCACHE_DIR=$scratch/caches/ccache WINDOWS_DEPS_CACHE=$scratch/caches/win64
  export SETTLEMENT_DATA_CACHE=$scratch/caches/data
  mkdir -p "$CCACHE_DIR" "$WINDOWS_DEPS_CACHE" "$SETTLEMENT_DATA_CACHE"
  ;;
warm)
  if [[ -n ${CACHE_FOLDER:-} ]]; then
    export CCACHE_DIR=$CACHE_FOLDER/ccache WINDOWS_DEPS_CACHE=$CACHE_FOLDER/win64
    export SETTLEMENT_DATA_CACHE=$CACHE_FOLDER/data
  fi
  ;;
*)
  echo "measure: CACHES is cold or warm" >&2
  exit 1
  ;;
esac
# Paths below the clone are hashed relative to it: a later clone elsewhere hits the same entries.
export CCACHE_BASEDIR=$clone
# Each compilation of this run with its result, whatever else uses the same cache meanwhile.
export CCACHE_STATSLOG=$scratch/ccache-stats.log

# The load of the whole machine, every 10 s.
(while sleep 10; do cut -d' ' -f1 /proc/loadavg; done) >"$scratch/load.txt" &
sampler=$!
trap 'kill "$sampler" 2>/dev/null || true' EXIT

echo "measure: $(git -C "$clone" log -1 --format='%h %s' | cut -c1-80)"
echo "measure: caches $caches, cores $cores, JOBS=$jobs, WINDOWS=${WINDOWS:-1}, in $scratch"
started=$EPOCHREALTIME
status=0
(cd "$clone" && BUILD_DIR=$build JOBS=$jobs taskset -c "$cores" scripts/run-tests.sh) >"$log" 2>&1 || status=$?
ended=$EPOCHREALTIME
kill "$sampler" 2>/dev/null || true

echo "measure: the command ended with status $status after $(awk -v a="$started" -v b="$ended" 'BEGIN{printf "%.0f", b - a}') s (log: $log)"
if [[ -f $build/phase-times.txt ]]; then
  cat "$build/phase-times.txt"
fi
sed -n '/^The slowest 15 tests/,+15p' "$log"
grep -E '^([0-9]+% tests passed|test-windows:)' "$log" || true
awk -v cores="$(getconf _NPROCESSORS_ONLN)" '{n++; s += $1; if (n == 1 || $1 < lo) lo = $1; if ($1 > hi) hi = $1}
  END {if (n) printf "load (1 min, %d cores): mean %.1f, from %.1f to %.1f over %d samples\n", cores, s / n, lo, hi, n}' \
  "$scratch/load.txt"
# This run's hits and misses (ccache 4.7 crashes on a log that is not there: nothing compiled).
if [[ -f $CCACHE_STATSLOG ]]; then
  ccache --show-log-stats | grep -E '^ *(Hits|Misses):' || true
fi
if [[ $caches == cold ]]; then
  echo "measure: the caches this run filled: CACHES=warm CACHE_FOLDER=$scratch/caches"
fi
if [[ ${KEEP:-0} != 1 ]]; then
  rm -rf "$clone"
fi
exit "$status"
