#!/usr/bin/env bash
# Cross-builds the Windows build's libraries from Debian's source packages with MinGW-w64, once, into
# a cache outside the checkout: <cache>/<key>, the key made of the source packages' versions, this
# script and the toolchain file. Later runs (and CI on the same machine) find it there. Prints the
# folder (the libraries' prefix) on its last line.
#   WINDOWS_DEPS_CACHE the cache's parent folder (default: $XDG_CACHE_HOME or ~/.cache, settlement-win64)
#   JOBS               parallel jobs (default 3)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-3}
triplet=x86_64-w64-mingw32
toolchain=$root/cmake/mingw-w64-x86_64.cmake
mingw_sysroot=/usr/$triplet
"$root/scripts/install-windows-deps.sh" >&2

# Source packages (package/release): OpenAL Soft's source is gone from this release and only the next
# one's upstream tarball is left (its Debian files are gone too), which builds as it is.
sources=(zlib/bookworm libogg/bookworm libvorbis/bookworm libpng1.6/bookworm libjpeg-turbo/bookworm
  expat/bookworm libsdl2/bookworm openal-soft/trixie)
tarball_only=(openal-soft/trixie)

# The name of the source package's version: its .dsc file, or its upstream tarball; nothing when apt
# knows no such source (the caller says so). grep reads the whole list, so no writer is cut off.
dsc_name() {
  local names
  names=$(apt-get source --print-uris "$1" 2>/dev/null | grep -o "[^ ']*\.\(dsc\|orig\.tar\.[a-z0-9]*\)") || true
  echo "${names%%$'\n'*}"
}

fetch_source() { # package/release
  if [[ " ${tarball_only[*]} " == *" $1 "* ]]; then
    apt-get source -q --tar-only "$1"
    tar xf "${1%/*}"_*.orig.tar.*
  else
    apt-get source -q "$1"
  fi
}

# The cache key: the source packages' versions, this script and the toolchain file.
versions=()
for s in "${sources[@]}"; do
  name=$(dsc_name "$s")
  [[ -n $name ]] || { echo "build-windows: no source package $s (run scripts/install-windows-deps.sh)" >&2; exit 1; }
  versions+=("$name")
done
key=$( (printf '%s\n' "${versions[@]}"; cat "$0" "$toolchain") | sha256sum | cut -c1-16)
cache_parent=${WINDOWS_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/settlement-win64}
prefix=$cache_parent/$key
mkdir -p "$cache_parent"

# A library's build is done once: a build cut short goes on where it stopped.
cmake_dep() { # source folder, build folder, options...
  local src=$1 bld=$2
  shift 2
  [[ -f $bld.done ]] && return 0
  local started=$SECONDS
  cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DWINDOWS_DEPS_PREFIX="$work/prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$work/prefix" -DCMAKE_PREFIX_PATH="$work/prefix" \
    -DBUILD_SHARED_LIBS=OFF -DZLIB_LIBRARY="$work/prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$work/prefix/include" \
    "$@" >"$bld.log" 2>&1 || { tail -40 "$bld.log" >&2; return 1; }
  cmake --build "$bld" -j "$jobs" >>"$bld.log" 2>&1 || { tail -40 "$bld.log" >&2; return 1; }
  cmake --install "$bld" >>"$bld.log" 2>&1
  touch "$bld.done"
  echo "build-windows: ${bld##*/} built in $((SECONDS - started)) s" >&2
}

