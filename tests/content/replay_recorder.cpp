// Records the blind replays (scripts/record-replays.sh runs it): the playthrough bot plays each
// recording's stage through the whole program headless, its buttons are kept frame by frame until
// the stage is cleared, the recording is played back once to prove it repeats, and the file is
// written. Prints each stage's end state before and after.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "actors/hero.h"
#include "playthrough_bot.h"
#include "program/application.h"
#include "replay_file.h"
#include "replay_stage.h"

namespace {

constexpr const char* kUsage =
    "usage: content_replay_recorder FILE...\n"
    "       content_replay_recorder --new WORLD STAGE FILE\n"
    "Plays each recording's stage (or, with --new, the stage given) with the playthrough bot\n"
    "through the whole program, writes the bot's buttons and the end state to the file and\n"
    "prints the end state before and after.\n";

std::string noteFor(const replay::Recording& recording) {
    return "Blind replay of world " + std::to_string(recording.world) + ", stage " +
           std::to_string(recording.stage) +
           ": the playthrough bot's buttons, frame by frame, until the\n"
           "stage clear, played back by tests/content/replay_test.cpp. Made by\n"
           "scripts/record-replays.sh; do not edit by hand.";
}

// The bot's buttons on the stage until it is cleared; false with the reason when it is not.
bool record(replay::Recording* recording, std::string* error) {
    PlaythroughBot bot;
    std::vector<std::uint8_t> buttons;
    bool lost = false;
    const replay::StageRun run =
        replay::playStage(recording->world, recording->stage,
                          [&](Application& app, int) -> std::optional<std::uint8_t> {
                              const HeroState state = app.actors.heroState();
                              lost = state == HeroState::Dead;
                              if (state == HeroState::StageClear || lost) {
                                  return std::nullopt;
                              }
                              buttons.push_back(bot.decide(app.actors, app.stageMap).mask());
                              return buttons.back();
                          });
    if (!run.failure.empty() || lost) {
        *error = lost ? "the bot lost the stage" : run.failure;
        return false;
    }
    const replay::StageRun again =
        replay::playStage(recording->world, recording->stage, replay::playBack(buttons));
    if (!again.failure.empty() || again.end != run.end) {
        *error = "the recording does not repeat: played back it ends with " +
                 (again.failure.empty() ? replay::describe(again.end) : again.failure);
        return false;
    }
    recording->buttons = std::move(buttons);
    recording->end = run.end;
    return true;
}

// Where the bot first pressed other buttons than before: the first sign of a change in behaviour.
std::string buttonChange(const std::vector<std::uint8_t>& before,
                         const std::vector<std::uint8_t>& now) {
    const auto [old, fresh] = std::mismatch(before.begin(), before.end(), now.begin(), now.end());
    if (old == before.end() && fresh == now.end()) {
        return "the same buttons";
    }
    return "other buttons from frame " + std::to_string(old - before.begin()) + " on";
}

// Records one file; false when it could not be recorded.
bool recordFile(const std::string& path, replay::Recording recording, bool isNew) {
    std::cout << path << " (world " << recording.world << ", stage " << recording.stage << ")\n";
    const replay::EndState before = recording.end;
    const std::vector<std::uint8_t> buttonsBefore = recording.buttons;
    std::string error;
    if (!record(&recording, &error)) {
        std::cout << "  FAILED: " << error << "; the file is left as it was\n";
        return false;
    }
    if (!replay::writeFile(path, recording, noteFor(recording))) {
        std::cout << "  FAILED: cannot write the file\n";
        return false;
    }
    if (isNew) {
        std::cout << "  new:       " << replay::describe(recording.end) << '\n';
    } else if (before == recording.end) {
        std::cout << "  unchanged: " << replay::describe(recording.end) << " ("
                  << buttonChange(buttonsBefore, recording.buttons) << ")\n";
    } else {
        std::cout << "  CHANGED, " << buttonChange(buttonsBefore, recording.buttons)
                  << "\n  was:       " << replay::describe(before)
                  << "\n  now:       " << replay::describe(recording.end) << '\n';
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ZUR_HEADLESS", "1", 0);
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::cout << kUsage;
        return argc < 2 ? 2 : 0;
    }
    if (std::strcmp(argv[1], "--new") == 0) {
        replay::Recording recording;
        if (argc != 5) {
            std::cerr << kUsage;
            return 2;
        }
        recording.world = std::atoi(argv[2]);
        recording.stage = std::atoi(argv[3]);
        if (recording.world < 1 || recording.world > 5 || recording.stage < 1 ||
            recording.stage > 5) {
            std::cerr << "WORLD and STAGE run from 1 to 5\n";
            return 2;
        }
        return recordFile(argv[4], recording, true) ? 0 : 1;
    }
    bool allRecorded = true;
    for (int i = 1; i < argc; ++i) {
        replay::Recording recording;
        std::string error;
        if (!replay::readFile(argv[i], &recording, &error)) {
            std::cout << argv[i] << ": " << error << "\n  (make a new recording with --new)\n";
            allRecorded = false;
            continue;
        }
        allRecorded = recordFile(argv[i], recording, false) && allRecorded;
    }
    return allRecorded ? 0 : 1;
}
