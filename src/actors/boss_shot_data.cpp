// The boss shots' starting sequences and descriptors, and the pulling column's frames.
#include "actors/boss_shot_data.h"

namespace {

// Holds constant tables for the boss shots: animation lists of (sprite, frames) pairs, the
// column's frame cycle, and a lookup that turns a shot kind into an index of actorKinds.
constexpr std::int32_t kHold = -1;
constexpr std::int32_t kLoop = 0;
constexpr std::int32_t kFirstBossShot = 12;

// Shot kinds 12 to 22; -1 where the kind is an enemy's.
const std::int32_t descriptors[] = {41, 42, 42, 43, 45, 46, 47, 48, -1, 40, 39};

}  // namespace

// Eight sprites at 6 frames each give 48 frames before the hold.
const std::int32_t fanBoltAnimation[] = {6000, 6,    6001, 6,    6002, 6,    6003, 6,    6004,
                                         6,    6005, 6,    6006, 6,    6007, 6,    6007, kHold};
const std::int32_t homingMineAnimation[] = {4820, 6, 4821, 6, 4822, 6, 4823, 6, 4824, 6,    4825, 6,
                                            4826, 6, 4827, 6, 4828, 6, 4829, 6, 4830, 6,    4831, 6,
                                            4832, 6, 4833, 6, 4834, 6, 4835, 6, 4835, kHold};
const std::int32_t missileAnimation[] = {4895, 6, 4896, 6, 4897, 6, 4898, 6, -1, kLoop};
const std::int32_t pullingColumnFrames[4] = {4940, 4941, 4942, 4941};

std::int32_t bossShotDescriptor(std::int32_t kind) {
    // Kind 15 gives index 3 and so descriptor 43. Kind 20 gives index 8, whose -1 reads the same
    // as an index out of range.
    const std::int32_t index = kind - kFirstBossShot;
    if (index < 0 ||
        index >= static_cast<std::int32_t>(sizeof(descriptors) / sizeof(*descriptors))) {
        return -1;
    }
    return descriptors[index];
}
