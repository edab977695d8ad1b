#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run, as root or through sudo.
# Safe to run again: only what is missing is installed. Without root or sudo it names the
# packages to install and stops.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format
  libsdl2-dev libsdl2-mixer-dev libfluidsynth-dev libpng-dev libjpeg-dev zlib1g-dev libdeflate-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libpixman-1-dev  # a peer of the render benchmark, which alone links it
  libsdl2-mixer-2.0-0 libfluidsynth3 timgm6mb-soundfont
  clang
  xvfb xdotool
  valgrind  # measure-decode.sh counts the decoder's instructions
)

# The packages of the arguments that are not installed, one a line.
missing_of() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

updated=0
install() {
  local run=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "install-deps: missing packages; as root, run:" >&2
      echo "  apt-get install --no-install-recommends $*" >&2
      exit 1
    fi
    run=(sudo)
  fi
  if [ "$updated" -eq 0 ]; then
    "${run[@]}" apt-get update
    updated=1
  fi
  # sudo resets the environment, so the setting goes through env on its far side.
  "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$@"
}

mapfile -t missing < <(missing_of "${packages[@]}")
if [ ${#missing[@]} -gt 0 ]; then
  install "${missing[@]}"
fi

# The sanitizer and libFuzzer runtime of the clang that is installed.
clang_major="$(clang -dumpversion | cut -d. -f1)"
mapfile -t missing < <(missing_of "libclang-rt-${clang_major}-dev")
if [ ${#missing[@]} -gt 0 ]; then
  install "${missing[@]}"
fi
