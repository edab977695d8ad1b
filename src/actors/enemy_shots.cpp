// The EnemyShot set-up and the behaviours of the shots that enemies fire.
#include "actors/enemy_shots.h"

#include "accessors/accessors.h"
#include "actors/boss_shots.h"
#include "actors/enemy_shot_data.h"
#include "graphics/direct_graphics.h"
#include "maths/geometry.h"
#include "world/actor.h"
#include "world/actor_manager.h"

namespace {

constexpr std::int32_t kShotLayer = 5;
constexpr std::uint32_t kShotWhite = 0xFFFFFFFFu;
constexpr std::int32_t kSplashRaise = 16;
constexpr std::int32_t kSplashHarmfulFrames = 10;
constexpr std::int32_t kBlastHarmfulFrames = 10;
constexpr float kBlastScale = 3.0f;
constexpr float kFlameScale = 2.0f;
constexpr float kEmberDrag = 0.96f;
constexpr std::int32_t kEmberFallLimit = 2;

// The ground shot (param) and the level shot (stateWork): the height they were fired at, in
// whole pixels; leaving it ends them.
constexpr int kGroundShotHeight = 0;
// Shares slot number 0 with the constant above without clashing, because one indexes param and the
// other stateWork.
constexpr int kLevelShotHeight = 0;
// The bomb (stateWork): its drawing angle, along its flight until it lands.
constexpr int kBombAngle = 0;
// The wave (stateWork): its growing box, relative to its position.
constexpr int kWaveBoxLeft = 0;
constexpr int kWaveBoxTop = 1;
constexpr int kWaveBoxRight = 2;
constexpr int kWaveBoxBottom = 3;

struct ShotSlots {
    Actor::UpdateSlot update;
    Actor::HitBoxSlot hitBox;  // null: the descriptor's box at the position
    Actor::DeathSlot death;    // null: nothing
};

// Indexed by shot kind, so the rows must stay in the order of the EnemyShotKind values 0 to 11, in
// step with enemyShotRows.
const ShotSlots shotSlots[kEnemyFiredShotKinds] = {
    {fallingBombUpdate, nullptr, fallingBombDeath},
    {splashUpdate, splashHitBox, nullptr},
    {groundShotUpdate, nullptr, nullptr},
    {bombUpdate, nullptr, nullptr},
    {levelShotUpdate, nullptr, nullptr},
    {slantBombUpdate, nullptr, nullptr},
    {waveUpdate, waveHitBox, nullptr},
    {blastUpdate, blastHitBox, nullptr},
    {lobUpdate, nullptr, nullptr},
    {emberUpdate, nullptr, nullptr},
    {breakingShotUpdate, nullptr, nullptr},
    {beamUpdate, nullptr, nullptr},
};

void drawShot(const Actor* shot, std::int32_t sprite, bool facingRight, std::int32_t blend,
              std::int32_t angle, float scaleX, float scaleY) {
    // A negative sprite draws nothing, so callers can pass on what animation.next() returns
    // without checking it.
    if (sprite < 0) {
        return;
    }
    getGraphics().drawSpriteAt(kShotLayer, sprite, &shot->position, facingRight, blend, kShotWhite,
                               angle, scaleX, scaleY);
}

void drawPlain(const Actor* shot, std::int32_t sprite) {
    drawShot(shot, sprite, shot->facingRight != 0, BlendMode::Alpha, 0, 1.0f, 1.0f);
}

// Works from whole-pixel speeds, so a change smaller than a pixel may not turn the sprite.
std::int32_t speedAngle(const Actor* shot) {
    return vectorAngle(shot->velocity.pixelX(), shot->velocity.pixelY());
}

// Alive while not on the ground.
void endOnLanding(Actor* shot) {
    // Writes hitPoints outright on each update, so for these shots it is a plain alive flag and
    // not a count.
    shot->hitPoints = shot->onGround ? 0 : 1;
}

// Alive while the animation runs.
void endWithAnimation(Actor* shot) {
    // Called after animation.next(), so it judges the animation as this frame's step left it. The
    // sprite already fetched is still drawn on the last frame.
    shot->hitPoints = shot->animation.isRunning() ? 1 : 0;
}

// The wave grows three times as fast in height as in width: at c = 60 it is twice as tall but only
// a third wider, and it doubles in width at c = 180.
float waveWidthFactor(std::int32_t c) {
    return 1.0f + static_cast<float>(c) / 180.0f;
}

float waveHeightFactor(std::int32_t c) {
    return 1.0f + static_cast<float>(c) / 60.0f;
}

// Null hit box and death slots are skipped and not copied, so the actor keeps the handlers it
// already has. The update slot is always replaced.
void applyShotSlots(Actor* actor, const EnemyShotRow& row, const ShotSlots& slots) {
    actor->descriptor = &actorKinds[row.descriptor];
    if (row.animation) {
        actor->animation.start(row.animation);
    }
    actor->onUpdate = slots.update;
    if (slots.hitBox) {
        actor->onHitBox = slots.hitBox;
    }
    if (slots.death) {
        actor->onDeath = slots.death;
    }
}

}  // namespace

