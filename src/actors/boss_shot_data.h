// The boss shots' starting sequences and descriptors, and the pulling column's frames.
#pragma once

#include <cstdint>

extern const std::int32_t fanBoltAnimation[];
extern const std::int32_t homingMineAnimation[];
extern const std::int32_t missileAnimation[];
extern const std::int32_t pullingColumnFrames[4];

// The descriptor of a boss shot kind, or -1 for a kind that is not a boss shot.
std::int32_t bossShotDescriptor(std::int32_t kind);
