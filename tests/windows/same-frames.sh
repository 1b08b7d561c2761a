#!/bin/sh
# Draws one of level_check's frames through Direct3D 9 and through OpenGL under Wine and compares them
# (frame_compare). Keeps <name>-direct3d9.png, <name>-opengl.png, their logs and, where pixels differ,
# <name>-difference.png in <folder>.
# Usage: same-frames.sh <emulator> <level_check.exe> <frame_compare.exe> <data folder> <folder> <name>
#        <channel tolerance> <share allowed in %> <level_check's arguments after the data folder...>
set -eu
emulator=$1
level_check=$2
compare=$3
data=$4
folder=$5
name=$6
tolerance=$7
share=$8
shift 8
mkdir -p "$folder"
rm -f "$folder/$name"-*
for device in direct3d9 opengl; do
  if ! "$emulator" "$level_check" "Z:$data" "$@" --device $device --frame "Z:$folder/$name-$device.png" \
    >"$folder/$name-$device.log" 2>&1; then
    echo "level_check through $device failed ($folder/$name-$device.log):"
    tail -20 "$folder/$name-$device.log"
    exit 1
  fi
done
exec "$emulator" "$compare" "Z:$folder/$name-direct3d9.png" "Z:$folder/$name-opengl.png" \
  "Z:$folder/$name-difference.png" "$tolerance" "$share"
