#!/usr/bin/env bash
# Installs what is missing, builds the game, its tools and its demo content (not the tests and
# benchmarks: scripts/test.sh builds those) and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh ZUR ZUR-D3D8 zur-pack zur-tipconv zur-content zur-content-files
exec "${ZUR_BUILD_DIR:-build}/game/ZUR"
