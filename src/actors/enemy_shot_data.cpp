// Descriptors and sprite sequences of the enemies' shots: (sprite id, frames) pairs, frames 0
// looping, -1 holding.
#include "actors/enemy_shot_data.h"

namespace {

// Pairs each enemy shot with a descriptor number and, where it is animated, a sprite sequence. The
// set-up code looks the number up in actorKinds and starts the sequence on the new actor.
// Sequences that end name their last sprite twice, once for its normal time and once to hold it.
constexpr std::int32_t kHold = -1;
constexpr std::int32_t kLoop = 0;

const std::int32_t fallingBombSpin[] = {5000, 6,    5001, 6,    5002, 6,    5003, 6,    5004,
                                        6,    5005, 6,    5006, 6,    5007, 6,    5007, kHold};
const std::int32_t splashBurst[] = {5010, 6,    5011, 6,    5012, 6,    5013, 6,    5014,
                                    6,    5015, 6,    5016, 6,    5017, 6,    5017, kHold};
const std::int32_t groundShotGlow[] = {5020, kHold};
const std::int32_t slantBombSpin[] = {4060, 4, 4061, 4, 4062, 4, 4063, 4, 0, kLoop};
const std::int32_t waveRipple[] = {4125, 6, 4125, 6, 0, kLoop};
// Sixteen sprites of 6 frames each, 96 frames before the hold.
const std::int32_t blastBurst[] = {4820, 6, 4821, 6, 4822, 6, 4823, 6, 4824, 6,    4825, 6,
                                   4826, 6, 4827, 6, 4828, 6, 4829, 6, 4830, 6,    4831, 6,
                                   4832, 6, 4833, 6, 4834, 6, 4835, 6, 4835, kHold};
const std::int32_t flameBurn[] = {6100, 5, 6101, 5, 6102, 5, 6103, 5, 6104, 5,    6105, 5,
                                  6106, 5, 6107, 5, 6108, 5, 6109, 5, 6110, 5,    6111, 5,
                                  6112, 5, 6113, 5, 6114, 5, 6115, 5, 6115, kHold};

}  // namespace

// The order is that of EnemyShotKind and must also match shotSlots, since one index reads both
// tables.
const EnemyShotRow enemyShotRows[kEnemyFiredShotKinds] = {
    {35, fallingBombSpin}, {36, splashBurst},   {55, groundShotGlow}, {50, nullptr},
    {51, nullptr},         {54, slantBombSpin}, {49, waveRipple},     {37, blastBurst},
    {44, nullptr},         {53, nullptr},       {56, nullptr},        {52, nullptr},
};

// Kept apart because kind 20 lies beyond the table's twelve rows.
const EnemyShotRow flameShotRow = {38, flameBurn};
