#!/usr/bin/env bash
# Measures the texture decoder on the images of the stage start (world 5, stage 1: the hero,
# enemy and boss sheets and the background) apart from the game: the instructions of one decode
# of them all under callgrind, and the wall time of a first decode in fresh processes, where
# every pixel page is new, then with the texture store faulted in first, as at the game's stage
# start.
#
#   scripts/measure-decode.sh [--build DIR] [--runs N]
#
# Needs a built tree (the decoder's static libraries and the generated content). Not a test.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
runs=10
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--runs N]" >&2; exit 2 ;;
  esac
done

pack="$build/tools/content/generated/pack"
lib="$build/src/platform"
[ -f "$lib/d3d/libzur_platform_d3d.a" ] && [ -d "$pack" ] || {
  echo "no decoder libraries or content in $build: build the game first" >&2; exit 1; }
command -v valgrind >/dev/null || {
  echo "valgrind is missing: scripts/install-deps.sh installs it" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -O2 -std=c++17 -Isrc scripts/measure/decode_images.cpp "$lib/d3d/libzur_platform_d3d.a" \
  "$lib/common/libzur_platform_common.a" $(pkg-config --libs libpng libjpeg zlib libdeflate) \
  -pthread -o "$work/decode_images"

images=()
for name in hero_0 hero_1 hero_2 enemy_0 enemy_1 boss_0 boss_1 boss_2 bg05_01; do
  images+=("$pack/$name.png")
done

valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$work/decode_images" \
  "${images[@]}" >/dev/null 2>&1
decode=$(callgrind_annotate --inclusive=yes "$work/callgrind.out" 2>/dev/null |
  awk '/soft3d::decodeImage\(/ && !n++ { gsub(",", "", $1); print $1 }')
echo "instructions of one decode of the stage's images (callgrind, inclusive): $decode"

for warm in "" 1; do
  for _ in $(seq "$runs"); do
    WARM=$warm "$work/decode_images" "${images[@]}" | awk '{ print $4 }'
  done | sort -n | awk -v warm="$warm" '{ t[NR] = $1 } END {
    printf "first decode in a fresh process%s, %d runs: min %s, median %s, max %s ms\n",
      warm ? " with the texture store warm" : "", NR, t[1], t[int((NR + 1) / 2)], t[NR] }'
done
