// The shots that bosses fire: set-up by kind, flights, lifetimes bound to the firing boss, and
// their drawing on the shot layer.
#include "actors/boss_shots.h"

#include <algorithm>

#include "accessors/accessors.h"
#include "actors/boss_shot_data.h"
#include "graphics/direct_graphics.h"
#include "maths/geometry.h"
#include "world/actor.h"
#include "world/actor_manager.h"

namespace {

// Gives boss shots their behaviour: setUpBossShot chooses the functions by kind, and the update
// functions then move, time and draw the shot. Hit points double as the life flag, and many kinds
// set them to 0 once the parent boss is no longer alive. The meaning of stateWork and param slots
// depends on the kind, and some slots change meaning during a shot's life. The hit box functions
// read what the updates leave behind, such as the mine's state, the column's frames left and the
// arm's head.
constexpr int kShotLayer = 5;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kArmingRed = 0xFFFF0000;

constexpr std::int32_t kDropSprite = 4842;
constexpr std::int32_t kMineSprite = 4810;
constexpr std::int32_t kDiscSprite = 4920;
constexpr std::int32_t kStarSprite = 6090;
constexpr std::int32_t kArmBaseSprite = 6120;
constexpr std::int32_t kArmLinkSprite = 6121;
constexpr std::int32_t kArmHeadSprite = 6122;

constexpr std::int32_t kMineReach = 128;
constexpr std::int32_t kMineSpeed = 4;
constexpr std::int32_t kColumnFade = 32;
constexpr std::int32_t kColumnHarmless = 64;
constexpr std::int32_t kColumnPull = 4;
constexpr float kColumnScaleY = 1.5625f;

// Homing mine: frames in its state (seek, arm, blast).
constexpr int kMineClock = 0;

void draw(const Actor* shot, std::int32_t sprite, bool facingRight, std::int32_t angle,
          std::int32_t blend = BlendMode::Alpha, std::uint32_t colour = kWhite,
          float scale = 1.0f) {
    getGraphics().drawSpriteAt(kShotLayer, sprite, &shot->position, facingRight, blend, colour,
                               angle, scale, scale);
}

// Returns the count before the increment, so a shot's first update sees 0 and can do its one-time
// work there.
std::int32_t readCounter(Actor* shot) {
    return shot->frameCounter++;
}

// The result overwrites the hit points on each update, so for the shots that use it they are a
// plain flag and not a store of health.
std::int32_t aliveWhile(bool condition) {
    return condition ? 1 : 0;
}

// Velocity that reaches the target in whole pixels after `frames` frames.
void headFor(Actor* shot, std::int32_t frames) {
    // The frame count must not be zero. A target 100 pixels to the right with 20 frames gives 5
    // pixels a frame.
    const float dx = static_cast<float>(shot->stateWork[kDropTargetX] - shot->position.pixelX());
    const float dy = static_cast<float>(shot->stateWork[kDropTargetY] - shot->position.pixelY());
    shot->velocity.setFloats(dx / static_cast<float>(frames), dy / static_cast<float>(frames));
}

}  // namespace

bool isBossShotKind(std::int32_t kind) {
    return bossShotDescriptor(kind) >= 0;
}

void setUpBossShot(Actor* shot, std::int32_t kind) {
    const std::int32_t descriptor = bossShotDescriptor(kind);
    if (descriptor < 0) {
        return;
    }
    shot->descriptor = &actorKinds[descriptor];
    shot->onDeath = Actor::noDeathAction;
    switch (kind) {
        case BossShotKind::FanBolt:
            shot->animation.start(fanBoltAnimation);
            // The angle comes from the velocity, which therefore has to be stored before the
            // set-up runs.
            fanBoltInit(shot);
            shot->onUpdate = fanBoltUpdate;
            break;
        case BossShotKind::RisingDrop:
            shot->onUpdate = risingDropUpdate;
            break;
        case BossShotKind::TrailDrop:
            trailDropInit(shot);
            shot->onUpdate = trailDropUpdate;
            break;
        case BossShotKind::HomingMine:
            shot->animation.start(homingMineAnimation);
            shot->onUpdate = homingMineUpdate;
            shot->onHitBox = homingMineHitBox;
            break;
        case BossShotKind::StrikeArea:
            shot->onUpdate = strikeAreaUpdate;
            break;
        case BossShotKind::Missile:
            shot->animation.start(missileAnimation);
            shot->onUpdate = missileUpdate;
            break;
        case BossShotKind::SpinningDisc:
            shot->onUpdate = spinningDiscUpdate;
            break;
        case BossShotKind::PullingColumn:
            shot->onUpdate = pullingColumnUpdate;
            shot->onHitBox = pullingColumnHitBox;
            break;
        case BossShotKind::ExtendingArm:
            extendingArmInit(shot);
            shot->onUpdate = extendingArmUpdate;
            shot->onHitBox = extendingArmHitBox;
            break;
        // Serves SpinningStar, the one boss shot kind without a case of its own.
        default:
            shot->onUpdate = spinningStarUpdate;
            break;
    }
}