// Expects the actor's position and velocity to be set already, because several kinds record them
// here as the reference for their later updates.
void setUpEnemyShot(Actor* actor, std::int32_t kind) {
    if (isBossShotKind(kind)) {
        setUpBossShot(actor, kind);
        return;
    }
    // Flame lies outside the tables' range, so it must be caught before the bounds check below,
    // which would leave it without any behaviour.
    if (kind == EnemyShotKind::Flame) {
        applyShotSlots(actor, flameShotRow, {flameUpdate, nullptr, nullptr});
        return;
    }
    if (kind < 0 || kind >= kEnemyFiredShotKinds) {
        return;
    }
    // Must come before the switch: the Wave case reads the descriptor that this call assigns.
    applyShotSlots(actor, enemyShotRows[kind], shotSlots[kind]);
    switch (kind) {
        case EnemyShotKind::GroundShot:
            actor->param[kGroundShotHeight] = actor->position.pixelY();
            break;
        case EnemyShotKind::LevelShot:
            actor->stateWork[kLevelShotHeight] = actor->position.pixelY();
            break;
        case EnemyShotKind::SlantBomb:
            actor->param[kSlantBombAngle] = speedAngle(actor) - 256;
            // Starts the bomb off the ground; endOnLanding would otherwise end it on its first
            // update if the flag were set.
            actor->onGround = 0;
            break;
        case EnemyShotKind::Wave: {
            // Stores the unscaled box at once, so that waveHitBox has valid edges even before the
            // first waveUpdate.
            const Rect& box = actor->descriptor->hitBox;
            actor->stateWork[kWaveBoxLeft] = box.left;
            actor->stateWork[kWaveBoxTop] = box.top;
            actor->stateWork[kWaveBoxRight] = box.right;
            actor->stateWork[kWaveBoxBottom] = box.bottom;
            break;
        }
        case EnemyShotKind::BreakingShot:
            // Taken in whole pixels, like the later comparison, so that fractions of a pixel do
            // not count as a break.
            actor->param[kBreakingShotSpeedX] = actor->velocity.pixelX();
            actor->param[kBreakingShotSpeedY] = actor->velocity.pixelY();
            actor->param[kBreakingShotAngle] = speedAngle(actor);
            break;
        default:
            break;
    }
}

void fallingBombUpdate(Actor* shot) {
    endOnLanding(shot);
    drawPlain(shot, shot->animation.next());
}

void fallingBombDeath(Actor* shot) {
    // Raised first, because the splash takes its starting position from the bomb.
    shot->position.addPixelY(-kSplashRaise);
    getActors().addEnemyShot(new Actor(ActorCategory::EnemyShot, EnemyShotKind::Splash,
                                       &shot->position, nullptr, shot->facingRight));
}

void splashUpdate(Actor* shot) {
    ++shot->frameCounter;
    const std::int32_t sprite = shot->animation.next();
    endWithAnimation(shot);
    drawPlain(shot, sprite);
}

void splashHitBox(Actor* shot) {
    // Harmful up to a count of 10. After that the stored box has to be replaced, or the last one
    // would go on hitting while the animation plays out.
    if (shot->frameCounter <= kSplashHarmfulFrames) {
        Actor::defaultHitBox(shot);
    } else {
        shot->hitBox = Rect();
    }
}

void groundShotUpdate(Actor* shot) {
    // Any change of height, up or down, ends the shot without a last drawing. A shot stopped
    // sideways is still drawn once more.
    if (shot->position.pixelY() != shot->param[kGroundShotHeight]) {
        shot->hitPoints = 0;
        return;
    }
    if (shot->velocity.pixelX() == 0) {
        shot->hitPoints = 0;
    }
    drawPlain(shot, shot->animation.next());
}

void bombUpdate(Actor* shot) {
    if (shot->onGround) {
        shot->hitPoints = 0;
    } else {
        // Updated only in flight, so on the landing frame the bomb is drawn at the angle it last
        // flew at.
        shot->stateWork[kBombAngle] = speedAngle(shot);
    }
    drawShot(shot, 4091, true, BlendMode::Alpha, shot->stateWork[kBombAngle], 1.0f, 1.0f);
}

void levelShotUpdate(Actor* shot) {
    // Both endings are handled together here, and the shot is drawn on its last frame in either
    // case.
    if (shot->position.pixelY() != shot->stateWork[kLevelShotHeight] ||
        shot->velocity.pixelX() == 0) {
        shot->hitPoints = 0;
    }
    drawPlain(shot, 4091);
}

