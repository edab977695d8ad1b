// Boss kind 4, the walker: walks toward the hero for 200 updates on the ground, then hops.
#include "actors/actor_kinds.h"
#include "actors/boss.h"
#include "actors/boss_rules.h"
#include "actors/enemy_rules.h"
#include "world/actor.h"

namespace {

// Drives a boss that alternates between walking at the hero and hopping, with frameCounter as its
// only clock. Each update picks one branch in a fixed order: hurt, airborne, walking, hopping.
// Being airborne clears the clock, so a new walk is counted from the landing.
constexpr std::int32_t kWalkUpdates = 200;
constexpr std::int32_t kWalkSpeed = 4;
constexpr std::int32_t kHopSpeed = -10;
constexpr std::int32_t kHurtSprite = 4990;
constexpr std::int32_t kAirSprite = 4991;
constexpr std::int32_t kWreckPeriods = 1;

}  // namespace

void boss4Init(Actor* boss) {
    boss->descriptor = &actorKinds[ActorKindId::Boss4];
    boss->dropCount[0] = 8;
    boss->dropCount[1] = 3;
    boss->animation.start(boss4Animation);
    boss->param[0] = 0;  // no meaning for the walker: only cleared
}

void boss4Death(Actor* boss) {
    bossDeath(boss, kWreckPeriods, true);
}

void boss4HitBox(Actor* boss) {
    Actor::defaultHitBox(boss);
}

void boss4Update(Actor* boss) {
    std::int32_t sprite = boss->animation.next();
    const std::uint32_t colour = bossTint(boss);
    leaveGroundIfRising(boss);
    turnAtWalls(boss);
    // Counts hurt updates as well, so being hit uses up walking time.
    const std::int32_t c = boss->frameCounter++;
    if (boss->hurtTimer > 0) {
        sprite = kHurtSprite;
    } else if (!boss->onGround) {
        sprite = kAirSprite;
        boss->frameCounter = 0;
    } else if (c < kWalkUpdates) {
        // Two steps a frame: each walking sprite shows for 3 updates.
        sprite = boss->animation.next();
        // Turns afresh on each update; a hero at the same x counts as left.
        boss->facingRight = heroPixelX() > boss->position.pixelX() ? 1 : 0;
        boss->velocity.setPixelX(boss->facingRight ? kWalkSpeed : -kWalkSpeed);
    } else {
        sprite = kAirSprite;
        // Repeats on later updates until onGround reads 0, which then restarts the count.
        boss->velocity.setPixels(0, kHopSpeed);
    }
    drawBoss(boss, sprite, colour);
}