void fanBoltInit(Actor* shot) {
    // Taken once here, so a later change of velocity would not turn the drawn bolt.
    shot->stateWork[kFanBoltAngle] = vectorAngle(shot->velocity.pixelX(), shot->velocity.pixelY());
}

void trailDropInit(Actor* shot) {
    const std::int32_t x = shot->position.pixelX();
    const std::int32_t y = shot->position.pixelY();
    shot->stateWork[kTrailOlderX] = x;
    shot->stateWork[kTrailOlderY] = y;
    shot->stateWork[kTrailLatestX] = x;
    shot->stateWork[kTrailLatestY] = y;
}

void extendingArmInit(Actor* shot) {
    shot->param[kArmHeadX] = shot->position.pixelX();
    // The starting velocity becomes the speed of the head and is then cleared, so the base stays
    // where it was fired while the head moves away. The speed has to be read before the clear.
    shot->param[kArmHeadSpeed] = shot->velocity.pixelX();
    shot->velocity.clear();
}

// The animation is stepped before it is asked whether it runs, so that the bolt lasts exactly
// as many frames as its animation, like the enemies' animated shots.
void fanBoltUpdate(Actor* shot) {
    const std::int32_t sprite = shot->animation.next();
    shot->hitPoints = aliveWhile(shot->animation.isRunning() && shot->parent.isAlive());
    draw(shot, sprite, true, shot->stateWork[kFanBoltAngle]);
}

void risingDropUpdate(Actor* shot) {
    const std::int32_t c = readCounter(shot);
    shot->hitPoints = aliveWhile(shot->parent.isAlive());
    // Frames 0 to 19 carry the drop in a straight line to its target, frame 20 stops it there, and
    // from frame 21 on gravity makes it fall.
    if (c == 0) {
        headFor(shot, 20);
    } else if (c == 20) {
        shot->velocity.clear();
    } else if (c > 20) {
        shot->velocity.applyGravity();
    }
    draw(shot, kDropSprite, true, 0);
}

void trailDropUpdate(Actor* shot) {
    const std::int32_t c = readCounter(shot);
    shot->hitPoints = aliveWhile(shot->parent.isAlive());
    const std::int32_t x = shot->position.pixelX();
    const std::int32_t y = shot->position.pixelY();
    std::int32_t* work = shot->stateWork;
    if (c == 0) {
        // The older trail position shares slots 0 and 1 with the target that the boss wrote.
        // headFor must read the target before the next lines overwrite it with the current
        // position.
        headFor(shot, 40);
        work[kTrailOlderX] = work[kTrailLatestX] = x;
        work[kTrailOlderY] = work[kTrailLatestY] = y;
    } else {
        // The two latest positions, for the trail.
        work[kTrailOlderX] = work[kTrailLatestX];
        // The older pair takes over the latest value before this line replaces it. In the other
        // order both trail sprites would lie on the same spot.
        work[kTrailLatestX] = x;
        work[kTrailOlderY] = work[kTrailLatestY];
        work[kTrailLatestY] = y;
        if (c > 40) {
            shot->velocity.applyGravity();
        } else if (c == 40) {
            shot->velocity.clear();
        }
    }
    // Three drops are queued from the oldest position to the newest, with an opacity of 40 percent
    // (0x66), 80 percent (0xCC) and full.
    DirectGraphics& graphics = getGraphics();
    graphics.drawSprite(kShotLayer, kDropSprite, work[kTrailOlderX], work[kTrailOlderY], true,
                        BlendMode::AlphaModulate, 0x66FFFFFF, 0, 1.0f, 1.0f);
    graphics.drawSprite(kShotLayer, kDropSprite, work[kTrailLatestX], work[kTrailLatestY], true,
                        BlendMode::AlphaModulate, 0xCCFFFFFF, 0, 1.0f, 1.0f);
    // Where this frame's move will take it.
    const FixedVec ahead = shot->position.sum(shot->velocity);
    graphics.drawSpriteAt(kShotLayer, kDropSprite, &ahead, true, BlendMode::Alpha, kWhite, 0, 1.0f,
                          1.0f);
}

