#!/usr/bin/env bash
# Installs what is missing, builds the game and its demo content, and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec "${ZUR_BUILD_DIR:-build}/game/ZUR"
