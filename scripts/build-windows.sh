#!/usr/bin/env bash
# Cross-builds the game for 64-bit Windows with MinGW-w64 (Release, no sanitizers): the libraries once
# into a cache outside the checkout (scripts/build-windows-deps.sh), then settlement.exe,
# play_level.exe and the platform tests. The data folder is a Linux build's (pictures, sounds and
# music are the same bytes), laid beside the program with the DLLs it needs. Makes in build/windows/:
#   Settlement/                       the program as installed (portable: runs from any folder)
#   settlement-<version>-win64.zip    that folder zipped
#   settlement-<version>-setup.exe    the NSIS installer
#   LINUX_BUILD  the Linux build whose data folder is shipped (default build/test; its data is built
#                when missing)
#   JOBS         parallel jobs (default 3)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-3}
out=$root/build/windows
build=$out/build
# Absolute: the cross build's data step runs in its own folder.
linux_build=$(realpath -m "${LINUX_BUILD:-$root/build/test}")
triplet=x86_64-w64-mingw32

prefix=$("$root/scripts/build-windows-deps.sh" | tail -1)

# The data folder: the Linux build's, assembled when it is not there yet; its picture maker paints
# the program's icon.
echo "build-windows: the data folder and the icon come from the Linux build $linux_build (LINUX_BUILD)"
if [[ ! -f $linux_build/CMakeCache.txt ]]; then
  cmake -S "$root" -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTS=OFF >/dev/null
fi
cmake --build "$linux_build" -j "$jobs" --target game_data >/dev/null

# The build folder's cache keeps where it found each library: libraries in another folder (a new
# cache key, another WINDOWS_DEPS_CACHE) configure it afresh.
fresh=()
[[ ! -f $build/libraries.txt || $(<"$build/libraries.txt") == "$prefix" ]] || fresh=(--fresh)
cmake "${fresh[@]}" -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DWINDOWS_DEPS_PREFIX="$prefix" -DLINUX_GAME_DATA="$linux_build/app/assets" \
  -DBUILD_TESTS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/wine-run.sh" >/dev/null
echo "$prefix" >"$build/libraries.txt"
cmake --build "$build" -j "$jobs"

# The DLLs an executable needs that Windows does not have: looked up among the libraries and MinGW's.
dll_folders=("$prefix/bin" "/usr/$triplet/lib" "/usr/lib/gcc/$triplet/12-posix")
needed_dlls() {
  local file=$1 name folder
  for name in $($triplet-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
    for folder in "${dll_folders[@]}"; do
      if [[ -f $folder/$name ]]; then
        echo "$folder/$name"
        needed_dlls "$folder/$name"
      fi
    done
  done
}
lay_beside() { # executable, folder
  cp "$1" "$2/"
  local dll
  for dll in $(needed_dlls "$1" | sort -u); do cp "$dll" "$2/"; done
}

# Each test and tool runs from its build folder: its DLLs go beside it.
for exe in "$build/app/settlement.exe" "$build/tools/play_level/play_level.exe" \
  "$build/tests/windows/windows_platform_tests.exe" "$build/tests/windows/crashing_program.exe"; do
  for dll in $(needed_dlls "$exe" | sort -u); do cp -u "$dll" "$(dirname "$exe")/"; done
done

version=$(sed -n 's/^project(settlement VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
stage=$out/Settlement
rm -rf "$stage"
mkdir -p "$stage"
lay_beside "$build/app/settlement.exe" "$stage"
cp -r "$build/app/assets" "$stage/assets"
cp "$root/dist/windows/README.txt" "$stage/"
$triplet-strip "$stage"/*.exe "$stage"/*.dll

rm -f "$out/settlement-$version-win64.zip"
(cd "$out" && zip -qr "settlement-$version-win64.zip" Settlement)
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DICON="$build/dist/windows/settlement.ico" \
  -DOUTFILE="$out/settlement-$version-setup.exe" "$root/dist/windows/settlement.nsi"
echo "build-windows: $out/settlement-$version-setup.exe and $out/settlement-$version-win64.zip"
