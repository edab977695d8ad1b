#!/usr/bin/env bash
# Measures what the game costs a player: starts ZUR and ZUR-D3D8 in a real window under Xvfb,
# goes by keys from the title to world 5, stage 1, plays it for a while and prints CPU, memory,
# threads, frame pacing, present time, start-up, stage start and exit times.
#
#   scripts/measure-game.sh [--build DIR] [--runs N] [--seconds S] [--cpu CORE] [--keep DIR]
#                           [--perf DIR]
#
# --cpu keeps the game on one core (taskset); --keep leaves each run's frame log and the game's
# output in DIR; --perf records a perf profile (with call graphs) of each run from the key on the
# world selection to a second after it, the stage start, as DIR/perf-PROGRAM-RUN.data.
#
# Frames are seen by a small preloaded library (scripts/measure/present_probe.c) that logs each
# SDL present; the game itself is unchanged. The game runs on a copy of build/game whose save
# data has world 4 cleared, so that the world selection offers world 5. Not a test: timings
# depend on the machine and on what else runs on it.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
runs=3
seconds=30
core=""
keep=""
perf_dir=""
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --cpu) core="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    --perf) perf_dir="$2"; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--runs N] [--seconds S] [--cpu CORE] [--keep DIR] [--perf DIR]" >&2
       exit 2 ;;
  esac
done

