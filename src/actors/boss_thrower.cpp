// Boss kind 3, the two-part thrower: an upper body that throws enemies and fires stars, and a
// lower body 224 pixels below that sends an arm along the ground. It never turns.
#include <algorithm>

#include "accessors/accessors.h"
#include "actors/actor_kinds.h"
#include "actors/boss.h"
#include "actors/boss_rules.h"
#include "actors/boss_shots.h"
#include "graphics/direct_graphics.h"
#include "maths/geometry.h"
#include "world/actor.h"
#include "world/actor_manager.h"

namespace {

// Runs a boss drawn as two halves from a single actor, whose position is that of the upper half.
// In Stand the shared timeline chooses the next state; Throw, Shoot and Arm count their own clock,
// release one enemy or shot at a fixed count and go back to Stand. The timeline does not run
// during an attack. boss3Update also records both drawn sprites, which boss3Death needs to leave a
// wreck for each half.
enum Boss3State : std::int32_t { Stand = 0, Throw = 1, Shoot = 2, Arm = 3 };

constexpr std::int32_t kLowerOffset = 224;
constexpr std::int32_t kLowerSprite = 6050;
constexpr std::int32_t kLowerArmSprite = 6051;
constexpr std::int32_t kLobEnemy = 8;
constexpr std::int32_t kHighArcEnemy = 9;
constexpr std::int32_t kLowArcEnemy = 10;
constexpr float kLaunchSpeed = 15.0f;
constexpr float kLobLimit = 10.0f;

void setState(Actor* boss, std::int32_t state) {
    boss->setState(boss3Animations, state);
}

std::int32_t forward(const Actor* boss, std::int32_t n) {
    return boss->facingRight ? n : -n;
}

// The upper body's hand.
FixedVec handPoint(const Actor* boss) {
    FixedVec p = boss->position;
    p.addPixels(forward(boss, 64), -20);
    return p;
}

void throwEnemy(Actor* boss) {
    const std::int32_t clock = boss->stateWork[kThrowerClock]++;
    // The release comes on the seventh update of the state, provided the clock slot starts at 0.
    // The state itself ends with the animation, which must last that long for anything to be
    // thrown.
    if (clock == 6) {
        const FixedVec p = handPoint(boss);
        FixedVec velocity;
        std::int32_t enemyKind;
        switch (boss->stateWork[kThrowerThrowKind]) {
            case 0: {
                // Lands back at the launch height where the hero stands: the flight lasts
                // twice the launch speed over gravity.
                const float dx = static_cast<float>(heroPixelX() - p.pixelX());
                // With a gravity of 0.5, for example, the flight lasts 60 frames, so a hero 300
                // pixels away needs a speed of 5. At 900 pixels the result of 15 is cut to 10 and
                // the enemy lands short.
                const float vx = std::clamp(dx * gravityPerFrame() / (2.0f * kLaunchSpeed),
                                            -kLobLimit, kLobLimit);
                velocity.setFloats(vx, -kLaunchSpeed);
                enemyKind = kLobEnemy;
                break;
            }
            case 1:
                velocity.setPixels(forward(boss, 7), -10);
                enemyKind = kHighArcEnemy;
                break;
            default:
                velocity.setPixels(forward(boss, 7), -1);
                enemyKind = kLowArcEnemy;
                break;
        }
        getActors().addEnemy(makeEnemy(boss, enemyKind, p, &velocity, 1, true));
    }
    if (!boss->animation.isRunning()) {
        setState(boss, Stand);
    }
}

void shoot(Actor* boss) {
    if (boss->stateWork[kThrowerClock]++ == 6) {
        const FixedVec p = handPoint(boss);
        FixedVec velocity;
        aimVelocity(velocity, p, heroPosition(), 8);
        getActors().addEnemyShot(makeShot(boss, BossShotKind::SpinningStar, p, &velocity, 1, true));
    }
    if (!boss->animation.isRunning()) {
        setState(boss, Stand);
    }
}

void sendArm(Actor* boss) {
    const std::int32_t clock = boss->stateWork[kThrowerClock]++;
    if (clock == 100) {
        FixedVec at = boss->position;
        at.addPixels(forward(boss, 64), 192);
        // extendingArmInit turns this velocity into the speed of the head, so the shot itself
        // stays at the spot chosen here.
        const FixedVec velocity = pixelPoint(forward(boss, 15), 0);
        getActors().addEnemyShot(
            makeShot(boss, BossShotKind::ExtendingArm, at, &velocity, boss->facingRight, true));
    }
    if (clock >= 450) {
        setState(boss, Stand);
        // Starts the timeline over after an arm attack. Throw and Shoot do not reset the counter
        // themselves.
        boss->frameCounter = 0;
    }
}

}  // namespace

void boss3Init(Actor* boss) {
    boss->descriptor = &actorKinds[ActorKindId::Boss3];
    boss->dropCount[0] = 33;
    boss->dropCount[1] = 3;
    setState(boss, Stand);
    // Lifts the upper half so that the lower one, 224 pixels below it, ends up 96 pixels under the
    // spawn point.
    boss->position.addPixelY(-128);
    boss->onGround = 1;
    boss->onHitBox = boss3HitBox;
}

void boss3Death(Actor* boss) {
    constexpr std::int32_t kPeriods = 5;
    constexpr std::int32_t kExplosionScale = 4;
    // bossDeath would leave a single wreck at the wreck's own scale, so the two wrecks, the score
    // and the clearing are done here instead.
    leaveWreck(boss, boss->position, boss->param[kBossSprite], kPeriods, kExplosionScale);
    FixedVec lower = boss->position;
    lower.addPixelY(kLowerOffset);
    leaveWreck(boss, lower, boss->param[kThrowerLowerSprite], kPeriods, kExplosionScale);
    ActorManager& actors = getActors();
    actors.addScore(boss->descriptor->score);
    actors.killEnemies(false);
}

void boss3HitBox(Actor* boss) {
    const Rect& box = boss->descriptor->hitBox;
    boss->hitBox = boss->facingRight ? box : box.mirrored();
    boss->hitBox.offsetBy(boss->position);
}

void boss3Update(Actor* boss) {
    // Stepped once, before the state runs, so the attacks' isRunning tests already count this
    // frame. After a state change the sprite drawn is still the old state's.
    const std::int32_t upper = boss->animation.next();
    std::int32_t lower = kLowerSprite;
    const std::uint32_t colour = bossTint(boss);
    switch (boss->state) {
        case Stand:
            runTimeline(boss, boss3Timeline, boss3Animations);
            break;
        case Throw:
            throwEnemy(boss);
            break;
        case Shoot:
            shoot(boss);
            break;
        case Arm:
            lower = kLowerArmSprite;
            sendArm(boss);
            break;
        default:
            break;
    }
    // Kept beside the upper sprite that drawBoss stores, so that the lower wreck shows the pose at
    // the moment of death.
    boss->param[kThrowerLowerSprite] = lower;
    drawBoss(boss, upper, colour);
    getGraphics().drawSprite(kBossLayer, lower, boss->position.pixelX(),
                             boss->position.pixelY() + kLowerOffset, boss->facingRight != 0,
                             BlendMode::Alpha, colour, 0, 1.0f, 1.0f);
}
