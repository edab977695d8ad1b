#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ (or $ZUR_FUZZ_BUILD_DIR) and runs each
# for a few seconds from its seed inputs (those in fuzz/corpus/<fuzzer>/ and those that
# fuzz_seed_writer makes); any crash, leak or sanitizer report fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${ZUR_FUZZ_BUILD_DIR:-build-fuzz}"
seconds="${ZUR_FUZZ_SECONDS:-5}"

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZUR_TESTS=OFF -DZUR_BENCHMARKS=OFF -DZUR_CONTENT=OFF -DZUR_FUZZERS=ON >/dev/null
build_path="$(cd "$build_dir" && pwd)"
# Makefile generators list "... name", Ninja lists "name: phony".
mapfile -t fuzzers < <(cmake --build "$build_dir" --target help |
  sed -n 's/^\.\.\. \([A-Za-z0-9_]*_fuzzer\)$/\1/p; s/^\([A-Za-z0-9_]*_fuzzer\): .*/\1/p' | sort -u)
if [ ${#fuzzers[@]} -eq 0 ]; then
  echo "fuzz-smoke: no fuzz targets found" >&2
  exit 1
fi
cmake --build "$build_dir" -j"${ZUR_JOBS:-$(nproc)}" --target "${fuzzers[@]}" fuzz_seed_writer

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build_path/fuzz/fuzz_seed_writer" "$work/seeds"
for fuzzer in "${fuzzers[@]}"; do
  corpus="$work/$fuzzer"
  mkdir -p "$corpus"
  for seeds in "fuzz/corpus/$fuzzer" "$work/seeds/$fuzzer"; do
    if [ -d "$seeds" ]; then
      cp "$seeds"/* "$corpus"/ 2>/dev/null || true
    fi
  done
  echo "fuzz-smoke: $fuzzer for ${seconds}s"
  (cd "$work" && "$build_path/fuzz/$fuzzer" -max_total_time="$seconds" -malloc_limit_mb=512 \
    -rss_limit_mb=2048 -print_final_stats=0 "$corpus" 2>"$work/$fuzzer.log") || {
    tail -n 40 "$work/$fuzzer.log" >&2
    echo "fuzz-smoke: $fuzzer failed" >&2
    exit 1
  }
done
echo "fuzz-smoke: ${#fuzzers[@]} fuzzers ran clean"
