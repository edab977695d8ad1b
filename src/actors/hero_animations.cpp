// The hero's sprite sequences, one per HeroState.
#include "actors/hero_animations.h"

namespace {

// Holds the frame tables that play while the hero is in a state. Hero::changeState uses the
// state's number as the index into heroAnimations and starts the sequence found there, and the
// attack steps watch for its end to leave the state. The frame counts are therefore timing as
// well: they decide how long such a state lasts and which sprite is up when an attack spawns.
constexpr std::int32_t kHold = -1;
constexpr std::int32_t kLoop = 0;

const std::int32_t standSequence[] = {3000, kHold};
const std::int32_t walkSequence[] = {3010, 6, 3011, 6, 3012, 6, 3013, 6, 3010, kLoop};
const std::int32_t dashSequence[] = {3020, 6, 3021, 6, 3022, 6, 3023, 6, 3020, kLoop};
const std::int32_t dashStopSequence[] = {3000, kHold};
const std::int32_t jumpSequence[] = {3030, kHold};
const std::int32_t landSequence[] = {3050, 6, 3051, 6, 3052, 6, 3052, kHold};
const std::int32_t hurtSequence[] = {3003, kHold};
const std::int32_t crouchSequence[] = {3001, kHold};
const std::int32_t skidSequence[] = {3001, kHold};
const std::int32_t slideSequence[] = {3060, 6, 3061, 6, 3062, 6, 3063, 6, 3064, 6, 3064, kHold};
const std::int32_t airborneSequence[] = {3033, kHold};
const std::int32_t guardSequence[] = {3002, kHold};
const std::int32_t stageClearSequence[] = {3300, 36, 3306, 42, 3300, 42, 3306, 42,
                                           3300, 18, 3301, 18, 3302, 18, 3303, 18,
                                           3304, 18, 3305, 18, 3306, 72, 3306, kHold};
// No sprite: the death sequence draws the hero itself.
const std::int32_t deadSequence[] = {-1, kHold};
const std::int32_t guardCounterSequence[] = {3100, 6, 3101, 6, 3102, 6, 3103, 6, 3103, kHold};
const std::int32_t standAttackSequence[] = {3200, 18, 3000, kHold};
const std::int32_t walkAttackSequence[] = {3260, 6, 3261, 6, 3262, 24, 3000, kHold};
const std::int32_t dashAttackSequence[] = {3230, 6, 3231, 6, 3231, kHold};
const std::int32_t crouchAttackSequence[] = {3220, 3, 3221, 12, 3221, kHold};
const std::int32_t airAttackSequence[] = {3210, 6, 3211, 18, 3211, kHold};
// GaugeSwing spawns at frame 12, as 3241 comes up, and GaugeWave at frame 18 (12 + 6), as 3242
// does; change these counts together with gaugeAttack().
const std::int32_t gaugeAttackSequence[] = {3240, 12, 3241, 6, 3242, 18, 3242, kHold};
const std::int32_t risingAttackSequence[] = {3250, 6, 3251, 6, 3252, 18, 3252, kHold};

}  // namespace

// Indexed by the HeroState number, so the order here must follow the enum. A missing entry at the
// end would leave a null pointer for changeState to start.
const std::int32_t* const heroAnimations[kHeroStateCount] = {
    standSequence,       walkSequence,         dashSequence,         dashStopSequence,
    jumpSequence,        landSequence,         hurtSequence,         crouchSequence,
    skidSequence,        slideSequence,        airborneSequence,     guardSequence,
    stageClearSequence,  deadSequence,         guardCounterSequence, standAttackSequence,
    walkAttackSequence,  dashAttackSequence,   crouchAttackSequence, airAttackSequence,
    gaugeAttackSequence, risingAttackSequence,
};
