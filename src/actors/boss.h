// The five boss kinds: the Boss entry of the category set-up table and each kind's slots.
#pragma once

#include <cstdint>

class Actor;

constexpr std::int32_t kBossKindCount = 5;

// Calls the kind's init and fills its death, update and hit-box slots; other kinds are left
// without a descriptor, so the next sweep removes them.
void setUpBoss(Actor* actor, std::int32_t kind);

// Kind 0, the hovering gunner.
void boss0Init(Actor* boss);
void boss0Death(Actor* boss);
void boss0Update(Actor* boss);
void boss0HitBox(Actor* boss);

// Kind 1, the leaping brawler.
void boss1Init(Actor* boss);
void boss1Death(Actor* boss);
void boss1Update(Actor* boss);
void boss1HitBox(Actor* boss);

// Kind 2, the corner floater.
void boss2Init(Actor* boss);
void boss2Death(Actor* boss);
void boss2Update(Actor* boss);
void boss2HitBox(Actor* boss);

// Kind 3, the two-part thrower.
void boss3Init(Actor* boss);
void boss3Death(Actor* boss);
void boss3Update(Actor* boss);
void boss3HitBox(Actor* boss);

// Kind 4, the walker.
void boss4Init(Actor* boss);
void boss4Death(Actor* boss);
void boss4Update(Actor* boss);
void boss4HitBox(Actor* boss);
