// The playthrough's player: walks toward the nearest enemy (or a heal pickup when wounded, or the
// stage's right end), hits what is in reach with the rising, walk or stand attack, guards what is
// about to land and counters it, jumps walls, steps and pits, drops into a pit to fight what is
// in it, and jumps out of damage tiles.
#include "playthrough_bot.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "actors/drops.h"
#include "actors/hero.h"
#include "input/direct_input.h"
#include "world/actor.h"
#include "world/actor_manager.h"
#include "world/stage_file.h"
#include "world/stage_map.h"

namespace {

// The hero's terrain box reaches 15 pixels behind and 25 in front of its position, 63 up and
// down; its attacks reach these boxes around it (facing right).
constexpr std::int32_t kBack = 15, kFront = 25, kHalfHeight = 63;
constexpr Rect kStandReach{0, -64, 128, 64};
constexpr Rect kAirReach{-83, -120, 117, 80};
// The walk attack, a step further and harder, reaches less high.
constexpr Rect kWalkReach{0, -35, 130, 15};
// The rising attack's blow around the hero.
constexpr Rect kRisingReach{-100, -100, 100, 100};
// A jump from standing rises this far.
constexpr std::int32_t kJumpHeight = 150;
// How close the hero walks up to an enemy before it waits for it to come into reach.
constexpr std::int32_t kStandOff = 50;
// Something this close to the hero's body is about to hit it.
constexpr std::int32_t kGuardMargin = 36;
// Below this the hero no longer trades blows while standing in a damage tile.
constexpr std::int32_t kLowHitPoints = 50;
// How far a wounded hero goes out of its way for a heal pickup.
constexpr std::int32_t kHealReach = 400;

std::uint8_t attributesAt(const StageMap& map, std::int32_t x, std::int32_t y) {
    if (x < 0 || y < 0)
        return 0;
    const std::int32_t column = x >> StageMap::kTileShift, row = y >> StageMap::kTileShift;
    if (column >= map.getWidth() || row >= map.getHeight())
        return 0;
    return map.attributesAt(static_cast<std::int64_t>(row) * map.getWidth() + column);
}

bool standsOn(std::uint8_t attributes) {
    return (attributes & 2) != 0;
}
bool isWall(std::uint8_t attributes) {
    return (attributes & 3) == 3;
}
bool hurts(std::uint8_t attributes) {
    return (attributes >> TileAttribute::DamageShift) != 0;
}

Rect reachOf(const Rect& reach, const FixedVec& at, bool facingRight) {
    return (facingRight ? reach : reach.mirrored()).offsetCopy(at);
}

bool anyInReach(ActorManager& actors, const Rect& reach) {
    for (ActorList* list : {&actors.enemyList(), &actors.bossList()})
        for (std::uint32_t i = 0; i < list->count(); ++i)
            if (list->item(i)->isAlive() && list->item(i)->hitBox.touches(reach))
                return true;
    return false;
}

// The nearest living actor of the list, of one kind unless kind is negative.
const Actor* nearest(ActorList& list, const FixedVec& from, std::int32_t kind = -1) {
    const Actor* best = nullptr;
    std::int64_t bestDistance = 0;
    for (std::uint32_t i = 0; i < list.count(); ++i) {
        const Actor* actor = list.item(i);
        if (!actor->isAlive() || (kind >= 0 && actor->kind != kind))
            continue;
        const std::int64_t dx = actor->position.pixelX() - from.pixelX();
        const std::int64_t dy = actor->position.pixelY() - from.pixelY();
        const std::int64_t distance = dx * dx + dy * dy;
        if (best == nullptr || distance < bestDistance) {
            best = actor;
            bestDistance = distance;
        }
    }
    return best;
}

// A shot that, at its present speed, touches the box within the next few frames.
bool shotIncoming(ActorManager& actors, const Rect& box) {
    constexpr std::int32_t kLookAhead = 8;
    ActorList& shots = actors.enemyShotList();
    for (std::uint32_t i = 0; i < shots.count(); ++i) {
        const Actor* shot = shots.item(i);
        const std::int32_t dx = shot->velocity.pixelX() * kLookAhead;
        const std::int32_t dy = shot->velocity.pixelY() * kLookAhead;
        const Rect swept{std::min(shot->hitBox.left, shot->hitBox.left + dx),
                         std::min(shot->hitBox.top, shot->hitBox.top + dy),
                         std::max(shot->hitBox.right, shot->hitBox.right + dx),
                         std::max(shot->hitBox.bottom, shot->hitBox.bottom + dy)};
        if (shot->isAlive() && swept.touches(box))
            return true;
    }
    return false;
}

// A wall in front of the hero's body, a few pixels ahead.
bool wallAhead(const StageMap& map, std::int32_t x, std::int32_t y, int direction) {
    const std::int32_t probeX = x + direction * (kFront + 6);
    for (std::int32_t probeY = y - kHalfHeight; probeY < y + kHalfHeight; probeY += 16)
        if (isWall(attributesAt(map, probeX, probeY)))
            return true;
    return false;
}

// The floor ends under the hero's back foot within the next two steps.
bool gapAhead(const StageMap& map, std::int32_t x, std::int32_t y, int direction) {
    const std::int32_t backFoot = x - direction * kBack + direction * 10;
    return !standsOn(attributesAt(map, backFoot, y + kHalfHeight + 1));
}

// A tile the hero's body overlaps hurts.
bool inDamage(const StageMap& map, std::int32_t x, std::int32_t y) {
    for (std::int32_t probeY = y - kHalfHeight; probeY < y + kHalfHeight; probeY += 16)
        for (const std::int32_t probeX : {x - kBack, x, x + kBack})
            if (hurts(attributesAt(map, probeX, probeY)))
                return true;
    return false;
}

}  // namespace