void slantBombUpdate(Actor* shot) {
    endOnLanding(shot);
    // The angle was fixed at set-up, so the sprite does not turn as the velocity changes.
    drawShot(shot, shot->animation.next(), true, BlendMode::Alpha, shot->param[kSlantBombAngle],
             1.0f, 1.0f);
}

void waveUpdate(Actor* shot) {
    // The hit points serve as the remaining lifetime, one per frame.
    --shot->hitPoints;
    const std::int32_t c = shot->frameCounter++;
    const float fx = waveWidthFactor(c);
    const float fy = waveHeightFactor(c);
    // Each frame scales the descriptor's box afresh. Scaling the stored box instead would compound
    // the growth.
    Rect box = shot->descriptor ? shot->descriptor->hitBox : Rect();
    box.scaleXY(fx, fy);
    shot->stateWork[kWaveBoxLeft] = box.left;
    shot->stateWork[kWaveBoxTop] = box.top;
    shot->stateWork[kWaveBoxRight] = box.right;
    shot->stateWork[kWaveBoxBottom] = box.bottom;
    // Drawn with the same two factors as the box, so the picture and the harmful area grow
    // together.
    drawShot(shot, shot->animation.next(), true, BlendMode::Alpha, 0, fx, fy);
}

void waveHitBox(Actor* shot) {
    Rect box;
    box.set(shot->stateWork[kWaveBoxLeft], shot->stateWork[kWaveBoxTop],
            shot->stateWork[kWaveBoxRight], shot->stateWork[kWaveBoxBottom]);
    shot->hitBox = box.offsetCopy(shot->position);
}

void blastUpdate(Actor* shot) {
    ++shot->frameCounter;
    const std::int32_t sprite = shot->animation.next();
    endWithAnimation(shot);
    drawShot(shot, sprite, true, BlendMode::Add, 0, kBlastScale, kBlastScale);
}

void blastHitBox(Actor* shot) {
    // The comparison is strict, so a count of 10 is already harmless here, unlike in the splash.
    if (shot->frameCounter < kBlastHarmfulFrames && shot->descriptor) {
        Rect box = shot->descriptor->hitBox;
        // Matches the scale the blast is drawn at.
        box.scale(kBlastScale);
        shot->hitBox = box.offsetCopy(shot->position);
    } else {
        shot->hitBox = Rect();
    }
}

void lobUpdate(Actor* shot) {
    --shot->hitPoints;
    // The angle is worked out anew every frame, so the sprite follows the arc.
    drawShot(shot, 4133, true, BlendMode::Alpha, speedAngle(shot), 1.0f, 1.0f);
}

void emberUpdate(Actor* shot) {
    // Drag cuts the sideways speed by 4% a frame, which halves it in about 17 frames.
    shot->velocity.scaleX(kEmberDrag);
    // Limits only the fall: at 3 pixels a frame or more the speed drops back to 1, so embers sink
    // slowly while their rise is untouched.
    if (shot->velocity.pixelY() > kEmberFallLimit) {
        shot->velocity.setPixelY(1);
    }
    if (shot->onGround) {
        // The ember's life runs down only on the ground. There each multiple of 16 skips the
        // drawing, which makes it blink; at 48 points it goes undrawn at 32, 16 and 0.
        --shot->hitPoints;
        if (shot->hitPoints % 16 == 0) {
            return;
        }
    }
    drawShot(shot, 4162, true, BlendMode::Alpha, 0, 1.0f, 1.0f);
}

void breakingShotUpdate(Actor* shot) {
    // Any change in the whole-pixel speed, on either axis, ends the shot. The angle it is drawn at
    // stays the one it was fired with.
    const bool unbroken = shot->velocity.pixelX() == shot->param[kBreakingShotSpeedX] &&
                          shot->velocity.pixelY() == shot->param[kBreakingShotSpeedY];
    shot->hitPoints = unbroken ? 1 : 0;
    drawShot(shot, 4182, shot->facingRight != 0, BlendMode::Alpha, shot->param[kBreakingShotAngle],
             1.0f, 1.0f);
}

void beamUpdate(Actor* shot) {
    // Lives for as many updates as it has hit points, whatever it meets, unless something else
    // lowers them.
    --shot->hitPoints;
    drawShot(shot, 4173, shot->facingRight != 0, BlendMode::Add, 0, 1.0f, 1.0f);
}

void flameUpdate(Actor* shot) {
    const std::int32_t sprite = shot->animation.next();
    // The flame lasts exactly as long as its animation, with no timer of its own.
    endWithAnimation(shot);
    drawShot(shot, sprite, shot->facingRight != 0, BlendMode::Alpha, 0, kFlameScale, kFlameScale);
}
