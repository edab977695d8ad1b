#!/usr/bin/env bash
# Configures build/ (or $ZUR_BUILD_DIR) and builds the targets named, or everything: the game,
# its tools and content, the tests and the benchmarks. Arguments starting with -D go to CMake's
# configure step. ZUR_JOBS sets the parallel jobs (default: every core), ZUR_BUILD_TYPE the build
# type (RelWithDebInfo), ZUR_WERROR=ON makes any compiler warning an error (CI).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${ZUR_BUILD_DIR:-build}"
configure=()
targets=()
for arg in "$@"; do
  case "$arg" in
    -D*) configure+=("$arg") ;;
    *) targets+=(--target "$arg") ;;
  esac
done
if [ -n "${ZUR_WERROR:-}" ]; then
  configure+=(-DZUR_WERROR="$ZUR_WERROR")
fi
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE="${ZUR_BUILD_TYPE:-RelWithDebInfo}" "${configure[@]}"
cmake --build "$build_dir" -j"${ZUR_JOBS:-$(nproc)}" "${targets[@]}"
