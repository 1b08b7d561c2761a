#!/usr/bin/env bash
# Runs a Windows program under Wine (64-bit) in the Windows build's own prefix (build/windows/wine, made
# on first use), quietly: the tests' emulator (CMAKE_CROSSCOMPILING_EMULATOR) and scripts/test-windows.sh.
#   WINEPREFIX overrides the prefix.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/windows/wine}
export WINEDEBUG=-all
# No dialog asks to install Mono or Gecko.
export WINEDLLOVERRIDES="mscoree,mshtml=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
export WINEARCH=win64
exec /usr/lib/wine/wine64 "$@"