void homingMineUpdate(Actor* shot) {
    // Only the blast steps the animation, and before the test below, so that it lasts exactly
    // the animation's frames.
    const std::int32_t blastSprite = shot->state == 2 ? shot->animation.next() : kMineSprite;
    shot->hitPoints = aliveWhile(shot->parent.isAlive() && shot->animation.isRunning());
    switch (shot->state) {
        case 0: {
            const std::int32_t s = shot->stateWork[kMineClock]++;
            if (s == 0) {
                // The box stays empty through seeking and arming, because homingMineHitBox does
                // nothing before state 2. The mine can therefore harm by touch only once it
                // blasts.
                shot->hitBox = Rect();
            } else {
                const FixedVec hero = getActors().heroPosition();
                // Aimed afresh on each seeking update after the first, which is what makes the
                // mine follow a moving hero.
                aimVelocity(shot->velocity, shot->position, hero, kMineSpeed);
                if (Rect::centredSquare(kMineReach).offsetCopy(shot->position).contains(hero)) {
                    shot->setStateOnly(1);
                }
            }
            draw(shot, kMineSprite, true, 0);
            break;
        }
        case 1: {
            const std::int32_t s = shot->stateWork[kMineClock]++;
            std::int32_t sprite = kMineSprite;
            std::uint32_t colour = kWhite;
            if (s == 0) {
                // Stops the mine for good: neither arming nor the blast sets a velocity again, so
                // the blast happens where the arming began.
                shot->velocity.clear();
            } else if (s <= 15) {
                // The sprite advances every 4 frames: s of 1 to 3 gives the first, 4 to 7 the
                // second, 8 to 11 the third and 12 to 15 the fourth, which the next branch keeps.
                sprite = kMineSprite + s / 4;
            } else if (s <= 47) {
                sprite = kMineSprite + 3;
                // Blinks in steps of 4 frames: white for s of 16 to 19, red for 20 to 23, and so
                // on until red for 44 to 47.
                colour = (s & 4) != 0 ? kArmingRed : kWhite;
            } else {
                shot->setStateOnly(2);
            }
            draw(shot, sprite, true, 0, BlendMode::Alpha, colour);
            break;
        }
        default:
            draw(shot, blastSprite, true, 0, BlendMode::Add, kWhite, 3.0f);
            break;
    }
}

void homingMineHitBox(Actor* shot) {
    if (shot->state != 2) {
        return;
    }
    // During the blast the clock is counted here and not in homingMineUpdate. It must be 0 when
    // the state begins, or the box would not be set.
    const std::int32_t s = shot->stateWork[kMineClock]++;
    if (s == 0) {
        shot->hitBox = shot->descriptor->hitBox;
        // Enlarged by the same factor as the blast sprite, while the box is still relative to the
        // shot, and only then moved to the shot's place.
        shot->hitBox.scale(3.0f);
        shot->hitBox.offsetBy(shot->position);
    } else if (s == 15) {
        // The harm ends here even if the blast animation is still running.
        shot->hitBox = Rect();
    }
}

void strikeAreaUpdate(Actor* shot) {
    const Actor* boss = shot->parent.get();
    // The parent's life is tested first, so the boss's state is read only while there is a living
    // boss.
    if (!shot->parent.isAlive() || boss->state != shot->param[kStrikeFiringState]) {
        shot->hitPoints = 0;
    }
    if (boss) {
        shot->position = boss->position;
    }
}

void missileUpdate(Actor* shot) {
    if (!shot->parent.isAlive()) {
        // Hit points are touched only when the boss is gone, so unlike the shots using aliveWhile
        // the missile keeps its own count until then.
        shot->hitPoints = 0;
    }
    draw(shot, shot->animation.next(), shot->facingRight != 0, 0);
}

void spinningDiscUpdate(Actor* shot) {
    const std::int32_t c = readCounter(shot);
    draw(shot, kDiscSprite, true, c * 128);
}

void pullingColumnUpdate(Actor* shot) {
    const std::int32_t c = readCounter(shot);
    // Each of the four frames shows for 4 updates, so the cycle repeats after 16.
    const std::int32_t sprite = pullingColumnFrames[(c / 4) % 4];
    // Compares the value before the decrement: a column given 100 frames lives through 100 updates
    // and gets 0 hit points on the next one.
    const std::int32_t before = shot->stateWork[kColumnFramesLeft]--;
    shot->hitPoints = aliveWhile(shot->parent.isAlive() && before > 0);
    const std::int32_t n = shot->frameCounter;
    const std::int32_t r = shot->stateWork[kColumnFramesLeft];
    std::uint32_t colour = kWhite;
    if (n < kColumnFade || r < kColumnFade) {
        // The smaller distance from either end sets the opacity: 8 on the first update, 248 on the
        // 31st, full from the 32nd, and the same downwards at the end. The clamp matters once r is
        // negative, since -8 shifted into the top byte would show as nearly opaque.
        const std::int32_t alpha = std::max(8 * std::min(n, r), 0);
        colour = (static_cast<std::uint32_t>(alpha) << 24) | 0x00FFFFFFu;
    } else {
        // The hero is dragged 4 pixels an update toward the column, but only while it is fully
        // opaque. The pull starts before the harm, which pullingColumnHitBox holds back for
        // longer.
        Hero& hero = getActors().getHero();
        hero.position.addPixelX(shot->position.pixelX() > hero.position.pixelX() ? kColumnPull
                                                                                 : -kColumnPull);
    }
    getGraphics().drawSprite(kShotLayer, sprite, shot->position.pixelX(), 300, true,
                             BlendMode::AlphaModulate, colour, 0, 1.0f, kColumnScaleY);
}

