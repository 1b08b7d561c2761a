#!/usr/bin/env bash
# The busy level's frame through both render devices of the Windows build under Wine, side by side:
# busy_level_bench (a benchmark build, scripts/run-benchmarks.sh) records the frame's sprites, then
# busy_frame_devices.exe (the Windows build, scripts/build-windows.sh) draws them through Direct3D 9
# and OpenGL 3.3 on a virtual X server, in the Windows build's Wine prefix, and prints each device's
# frame-time median and 95th percentile.
#   BENCH_BUILD  the benchmark build (default build/bench)
#   FRAMES       measured frames a device (default 300)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bench_build=${BENCH_BUILD:-$root/build/bench}
program=$root/build/windows/build/tests/windows/busy_frame_devices.exe
frame=$root/build/windows/busy-frame.bin
[[ -x $bench_build/bench/busy_level_bench ]] || { echo "busy-frame-devices: no $bench_build/bench/busy_level_bench" >&2; exit 1; }
[[ -f $program ]] || { echo "busy-frame-devices: no $program (scripts/build-windows.sh)" >&2; exit 1; }
if ! BUSY_FRAME_FILE=$frame "$bench_build/bench/busy_level_bench" --benchmark_filter='^BM_BusyFrameThroughGl/' \
  >"$frame.log" 2>&1; then
  cat "$frame.log" >&2
  exit 1
fi
# The renderer's log lines go to stderr.
exec xvfb-run -a -s "-screen 0 1280x1024x24" env ALSOFT_DRIVERS=null "$root/scripts/wine-run.sh" "$program" \
  "Z:$frame" "${FRAMES:-300}" 2>/dev/null
