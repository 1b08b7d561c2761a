#!/usr/bin/env bash
# Builds the Windows build (scripts/build-windows.sh) and tests it under Wine on a virtual X server,
# in a Wine prefix of its own in the build folder (build/windows/wine, made anew each run):
#   1. the platform tests as .exe (ctest through scripts/wine-run.sh), among them the store killed at
#      every moment of a save and of the next start's save, and the statistics report's folders;
#   2. play_level.exe replays the automatic player's proofs of three levels to the stored logs;
#   3. the installer installs for this user silently (/S), without Program Files; the game started from
#      the installed folder reaches its main menu (its window, a screenshot not black, "Engine is
#      created." in its log); the uninstaller removes it silently, leaving no file there, no Start-menu
#      entry, and the player's folder as it was;
#   4. the same for all users (/S /ALLUSERS) under Program Files, the game's folder read-only while the
#      game runs (bound read-only onto itself: needs the right to mount): it writes nothing there;
#   5. while the installed game runs, neither the installer nor the uninstaller (silent) changes a file;
#      then the session's end (wineboot --end-session) closes the game through its own shut-down;
#   6. the installer's pages clicked through (Return on each), the game started by its last page, the
#      desktop shortcut and the Apps & features entry; the uninstaller's pages, which keep the saves.
# The first start's hardware check names the video controller WMI reports. Screenshots (the pages
# too) go to build/windows/screenshots/. WINDOWS_BUILT=1: the build is there already (the test command
# builds it first). `test-windows.sh platform` runs 1 and 2 alone, in a new prefix; `test-windows.sh
# installer` runs 3 to 6 alone, in the prefix the platform part left (a new one if there is none): the
# test command runs the platform part beside the Linux tests and the rest after them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build/windows
# --tested-build: started again under the virtual X server, the build made.
if [[ ${1:-} == --tested-build ]]; then
  shift
elif [[ ${WINDOWS_BUILT:-0} != 1 ]]; then
  "$root/scripts/build-windows.sh"
fi

part=${1:-all}
case $part in
all | platform | installer) ;;
*)
  echo "usage: test-windows.sh [all | platform | installer]" >&2
  exit 2
  ;;
esac

