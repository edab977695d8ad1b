// Which function builds an actor of each category. A category stays empty until its behaviours
// are part of the program; the stage loader spawns nothing of an empty category.
#include "actors/boss.h"
#include "actors/effects.h"
#include "actors/hero_attacks.h"
#include "world/actor.h"

const ActorSetUp categorySetUp[kActorCategoryCount] = {
    nullptr,  // Hero: the Hero constructor sets itself up
    setUpBoss,  // Boss
    nullptr,  // Enemy
    setUpHeroAttack,  // HeroAttack
    nullptr,  // EnemyShot
    nullptr,  // Drop
    setUpEffect,  // Effect
};