void pullingColumnHitBox(Actor* shot) {
    if (shot->frameCounter < kColumnHarmless ||
        shot->stateWork[kColumnFramesLeft] < kColumnHarmless) {
        shot->hitBox = Rect();
        return;
    }
    const std::int32_t x = shot->position.pixelX();
    const Rect& box = shot->descriptor->hitBox;
    // Only the sides come from the descriptor. The height is fixed at 0 to 600, whatever the
    // shot's own y is.
    shot->hitBox.set(x + box.left, 0, x + box.right, 600);
}

void extendingArmUpdate(Actor* shot) {
    // Hit points are the arm's remaining lifetime, one spent on each update. The value before the
    // subtraction also picks the sprite set, which changes every 8 updates.
    const std::int32_t h = shot->hitPoints;
    const bool f = shot->facingRight != 0;
    shot->hitPoints = subtractHitPoints(shot->hitPoints, 1);
    if (!shot->parent.isAlive()) {
        shot->hitPoints = 0;
    }
    shot->param[kArmHeadX] += shot->param[kArmHeadSpeed];
    const std::int32_t head = shot->param[kArmHeadX];
    const std::int32_t x0 = shot->position.pixelX();
    const std::int32_t y0 = shot->position.pixelY();
    const std::int32_t o = (h & 8) != 0 ? 10 : 0;
    DirectGraphics& graphics = getGraphics();
    // The body in pieces of at most ten 64-pixel links, each one sprite stretched.
    float length = static_cast<float>(f ? head - x0 : x0 - head) / 64.0f;
    // With the base at 100 and the head at 900, facing right, the length is 12.5 links. The first
    // piece runs from 132 to 772 and is drawn at its middle, 452, stretched 10 times; the second
    // adds 160 pixels, is drawn at 852 and stretched 2.5 times. A head level with or behind the
    // base gives no links.
    std::int32_t cursor = x0 + 32;
    while (length > 0.0f) {
        std::int32_t segment;
        float scaleX;
        if (length > 10.0f) {
            segment = 640;
            scaleX = 10.0f;
        } else {
            segment = static_cast<std::int32_t>(64.0f * length);
            scaleX = length;
        }
        if (!f) {
            segment = -segment;
        }
        cursor += segment;
        graphics.drawSprite(kShotLayer, kArmLinkSprite + o, cursor - segment / 2, y0, f,
                            BlendMode::Alpha, kWhite, 0, scaleX, 2.0f);
        length -= 10.0f;
    }
    graphics.drawSprite(kShotLayer, kArmBaseSprite + o, x0, y0, f, BlendMode::Alpha, kWhite, 0,
                        2.0f, 2.0f);
    graphics.drawSprite(kShotLayer, kArmHeadSprite + o, head, y0, f, BlendMode::Alpha, kWhite, 0,
                        2.0f, 2.0f);
}

void extendingArmHitBox(Actor* shot) {
    const bool f = shot->facingRight != 0;
    const std::int32_t head = shot->param[kArmHeadX];
    const std::int32_t x0 = shot->position.pixelX();
    const std::int32_t y0 = shot->position.pixelY();
    const Rect& box = shot->descriptor->hitBox;
    // The smaller x has to come first, so base and head swap places with the facing. With the base
    // at 100 and the head at 900 the box runs from 100 to 916 before the descriptor's margins are
    // added.
    shot->hitBox.set((f ? x0 : head - 16) + box.left, y0 + box.top,
                     (f ? head + 16 : x0) + box.right, y0 + box.bottom);
}

void spinningStarUpdate(Actor* shot) {
    const std::int32_t c = readCounter(shot);
    // The first drawing is already turned by one step, while the disc starts at angle 0.
    draw(shot, kStarSprite, shot->facingRight != 0, (c + 1) * 256);
}
