#!/usr/bin/env bash
# Runs the shipped programs, which leave the platform's hook tables empty (only the tests link the
# doubles that fill them in): ZUR and ZUR-D3D8 each start from a copy of the game folder, run
# headless for a few seconds and must quit cleanly on SIGTERM, having shown no message box.
# Usage: scripts/run-shipped-headless.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-${ZUR_BUILD_DIR:-build}}"
seconds="${ZUR_RUN_SECONDS:-2}"
[[ -d "$build/game" ]] || { echo "no $build/game: build first" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for program in ZUR ZUR-D3D8; do
    folder="$work/$program"
    mkdir -p "$folder"
    cp -r "$build/game/." "$folder/"
    rm -f "$folder/savedata.dat"
    code=0
    (cd "$folder" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZUR_HEADLESS=1 \
        timeout --preserve-status -s TERM "$seconds" "./$program" 2>"$work/$program.err") ||
        code=$?
    # Headless message boxes go to stderr as "[caption] text".
    if [[ $code -ne 0 ]] || grep -q '^\[' "$work/$program.err"; then
        echo "$program: exit status $code" >&2
        cat "$work/$program.err" >&2
        status=1
    else
        echo "$program: ran ${seconds}s headless and quit cleanly"
    fi
done
exit "$status"
