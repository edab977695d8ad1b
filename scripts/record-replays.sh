#!/usr/bin/env bash
# Records the blind replays anew: the playthrough bot plays each recording's stage through the
# whole program headless, the file takes the bot's buttons and the stage's new end state, and
# each stage's end state is printed before and after. Run it when a change to how the game plays
# or draws is meant, and commit the recordings with that change after reading what it printed.
#   scripts/record-replays.sh                  every recording in tests/content/replays/
#   scripts/record-replays.sh FILE...          the recordings given
#   scripts/record-replays.sh --new W S FILE   a new recording of world W, stage S (1 to 5)
# The same build always records the same buttons; only a change of behaviour changes them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh content_replay_recorder >/dev/null
if [ $# -eq 0 ]; then
  set -- tests/content/replays/*.replay
fi
"${ZUR_BUILD_DIR:-build}/tests/content/content_replay_recorder" "$@"
