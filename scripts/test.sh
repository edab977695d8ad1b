#!/usr/bin/env bash
# Installs what is missing, checks the tree's formatting, builds everything with compiler warnings
# as errors, gives each fuzzer a short run and runs every test, then runs the whole suite once more
# under AddressSanitizer and UndefinedBehaviorSanitizer. This is what CI runs, through .ci/run.
# ZUR_JOBS sets the parallel jobs of the builds and of CTest (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-format.sh
export ZUR_WERROR="${ZUR_WERROR:-ON}"
bash scripts/build.sh
bash scripts/fuzz-smoke.sh
ctest --test-dir "${ZUR_BUILD_DIR:-build}" --output-on-failure -j"${ZUR_JOBS:-$(nproc)}"
bash scripts/test-sanitizers.sh
