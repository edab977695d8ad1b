#!/usr/bin/env bash
# Saves PNG frames of the title, the world selection, a stage and the pause menu from a headless
# run of the game on its demo content: title.png, worlds.png, stage.png and pause.png in the
# folder given (docs/screenshots by default). Builds what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${ZUR_BUILD_DIR:-build}"
out="${1:-docs/screenshots}"
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE="${ZUR_BUILD_TYPE:-RelWithDebInfo}"
fi
cmake --build "$build_dir" -j"${ZUR_JOBS:-$(nproc)}" --target content_playthrough_test
mkdir -p "$out"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZUR_HEADLESS=1 \
  ZUR_SCREENSHOT_DIR="$(cd "$out" && pwd)" \
  "$build_dir/tests/content/content_playthrough_test" --gtest_filter='Playthrough.*'
ls "$out"/title.png "$out"/worlds.png "$out"/stage.png "$out"/pause.png
