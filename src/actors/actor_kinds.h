// Numbers of the actor kind descriptors that behaviours name; the table itself is actorKinds.
#pragma once

#include "world/actor_kind.h"

namespace ActorKindId {
constexpr int Hero = 0;
constexpr int Boss3 = 1;
constexpr int Boss0 = 2;
constexpr int Boss1 = 3;
constexpr int Boss2 = 4;
constexpr int Boss4 = 5;
constexpr int FirstHeroAttack = 26;
constexpr int BossWreck = 57;
constexpr int ScorePickup = 58;
constexpr int HealPickup = 59;
constexpr int Effect = 60;
}  // namespace ActorKindId
