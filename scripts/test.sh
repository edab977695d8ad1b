#!/usr/bin/env bash
# Installs what is missing, builds everything, gives each fuzzer a short run and runs every test.
# ZUR_JOBS sets the parallel jobs of the builds and of CTest (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
bash scripts/fuzz-smoke.sh
ctest --test-dir "${ZUR_BUILD_DIR:-build}" --output-on-failure -j"${ZUR_JOBS:-$(nproc)}"