std::uint8_t BotButtons::mask() const {
    const std::pair<bool, Button> held[] = {{up, Button::Up},      {down, Button::Down},
                                            {left, Button::Left},  {right, Button::Right},
                                            {jump, Button::Jump},  {attack, Button::Attack},
                                            {guard, Button::Guard}};
    std::uint8_t bits = 0;
    for (const auto& [isDown, button] : held)
        if (isDown)
            bits |= buttonMask(button);
    return bits;
}

BotButtons PlaythroughBot::decide(ActorManager& actors, const StageMap& map) {
    BotButtons buttons;
    const Hero& hero = actors.getHero();
    const HeroState state = hero.getHeroState();
    const FixedVec at = hero.position;
    const std::int32_t x = at.pixelX(), y = at.pixelY();
    FixedVec apex = at;  // where a jump from here turns
    apex.setPixels(x, y - kJumpHeight);
    const bool onGround = hero.onGround != 0;
    const bool facingRight = hero.facingRight != 0;

    // The rising attack, the hardest blow, is Down, Up and Attack on three frames.
    if (risingStep == 1 && state == HeroState::Crouch) {
        risingStep = 2;
        buttons.up = true;
        return buttons;
    }
    if (risingStep == 2 && state == HeroState::Stand) {
        risingStep = 0;
        buttons.attack = attackWasDown = true;
        return buttons;
    }
    risingStep = 0;

    const Actor* enemy = nearest(actors.enemyList(), at);
    const Actor* boss = nearest(actors.bossList(), at);
    if (enemy == nullptr || (boss != nullptr && std::abs(boss->position.pixelX() - x) <
                                                    std::abs(enemy->position.pixelX() - x)))
        enemy = boss;
    const Actor* target = enemy != nullptr ? enemy : nearest(actors.dropList(), at);
    // A wounded hero first picks up a heal pickup close by.
    const Actor* heal =
        nearest(actors.dropList(), at, static_cast<std::int32_t>(DropKind::HealPickup));
    if (hero.hitPoints < 2 * kLowHitPoints && heal != nullptr &&
        std::abs(heal->position.pixelX() - x) < kHealReach) {
        target = heal;
        enemy = nullptr;
    }

    // Which way to go: up to the enemy, onto the pickup, or on to the right end of the stage.
    const std::int32_t goalX =
        target != nullptr ? target->position.pixelX() : map.getWidth() * StageMap::kTileSize;
    const std::int32_t dx = goalX - x;
    const bool enemyBelow =
        enemy != nullptr && enemy->hitBox.top > y + kStandReach.bottom && std::abs(dx) < 160;
    const std::int32_t standOff = enemy != nullptr && !enemyBelow ? kStandOff : 4;
    int direction = dx > standOff ? 1 : dx < -standOff ? -1 : 0;
    if (enemyBelow && std::abs(dx) < kStandOff)
        direction = facingRight ? 1 : -1;  // above it: walk on off the ledge

    bool attack = false, jump = false;
    const bool standing = onGround && (state == HeroState::Stand || state == HeroState::Walk);
    const bool canGuard =
        onGround && hero.gaugeExhausted == 0 && (standing || state == HeroState::Guard);
    const Rect closeBy{hero.hitBox.left - kGuardMargin, hero.hitBox.top - kGuardMargin,
                       hero.hitBox.right + kGuardMargin, hero.hitBox.bottom + kGuardMargin};
    if (state == HeroState::Guard && hero.stateWork[kHeroCounterLeft] > 0) {
        buttons.guard = true;  // a hit was just guarded: counter it
        attack = true;
        direction = 0;
    } else if (canGuard && !hero.isInvincible() &&
               (shotIncoming(actors, hero.hitBox) || anyInReach(actors, closeBy))) {
        buttons.guard = true;
        direction = 0;
    } else if (standing) {
        if (anyInReach(actors, kRisingReach.offsetCopy(at)) && !attackWasDown) {
            risingStep = 1;
            buttons.down = true;
            return buttons;
        }
        if (anyInReach(actors, reachOf(kWalkReach, at, facingRight))) {
            attack = true;  // the walk attack: the facing direction held
            direction = facingRight ? 1 : -1;
        } else if (anyInReach(actors, reachOf(kStandReach, at, facingRight))) {
            attack = true;
            direction = 0;
        } else if (anyInReach(actors, reachOf(kStandReach, at, !facingRight))) {
            direction = facingRight ? -1 : 1;  // turn to face it first
        } else if (anyInReach(actors, reachOf(kAirReach, apex, facingRight))) {
            jump = true;  // it is overhead: meet it in the air
        }
    } else if (state == HeroState::Airborne) {
        attack = anyInReach(actors, reachOf(kAirReach, at, facingRight));
    }

    // Stand in what hurts only to hit something, and never when weak: jump on out of it.
    if (standing && inDamage(map, x, y) && (!attack || hero.hitPoints <= kLowHitPoints)) {
        attack = false;
        jump = true;
        if (direction == 0)
            direction = facingRight ? 1 : -1;
    }

    if (standing && direction != 0 && !attack) {
        stalledFrames = x == lastX ? stalledFrames + 1 : 0;
        jump = jump || wallAhead(map, x, y, direction) ||
               (gapAhead(map, x, y, direction) && !enemyBelow) || stalledFrames >= 8;
    } else {
        stalledFrames = 0;
    }
    lastX = x;

    buttons.left = direction < 0;
    buttons.right = direction > 0;
    buttons.attack = attack && !attackWasDown;
    buttons.jump = jump && !jumpWasDown;
    attackWasDown = buttons.attack;
    jumpWasDown = buttons.jump;
    return buttons;
}