need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
[ -n "$perf_dir" ] && ! command -v perf >/dev/null && need+=(linux-perf)
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${need[@]}"
fi
[ -x "$build/game/ZUR" ] || { echo "no $build/game/ZUR: build the game first" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

gcc -O2 -shared -fPIC scripts/measure/present_probe.c -o "$work/present_probe.so" \
  $(pkg-config --cflags sdl2 SDL2_mixer fluidsynth) -ldl

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

now_ns() { date +%s%N; }

# Key down, held over a few frames (the game reads the keyboard once a frame), then up.
press() {
  xdotool keydown "$1"
  sleep 0.06
  xdotool keyup "$1"
  sleep 0.1
}

# Stat fields 14 and 15: user and system time of the whole process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
status_field() { awk -v f="$2:" '$1 == f {print $2}' "/proc/$1/status"; }

# Waits until the log holds at least n frames.
wait_frames() {
  local log=$1 n=$2
  for _ in $(seq 200); do
    [ "$(wc -l <"$log")" -ge "$n" ] && return 0
    sleep 0.05
  done
  echo "the game presented fewer than $n frames" >&2
  return 1
}

measure_once() {
  local program=$1 game="$work/game-$1-$2"
  cp -r "$build/game" "$game"
  rm -f "$game/savedata.dat"
  # 328 bytes: no events, controller bindings (no controller is present), world 4 cleared.
  python3 - "$game/savedata.dat" <<'EOF'
import sys
block = bytearray(328)
for button in range(8):
    block[256 + 8 * button] = 1
    block[256 + 8 * button + 4] = button
block[323] = 1
open(sys.argv[1], "wb").write(bytes(block))
EOF
  local log="$work/frames-$1-$2.log"
  : >"$log"
  local pin=()
  [ -n "$core" ] && pin=(taskset -c "$core")
  local started
  started=$(now_ns)
  ZUR_PRESENT_LOG="$log" LD_PRELOAD="$work/present_probe.so" "${pin[@]}" "$game/$program" \
    >"$work/out-$1-$2.txt" 2>&1 &
  local pid=$!
  wait_frames "$log" 1
  local first
  first=$(head -1 "$log" | cut -d' ' -f1)
  wait_frames "$log" 60
  local window
  window=$(xdotool search --sync --pid "$pid" | head -1)
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool mousemove --window "$window" 100 100

  press z    # title: world selection
  press Up   # from world 1 up to the last world, world 5
  sleep 0.3
  local title_sum
  title_sum=$(tail -1 "$log" | cut -d' ' -f3)
  local perf_pid=""
  if [ -n "$perf_dir" ]; then
    mkdir -p "$perf_dir"
    perf record -q -g -F 4000 -p "$pid" -o "$perf_dir/perf-$1-$2.data" >/dev/null 2>&1 &
    perf_pid=$!
    sleep 0.3
  fi
  xdotool keydown z
  local key
  key=$(now_ns)
  sleep 0.06
  xdotool keyup z
  sleep 1
  if [ -n "$perf_pid" ]; then
    kill -INT "$perf_pid"
    wait "$perf_pid" || true
  fi

  # Play: walk right, attack and jump now and then.
  local t_begin c_begin t_end c_end
  t_begin=$(now_ns)
  c_begin=$(cpu_ticks "$pid")
  xdotool keydown Right
  local end=$((SECONDS + seconds))
  while [ $SECONDS -lt $end ]; do
    press z
    sleep 0.3
    press x
    sleep 0.3
  done
  xdotool keyup Right
  t_end=$(now_ns)
  c_end=$(cpu_ticks "$pid")
  local rss threads
  rss=$(status_field "$pid" VmRSS)
  threads=$(status_field "$pid" Threads)

  local quit
  quit=$(now_ns)
  kill -TERM "$pid"
  wait "$pid" || true
  local gone
  gone=$(now_ns)

  awk -v started="$started" -v first="$first" -v key="$key" -v title="$title_sum" \
    -v tb="$t_begin" -v te="$t_end" -v cb="$c_begin" -v ce="$c_end" -v hz="$(getconf CLK_TCK)" \
    -v rss="$rss" -v threads="$threads" -v quit="$quit" -v gone="$gone" \
    -v program="$program" -v run="$2" '
    $1 == "audio" { buffer = $2; late = $5; next }
    $1 == "music" { if ($2 > musicCpu) musicCpu = $2; if ($3 > musicWall) musicWall = $3; next }
    $1 == "soundfont" { fonts++; fontCpu += $2; next }
    $1 == "fsync" { sync += $2; next }
    $1 > key && stage == 0 && $3 != title { stage = $1 }
    $1 > key && $1 < key + 3e9 { if (prev && $1 - prev > hitch) hitch = $1 - prev }
    { prev = $1 }
    $1 >= tb && $1 <= te {
      if (last) { d = ($1 - last) / 1e6; n++; s += d; ss += d * d }
      last = $1; np++; ps += $2 / 1e6
    }
    END {
      mean = s / n; sd = sqrt(ss / n - mean * mean)
      cpu = (ce - cb) / hz / ((te - tb) / 1e9) * 100
      printf "%-9s %3d %6.1f %6d %4d %6.2f %5.2f %7.2f %6d %6d %6d %5d %5d %7d %5d %7.2f %6.2f %5d %7.1f\n",
        program, run, cpu, rss / 1024, threads, mean, sd, ps / np,
        (first - started) / 1e6, stage ? (stage - key) / 1e6 : -1, hitch / 1e6,
        (gone - quit) / 1e6, sync / 1e6, buffer, late, musicCpu / 1e6, musicWall / 1e6, fonts, fontCpu / 1e6
    }' "$log" | tee -a "$work/results"
  if [ -n "$keep" ]; then
    mkdir -p "$keep"
    cp "$log" "$work/out-$1-$2.txt" "$keep/"
  fi
  rm -rf "$game"
}

echo "machine: $(nproc) cores, $(uname -r); $seconds s of world 5, stage 1 per run; display $display"
echo "cpu: % of one core while playing; rss: resident MB; frame: mean and sd of the intervals between"
echo "presents (ms); present: time in SDL's present calls (ms); first: start to first frame; stage:"
echo "key to the stage's first frame; hitch: longest frame interval around the stage start; exit:"
echo "quit (SIGTERM, as closing the window) to process end; fsync: of it, forcing the save file to"
echo "disk (the disk's cost, not the game's); buffer: mixer frames; late: audio"
echo "callbacks slower than their buffer; music: costliest music load, cpu and wall ms; fonts:"
echo "soundfont reads and their cpu ms. All times in ms."
printf "%-9s %3s %6s %6s %4s %6s %5s %7s %6s %6s %6s %5s %5s %7s %5s %7s %6s %5s %7s\n" program run cpu rss thr \
  frame sd present first stage hitch exit fsync buffer late "music" wall fonts "cpu"
for program in ${MEASURE_PROGRAMS:-ZUR ZUR-D3D8}; do
  for run in $(seq "$runs"); do
    measure_once "$program" "$run"
  done
done
# The spread over the runs: the lowest and highest value of every column, per program.
awk '{ for (i = 3; i <= NF; i++) { k = $1 SUBSEP i; if (!($1 in seen) || $i < lo[k]) lo[k] = $i;
       if (!($1 in seen) || $i > hi[k]) hi[k] = $i } seen[$1] = 1; order[$1] = NR; cols = NF }
     END { for (p in seen) { printf "%-9s range", p; for (i = 3; i <= cols; i++) printf " %s-%s", lo[p SUBSEP i], hi[p SUBSEP i]; printf "\n" } }' \
  "$work/results" | sort
