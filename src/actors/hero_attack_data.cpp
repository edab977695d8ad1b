// What tells the nine hero attacks apart: animation, sounds, offset from the hero and what keeps
// each one alive.
#include "actors/hero_attack_data.h"

namespace {

constexpr std::int32_t kHold = -1;
constexpr std::int32_t kSwingSound = 100;
constexpr std::int32_t kAirSwingSound = 101;
constexpr std::int32_t kRisingSound = 106;
constexpr std::int32_t kHitSound = 108;
constexpr std::int32_t kHeavyHitSound = 109;

const std::int32_t airSequence[] = {3640, 6, 3641, 6, 3642, 6, 3643, 6, 3643, kHold};
const std::int32_t crouchSequence[] = {3620, 6, 3621, 6, 3622, kHold};
const std::int32_t gaugeSequence[] = {3630, 6, 3631, 6, 3632, 6, 3633, 6, 3633, kHold};
const std::int32_t dashSequence[] = {3670, 6, 3671, 6, 3672, 6, 3672, kHold};
const std::int32_t risingSequence[] = {3650, 6, 3651, 6, 3652, 6, 3653, 6, 3653, kHold};
const std::int32_t standSequence[] = {3610, 6, 3611, 6, 3612, 6, 3612, kHold};
const std::int32_t walkSequence[] = {3662, 12, 3661, 6, 3660, 6, 3662, kHold};

const SpriteOffset airOffsets[] = {{3640, -58, -50}, {kAnySprite, 17, -20}};
const SpriteOffset gaugeOffsets[] = {
    {3630, 5, -10}, {3631, 0, 0}, {3632, 90, -46}, {kAnySprite, 80, -67}};

}  // namespace

const HeroAttackKind heroAttackKinds[kHeroAttackKindCount] = {
    // Air attack
    {airSequence, kAirSwingSound, kHitSound, 0, 0, airOffsets, true, HeroState::AirAttack, true},
    // Crouch attack
    {crouchSequence, kSwingSound, kHitSound, 0, 0, nullptr, true, HeroState::CrouchAttack, false},
    // Gauge attack swing
    {gaugeSequence, kNoSound, kHitSound, 0, 0, gaugeOffsets, false, HeroState::Stand, false},
    // Gauge attack wave
    {nullptr, kNoSound, kHeavyHitSound, 0, 0, nullptr, false, HeroState::Stand, false},
    // Dash attack
    {dashSequence, kSwingSound, kHitSound, 64, 5, nullptr, false, HeroState::Stand, false},
    // Rising attack
    {risingSequence, kRisingSound, kHeavyHitSound, 0, 0, nullptr, false, HeroState::Stand, false},
    // Stand attack
    {standSequence, kSwingSound, kHitSound, 64, 0, nullptr, true, HeroState::StandAttack, false},
    // Walk attack
    {walkSequence, kSwingSound, kHitSound, 90, -10, nullptr, true, HeroState::WalkAttack, false},
    // The counter burst: not drawn, its own hit reaction, alive while the hero counters.
    {nullptr, kNoSound, kHitSound, 0, 0, nullptr, true, HeroState::GuardCounter, false},
};
