#!/usr/bin/env bash
# Builds the game, its content and every test with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-sanitize/ (or $ZUR_SANITIZE_BUILD_DIR) and runs the whole test suite there; any
# sanitizer report fails its test. ZUR_JOBS sets the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${ZUR_SANITIZE_BUILD_DIR:-build-sanitize}"
ZUR_BUILD_DIR="$build_dir" bash scripts/build.sh -DZUR_SANITIZE=ON -DZUR_BENCHMARKS=OFF \
  -DZUR_FUZZERS=OFF
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir "$build_dir" --output-on-failure -j"${ZUR_JOBS:-$(nproc)}"
