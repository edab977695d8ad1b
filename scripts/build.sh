#!/usr/bin/env bash
# Configures and builds the game, its tools, tests and benchmarks into build/ (or $ZUR_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${ZUR_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE="${ZUR_BUILD_TYPE:-RelWithDebInfo}" "$@"
cmake --build "$build_dir" -j"$(nproc)"
