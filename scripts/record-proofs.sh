#!/usr/bin/env bash
# Records the automatic player's proofs: for every shipped level, or for the levels named
# (normal_03, extra_01), its script and log in tests/fixtures/play/proofs/ and the end of its play at
# one click a second (<level>.paced.log); then the stored runs of
# the hand-written scripts in tests/fixtures/play/ are played again for their logs, one player's run
# through the normal campaign and on through the extra one is stored, and the level table docs/par-times.md is written anew. Builds the tools in Release first
# (BUILD_DIR overrides build/release).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target play_level game_data >/dev/null
play="$build/tools/play_level/play_level"
data="$build/app/assets"
proofs="$root/tests/fixtures/play/proofs"
mkdir -p "$proofs"

# "normal_03" -> "normal 3"
arguments() { echo "${1%_*} $((10#${1##*_}))"; }

levels=("$@")
if [[ ${#levels[@]} == 0 ]]; then
  for file in "$data"/levels/[0-9][0-9]/level.xml; do levels+=("normal_$(basename "$(dirname "$file")")"); done
  for file in "$data"/ce/levels/[0-9][0-9]/level.xml; do levels+=("extra_$(basename "$(dirname "$file")")"); done
fi
for level in "${levels[@]}"; do
  # shellcheck disable=SC2046
  "$play" "$data" $(arguments "$level") --auto --write-script "$proofs/$level.script" \
    >"$proofs/$level.log" 2>/dev/null || echo "$level: not won (exit $?), see $proofs/$level.log" >&2
  # The same player at a person's pace: the end of its play.
  # shellcheck disable=SC2046
  "$play" "$data" $(arguments "$level") --auto --click-pace 1 2>/dev/null | sed -n '/^[0-9]* end$/,$p' \
    >"$proofs/$level.paced.log" || echo "$level: not won at one click a second, see $proofs/$level.paced.log" >&2
  echo "$level: $(grep -E '^(medal|seconds) ' "$proofs/$level.log" | tr '\n' ' ')" \
    "paced: $(grep -E '^(medal|seconds) ' "$proofs/$level.paced.log" | tr '\n' ' ')"
done
for script in "$root"/tests/fixtures/play/*.script; do
  name=$(basename "$script" .script)
  # shellcheck disable=SC2046
  "$play" "$data" $(arguments "$name") "$script" >"${script%.script}.log" 2>/dev/null
done
user=$(mktemp -d)
trap 'rm -rf "$user"' EXIT
for campaign in normal extra; do
  "$play" "$data" $campaign --campaign --user-folder "$user" >"$proofs/campaign_$campaign.log" 2>/dev/null ||
    echo "the $campaign campaign's run did not win every level, see $proofs/campaign_$campaign.log" >&2
done
python3 "$root/tools/level_table/level_table.py" "$data" "$proofs" >"$root/docs/par-times.md"