# -noreset: the server takes connections while Wine's processes come and go (tests/app/under-xvfb.sh).
if [[ -z ${DISPLAY:-} ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" --tested-build "$@"
fi

export WINEPREFIX=$out/wine
# Wine names the user folder after the login name, which $USER may not hold (a bare container).
user=${USER:-$(id -un)}
# No sound device here: OpenAL plays to its null output.
export ALSOFT_DRIVERS=null
wine=$root/scripts/wine-run.sh
drive_c=$WINEPREFIX/drive_c
version=$(sed -n 's/^project(settlement VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
if [[ $part != installer || ! -f $WINEPREFIX/system.reg ]]; then
  rm -rf "$WINEPREFIX"
  # A machine where Wine cannot run fails here, loudly.
  if ! "$wine" wineboot --init >"$out/wineboot.log" 2>&1 || ! /usr/lib/wine/wineserver -w ||
    [[ ! -f $WINEPREFIX/system.reg ]]; then
    echo "test-windows: FAILED: Wine cannot make its prefix here ($out/wineboot.log):" >&2
    tail -20 "$out/wineboot.log" >&2
    exit 1
  fi
fi
failures=0
fail() {
  echo "test-windows: FAILED: $*" >&2
  failures=$((failures + 1))
}
# Ends the run with its verdict.
finish() {
  if ((failures)); then
    echo "test-windows: $failures failed" >&2
    exit 1
  fi
  echo "test-windows: all passed"
  exit 0
}
# The first visible window whose name matches, or nothing (xdotool fails when it finds none).
first_window() { # name pattern
  local found
  found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null) || true
  echo "${found%%$'\n'*}"
}

if [[ $part != installer ]]; then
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
fi
[[ $part != platform ]] || finish

user_folder=$drive_c/users/$user/AppData/Roaming/Emberleaf/Settlement
shots=$out/screenshots
mkdir -p "$shots"
setup="Z:$out/settlement-$version-setup.exe"

# Starts the installed game, waits for its main menu and closes it; the game's log is kept beside the
# screenshot.
play_installed() { # folder (Windows path), name of the screenshot
  rm -f "$user_folder/game.log"
  "$wine" "$1\\settlement.exe" >/dev/null 2>&1 &
  local started=0 window=""
  for _ in $(seq 1 120); do
    sleep 1
    if grep -q "Engine is created." "$user_folder/game.log" 2>/dev/null &&
      window=$(first_window ".") && [[ -n $window ]]; then
      started=1
      break
    fi
  done
  if ((started)); then
    # A loading bar comes first, then the splash pictures (some 15 s), then the menu: the screen is
    # taken until a quarter of it is lit, and again 20 s later, when the menu stands.
    local lit=0
    for _ in $(seq 1 45); do
      sleep 2
      xwd -root -silent >"$shots/$2.xwd"
      lit=$(python3 "$root/scripts/xwd-check.py" "$shots/$2.xwd" "$shots/$2.png")
      ((lit < 1280 * 1024 / 4)) || break
    done
    sleep 20
    xwd -root -silent >"$shots/$2.xwd"
    lit=$(python3 "$root/scripts/xwd-check.py" "$shots/$2.xwd" "$shots/$2.png")
    rm -f "$shots/$2.xwd"
    ((lit >= 1280 * 1024 / 4)) || fail "$2: the screen stayed (nearly) black ($lit pixels lit, $shots/$2.png)"
    echo "$2: window $window, $lit pixels lit, $shots/$2.png"
  else
    fail "$2: the game did not reach its main menu"
  fi
  /usr/lib/wine/wineserver -k || true
  wait || true
  tr -d '\r' <"$user_folder/game.log" >"$shots/$2.log" 2>/dev/null || true
}

# Every file of the player's folder with its checksum.
saves() { (cd "$user_folder" && find . -type f -print0 | sort -z | xargs -0 -r sha256sum); }

# Removes the game silently and checks that nothing of it is left and the player's folder is as it was
# (a store of a player laid there first). The uninstaller runs from a copy of itself: up to two minutes.
uninstall() { # folder (Unix path), folder (Windows path), Start-menu folder (Unix path)
  printf 'a player and his levels' >"$user_folder/data.plsv"
  local before
  before=$(saves)
  "$wine" "$2\\uninstall.exe" /S
  for _ in $(seq 1 120); do
    [[ -e $1 ]] || break
    sleep 1
  done
  [[ ! -e $1 ]] || fail "the uninstaller left $(find "$1" | head -5)"
  [[ ! -e $3 ]] || fail "the uninstaller left the Start-menu entries in $3"
  [[ $(saves) == "$before" ]] || fail "the uninstaller changed the player's folder $user_folder"
  rm -f "$user_folder/data.plsv"
}

echo "== the installer for this user"
"$wine" "$setup" /S
/usr/lib/wine/wineserver -w
own_programs="$drive_c/users/$user/AppData/Local/Programs/Settlement"
own_menu="$drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Settlement"
program_files="$drive_c/Program Files/Settlement"
[[ -f $own_programs/settlement.exe && -d $own_programs/assets ]] || fail "nothing installed in this user's programs"
[[ -f $own_menu/Settlement.lnk ]] || fail "no Start-menu entry for this user"
[[ ! -e $program_files ]] || fail "the per-user install wrote to Program Files"
play_installed "C:\\users\\$user\\AppData\\Local\\Programs\\Settlement" installed-for-this-user
[[ -d $user_folder ]] || fail "the game left no user folder"
grep -q "^.*  video controller:     ." "$shots/installed-for-this-user.log" ||
  fail "the hardware check named no video controller ($shots/installed-for-this-user.log)"

echo "== the installer and the uninstaller while the game runs"
# Every file of the installed game with its checksum.
installed() { (cd "$own_programs" && find . -type f -print0 | sort -z | xargs -0 -r sha256sum); }
before=$(installed)
rm -f "$user_folder/game.log"
"$wine" "C:\\users\\$user\\AppData\\Local\\Programs\\Settlement\\settlement.exe" >/dev/null 2>&1 &
for _ in $(seq 1 120); do
  sleep 1
  grep -q "Engine is created." "$user_folder/game.log" 2>/dev/null && break
done
status=0
"$wine" "$setup" /S || status=$?
[[ $status == 2 ]] || fail "the installer over the running game ended with $status, not 2 (the game runs)"
# The uninstaller runs from a copy of itself, whose exit code nobody waits for: its files are looked at.
"$wine" "C:\\users\\$user\\AppData\\Local\\Programs\\Settlement\\uninstall.exe" /S
sleep 10
[[ $(installed) == "$before" ]] || fail "the installer or uninstaller changed the running game's files"

echo "== the session's end closes the game as its close box does"
# The game holds the session's end back (wineboot says so) until it has stored its settings and ended.
"$wine" wineboot --end-session || true
closed=0
for _ in $(seq 1 60); do
  sleep 1
  # The file itself is searched: grep -q ends at the first match, which kills a pipe's writer.
  if grep -q "Release command line data" "$user_folder/game.log" 2>/dev/null; then
    closed=1
    break
  fi
done
if ((!closed)) || ! grep -q "  store setting to file" "$user_folder/game.log" 2>/dev/null; then
  fail "the session's end did not close the game the way its quit does ($user_folder/game.log)"
fi
/usr/lib/wine/wineserver -k || true
wait || true
uninstall "$own_programs" "C:\\users\\$user\\AppData\\Local\\Programs\\Settlement" "$own_menu"

echo "== the installer for all users, the game's folder read-only"
"$wine" "$setup" /S /ALLUSERS
/usr/lib/wine/wineserver -w
all_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Settlement"
[[ -f $program_files/settlement.exe && -d $program_files/assets ]] || fail "nothing installed in Program Files"
[[ -f $all_menu/Settlement.lnk ]] || fail "no Start-menu entry for all users"
# Wine keeps no access rights: the folder is bound read-only onto itself instead.
if mount --bind "$program_files" "$program_files" 2>/dev/null; then
  trap 'umount "$program_files" 2>/dev/null || true' EXIT
  if mount -o remount,bind,ro "$program_files" "$program_files"; then
    play_installed 'C:\Program Files\Settlement' installed-for-all-users
    # Nothing of the game may be written there; what it could not write, it names with the reason.
    if grep -qi "can't create\|can't write\|can't replace" "$shots/installed-for-all-users.log"; then
      fail "the game tried to write in its read-only folder: $(grep -i "can't" "$shots/installed-for-all-users.log")"
    fi
  else
    fail "Program Files cannot be made read-only here (no read-only remount allowed)"
  fi
  umount "$program_files"
  trap - EXIT
else
  fail "Program Files cannot be made read-only here (no bind mount allowed)"
fi
uninstall "$program_files" 'C:\Program Files\Settlement' "$all_menu"
/usr/lib/wine/wineserver -k || true

echo "== the installer's and the uninstaller's pages"
# Takes a screenshot of the screen as it is and presses Return in the window named, once it has been
# there a while (the page drawn; a loaded machine starts a program under Wine slowly).
press_return() { # window name, screenshot name
  local window=""
  for _ in $(seq 1 60); do
    sleep 1
    window=$(first_window "$1")
    [[ -z $window ]] || break
  done
  [[ -n $window ]] || { fail "no window \"$1\" for $2"; return; }
  sleep 2
  xwd -root -silent >"$shots/$2.xwd"
  python3 "$root/scripts/xwd-check.py" "$shots/$2.xwd" "$shots/$2.png" >/dev/null
  rm -f "$shots/$2.xwd"
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  xdotool key --window "$window" Return
}
rm -f "$user_folder/game.log"
"$wine" "$setup" >/dev/null 2>&1 &
press_return "Settlement Setup" installer-1-welcome
press_return "Settlement Setup" installer-2-licence
press_return "Settlement Setup" installer-3-components
press_return "Settlement Setup" installer-4-folder
# The uninstaller is written after the last file: the finish page follows.
for _ in $(seq 1 300); do
  [[ -f $own_programs/uninstall.exe ]] && break
  sleep 1
done
# The finish page starts the game ("Run Settlement" is ticked).
press_return "Settlement Setup" installer-5-finish
started=0
for _ in $(seq 1 120); do
  sleep 1
  if grep -q "Engine is created." "$user_folder/game.log" 2>/dev/null; then
    started=1
    break
  fi
done
((started)) || fail "the installer's finish page did not start the game"
/usr/lib/wine/wineserver -k || true
wait || true
[[ -f $own_programs/settlement.exe ]] || fail "the installer's pages installed nothing"
[[ -f $drive_c/users/$user/Desktop/Settlement.lnk ]] || fail "no desktop shortcut from the installer's pages"
entry=$("$wine" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Settlement' 2>/dev/null | tr -d '\r')
for value in "DisplayName.*Settlement" "DisplayVersion.*$version" "Publisher.*Emberleaf" \
  "DisplayIcon.*settlement.exe,0" "EstimatedSize.*0x[0-9a-f]"; do
  grep -q "$value" <<<"$entry" || fail "the Apps & features entry lacks $value: $entry"
done
printf 'a player and his levels' >"$user_folder/data.plsv"
"$wine" "C:\\users\\$user\\AppData\\Local\\Programs\\Settlement\\uninstall.exe" >/dev/null 2>&1 &
press_return "Settlement Uninstall" uninstaller-1-confirm
press_return "Settlement Uninstall" uninstaller-2-components
for _ in $(seq 1 60); do
  [[ -e $own_programs ]] || break
  sleep 1
done
press_return "Settlement Uninstall" uninstaller-3-done
[[ ! -e $own_programs ]] || fail "the uninstaller's pages left $own_programs"
[[ ! -e $drive_c/users/$user/Desktop/Settlement.lnk ]] || fail "the uninstaller left the desktop shortcut"
[[ -f $user_folder/data.plsv ]] || fail "the uninstaller's pages removed the saves, which were not chosen"
/usr/lib/wine/wineserver -k || true
wait || true

finish
