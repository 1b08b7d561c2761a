#!/usr/bin/env bash
# Checks the C++ lines this checkout changes against .clang-format: every line that differs from
# FORMAT_BASE (default: where HEAD left the branch main), uncommitted changes and new files included.
# Prints what clang-format would change and fails when anything would; FIX=1 applies it instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
format_diff=$(command -v clang-format-diff-14 || command -v clang-format-diff)
base=${FORMAT_BASE:-$(git merge-base HEAD main 2>/dev/null || git rev-parse HEAD)}
sources=('*.cpp' '*.h')

apply=()
[[ "${FIX:-0}" == 1 ]] && apply=(-i)
changes=$(git diff -U0 --no-color "$base" -- "${sources[@]}" | "$format_diff" -p1 -binary clang-format-14 "${apply[@]}")
while IFS= read -r file; do
  [[ -n "$file" ]] || continue
  if [[ "${FIX:-0}" == 1 ]]; then
    clang-format-14 -i "$file"
  else
    changes+=$(clang-format-14 "$file" | diff -u --label "a/$file" --label "b/$file" "$file" - || true)
  fi
done < <(git ls-files --others --exclude-standard -- "${sources[@]}")

if [[ -n "$changes" ]]; then
  printf '%s\n' "$changes"
  echo "check-format: the lines above differ from .clang-format (FIX=1 scripts/check-format.sh applies it)" >&2
  exit 1
fi
