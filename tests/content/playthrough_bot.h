// A small player for the playthrough test: once a frame it looks at the hero, the enemies, the
// bosses, the pickups and the map, and picks the buttons a player would hold.
#pragma once

#include <cstdint>

class ActorManager;
class StageMap;

struct BotButtons {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    bool jump = false;
    bool attack = false;
    bool guard = false;

    // The buttons as the game's button mask (buttonMask bits).
    std::uint8_t mask() const;
};

class PlaythroughBot {
  public:
    // The buttons for the next frame of the world as it stands now.
    BotButtons decide(ActorManager& actors, const StageMap& map);

  private:
    // Attack and Jump act when newly pressed, so each press is let go the frame after.
    bool attackWasDown = false;
    bool jumpWasDown = false;
    // How far into the rising attack's Down, Up, Attack the bot is; 0 when not in it.
    int risingStep = 0;
    std::int32_t lastX = 0;
    int stalledFrames = 0;
};
