#!/usr/bin/env bash
# Builds the Windows build (scripts/build-windows.sh) and tests it under Wine on a virtual X server,
# in a Wine prefix of its own in the build folder (build/windows/wine, made anew each run):
#   1. the platform tests as .exe (ctest through scripts/wine-run.sh);
#   2. play_level.exe replays the automatic player's proofs of three levels to the stored logs;
#   3. the installer installs for all users silently (/S /ALLUSERS), the game started from Program
#      Files reaches its main menu (its window, a screenshot not black, "Engine is created." in its
#      log), and the uninstaller removes it silently, leaving no file there and the saves in place;
#   4. the per-user install (/S) goes without Program Files and is removed the same way.
# Screenshots go to build/windows/screenshots/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build/windows
"$root/scripts/build-windows.sh"

if [[ -z ${DISPLAY:-} ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --tested-build "$@"
fi
[[ ${1:-} == --tested-build ]] && shift

export WINEPREFIX=$out/wine
# Wine names the user folder after the login name, which $USER may not hold (a bare container).
user=${USER:-$(id -un)}
# No sound device here: OpenAL plays to its null output.
export ALSOFT_DRIVERS=null
rm -rf "$WINEPREFIX"
wine=$root/scripts/wine-run.sh
drive_c=$WINEPREFIX/drive_c
version=$(sed -n 's/^project(settlement VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
# A machine where Wine cannot run fails here, loudly.
if ! "$wine" wineboot --init >"$out/wineboot.log" 2>&1 || ! /usr/lib/wine/wineserver -w ||
  [[ ! -f $WINEPREFIX/system.reg ]]; then
  echo "test-windows: FAILED: Wine cannot make its prefix here ($out/wineboot.log):" >&2
  tail -20 "$out/wineboot.log" >&2
  exit 1
fi
failures=0
fail() {
  echo "test-windows: FAILED: $*" >&2
  failures=$((failures + 1))
}

echo "== the platform tests"
ctest --test-dir "$out/build" --output-on-failure --timeout 300 || fail "the platform tests"

echo "== proofs replayed by play_level.exe"
proofs=$root/tests/fixtures/play/proofs
data="Z:$out/build/app/assets"
for level in normal_01 normal_05 extra_01; do
  campaign=${level%_*}
  number=$((10#${level##*_}))
  if ! "$wine" "$out/build/tools/play_level/play_level.exe" "$data" "$campaign" "$number" "Z:$proofs/$level.script" \
    2>"$out/$level.err" | tr -d '\r' >"$out/$level.log"; then
    fail "play_level.exe $level ended with an error: $(tail -5 "$out/$level.err")"
  elif ! diff -q "$proofs/$level.log" "$out/$level.log" >/dev/null; then
    fail "play_level.exe $level: the log differs from Linux's ($out/$level.log)"
  else
    echo "$level: $(grep '^result' "$out/$level.log"), as on Linux"
  fi
done

user_folder=$drive_c/users/$user/AppData/Roaming/Emberleaf/Settlement
shots=$out/screenshots
mkdir -p "$shots"

# Starts the installed game, waits for its main menu and closes it.
play_installed() { # folder (Windows path), name of the screenshot
  rm -f "$user_folder/game.log"
  "$wine" "$1\\settlement.exe" >/dev/null 2>&1 &
  local started=0 window=""
  for _ in $(seq 1 120); do
    sleep 1
    if grep -q "Engine is created." "$user_folder/game.log" 2>/dev/null &&
      window=$(xdotool search --onlyvisible --name "." 2>/dev/null | head -1) && [[ -n $window ]]; then
      started=1
      break
    fi
  done
  if ((started)); then
    sleep 8
    xwd -root -silent >"$shots/$2.xwd"
    local lit
    lit=$(python3 "$root/scripts/xwd-check.py" "$shots/$2.xwd" "$shots/$2.png")
    rm -f "$shots/$2.xwd"
    ((lit > 10000)) || fail "$2: the screenshot is black ($lit pixels lit)"
    echo "$2: window $window, $lit pixels lit, $shots/$2.png"
  else
    fail "$2: the game did not reach its main menu"
  fi
  /usr/lib/wine/wineserver -k || true
  wait || true
}

# Waits (up to a minute) for the uninstaller, which runs from a copy of itself, to remove the folder.
uninstall() { # folder (Unix path), folder (Windows path)
  "$wine" "$2\\uninstall.exe" /S
  for _ in $(seq 1 60); do
    [[ -e $1 ]] || return 0
    sleep 1
  done
  fail "the uninstaller left $(find "$1" | head -5)"
}

echo "== the installer for all users"
setup="Z:$out/settlement-$version-setup.exe"
"$wine" "$setup" /S /ALLUSERS
/usr/lib/wine/wineserver -w
program_files="$drive_c/Program Files/Settlement"
[[ -f $program_files/settlement.exe && -d $program_files/assets ]] || fail "nothing installed in Program Files"
[[ -f "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Settlement/Settlement.lnk" ]] ||
  fail "no Start-menu entry for all users"
play_installed 'C:\Program Files\Settlement' installed-all-users
[[ -d $user_folder ]] || fail "the game left no user folder"
uninstall "$program_files" 'C:\Program Files\Settlement'
[[ -d $user_folder ]] || fail "the uninstaller removed the player's saves"

echo "== the installer for this user"
"$wine" "$setup" /S
/usr/lib/wine/wineserver -w
own_programs="$drive_c/users/$user/AppData/Local/Programs/Settlement"
[[ -f $own_programs/settlement.exe ]] || fail "nothing installed in this user's programs"
[[ ! -e $program_files ]] || fail "the per-user install wrote to Program Files"
uninstall "$own_programs" "C:\\users\\$user\\AppData\\Local\\Programs\\Settlement"
/usr/lib/wine/wineserver -k || true

if ((failures)); then
  echo "test-windows: $failures failed" >&2
  exit 1
fi
echo "test-windows: all passed"
