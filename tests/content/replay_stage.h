// One stage of the real program on a copy of the generated game folder, headless, its buttons
// given frame by frame: boot, the title, the world selection's first world, then the stage the
// recording names (set as the stage to load while the game scene starts, so that a replay need
// not play the stages before it) and from its first frame the buttons of `next`.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "replay_file.h"

class Application;

namespace replay {

// Asked once a frame of the stage, before the game updates it: the buttons to hold on this frame
// of the stage (counted from 0), or none to end the run here.
using ButtonSource = std::function<std::optional<std::uint8_t>(Application& app, int frame)>;

struct StageRun {
    EndState end;         // how the stage stood when the source ended the run
    std::string failure;  // empty when the run reached the stage and its source ended it
};

StageRun playStage(std::int32_t world, std::int32_t stage, const ButtonSource& next);

// The buttons of a recording, frame by frame, with nobody looking at the game.
ButtonSource playBack(const std::vector<std::uint8_t>& buttons);

}  // namespace replay