build_deps() {
  work=$cache_parent/$key.partial
  mkdir -p "$work/src" "$work/prefix/lib/pkgconfig" "$work/prefix/include" "$work/prefix/bin"
  if [[ ! -f $work/src.done ]]; then
    rm -rf "$work/src"/*
    (cd "$work/src" && for s in "${sources[@]}"; do fetch_source "$s" >>"$work/src.log" 2>&1; done)
    touch "$work/src.done"
  fi
  local -A dir
  for s in "${sources[@]}"; do
    local p=${s%/*}
    dir[$p]=$(find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$p-*" | head -1)
  done
  local src bld=$work/build
  mkdir -p "$bld"

  # zlib: MinGW's static library; minizip compiled from zlib's contrib folder.
  cp "$mingw_sysroot/lib/libz.a" "$work/prefix/lib/"
  cp "$mingw_sysroot/include/zlib.h" "$mingw_sysroot/include/zconf.h" "$work/prefix/include/"
  src=${dir[zlib]}/contrib/minizip
  mkdir -p "$bld/minizip" "$work/prefix/include/minizip"
  for f in ioapi unzip zip iowin32; do
    $triplet-gcc-posix -O2 -c "$src/$f.c" -I"$work/prefix/include" -o "$bld/minizip/$f.o"
  done
  $triplet-ar rcs "$work/prefix/lib/libminizip.a" "$bld"/minizip/*.o
  cp "$src"/{ioapi,unzip,zip,iowin32,crypt}.h "$work/prefix/include/minizip/"
  cat >"$work/prefix/lib/pkgconfig/zlib.pc" <<END
prefix=$work/prefix
Name: zlib
Description: zlib compression library
Version: 1.2.13
Libs: -L\${prefix}/lib -lz
Cflags: -I\${prefix}/include
END
  cat >"$work/prefix/lib/pkgconfig/minizip.pc" <<END
prefix=$work/prefix
Name: minizip
Description: zip archives
Version: 1.1
Requires: zlib
Libs: -L\${prefix}/lib -lminizip
Cflags: -I\${prefix}/include/minizip
END

  cmake_dep "${dir[libogg]}" "$bld/ogg" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
  cmake_dep "${dir[libvorbis]}" "$bld/vorbis" -DBUILD_TESTING=OFF
  cmake_dep "${dir[libpng1.6]}" "$bld/png" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
  cmake_dep "${dir[libjpeg-turbo]}" "$bld/jpeg" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF
  src=${dir[expat]}
  [[ -f $src/CMakeLists.txt ]] || src=$src/expat
  # Debian's patches test XML_DTD's value, which CMake's configuration header leaves empty.
  sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/' "$src/expat_config.h.cmake"
  cmake_dep "$src" "$bld/expat" -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
    -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_FUZZERS=OFF
  # A static expat's declarations must not ask for a DLL.
  sed -i 's/^Cflags: \(.*\)$/Cflags: \1 -DXML_STATIC/' "$work/prefix/lib/pkgconfig/expat.pc"
  # SDL2 gives the window, its OpenGL context and the input events; the sound is OpenAL's and no
  # joystick is read, so the rest stays out.
  cmake_dep "${dir[libsdl2]}" "$bld/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_AUDIO=OFF -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
    -DSDL_POWER=OFF -DSDL_VULKAN=OFF -DSDL_OPENGLES=OFF
  # OpenAL Soft stays a DLL (LGPL: a player may replace it), with the system's one output (WASAPI) and
  # the null one, without EAX and the built-in HRTF tables, which the game does not use.
  cmake_dep "${dir[openal-soft]}" "$bld/openal" -DBUILD_SHARED_LIBS=ON -DLIBTYPE=SHARED -DALSOFT_UTILS=OFF \
    -DALSOFT_EXAMPLES=OFF -DALSOFT_TESTS=OFF -DALSOFT_NO_CONFIG_UTIL=ON \
    -DALSOFT_EAX=OFF -DALSOFT_EMBED_HRTF_DATA=OFF -DALSOFT_BACKEND_DSOUND=OFF -DALSOFT_BACKEND_WINMM=OFF \
    -DALSOFT_BACKEND_WAVE=OFF -DALSOFT_BACKEND_OTHERIO=OFF -DALSOFT_INSTALL_CONFIG=OFF \
    -DALSOFT_INSTALL_HRTF_DATA=OFF -DALSOFT_INSTALL_AMBDEC_PRESETS=OFF -DALSOFT_INSTALL_EXAMPLES=OFF \
    -DALSOFT_INSTALL_UTILS=OFF
  # The .pc files name the folder the libraries were built in; they move with it.
  sed -i "s|$work/prefix|$prefix|g" "$work"/prefix/lib/pkgconfig/*.pc "$work"/prefix/lib/cmake/*/*.cmake 2>/dev/null || true
  printf '%s\n' "${versions[@]}" >"$work/prefix/versions.txt"
  rm -rf "$prefix"
  mv "$work/prefix" "$prefix"
  rm -rf "$work"
}

# One build of the cache at a time; a finished cache is reused.
exec 9>"$cache_parent/.lock"
flock 9
if [[ ! -f $prefix/versions.txt ]]; then
  echo "build-windows: building the libraries into $prefix" >&2
  build_deps
fi
flock -u 9
echo "$prefix"
