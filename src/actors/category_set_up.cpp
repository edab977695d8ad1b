// Which function builds an actor of each category. A category stays empty until its behaviours
// are part of the program; the stage loader spawns nothing of an empty category.
#include "actors/boss.h"
#include "actors/drops.h"
#include "actors/effects.h"
#include "actors/enemies.h"
#include "actors/enemy_shots.h"
#include "actors/hero_attacks.h"
#include "world/actor.h"

const ActorSetUp categorySetUp[kActorCategoryCount] = {
    nullptr,          // Hero: the Hero constructor sets itself up
    setUpBoss,        // Boss
    setUpEnemy,       // Enemy
    setUpHeroAttack,  // HeroAttack
    setUpEnemyShot,   // EnemyShot
    setUpDrop,        // Drop
    setUpEffect,      // Effect
};
