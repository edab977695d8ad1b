#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format 14 makes of it with the root
# .clang-format, and names the files; `clang-format -i FILE` mends one.
set -euo pipefail
cd "$(dirname "$0")/.."
format="${CLANG_FORMAT:-$(command -v clang-format-14 || command -v clang-format)}"
mapfile -d '' files < <(git ls-files -z '*.cpp' '*.h')
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! "$format" --dry-run -Werror "${files[@]}" 2>"$log"; then
  mapfile -t unformatted < <(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' "$log" | sort -u)
  printf '  %s\n' "${unformatted[@]}" >&2
  echo "check-format: ${#unformatted[@]} files are not formatted ($("$format" --version))" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
