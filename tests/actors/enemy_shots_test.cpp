// The enemies' shots: set-up by kind, lifetimes, what ends each kind, the growing and shrinking
// hit boxes, and the bomb that leaves a splash.
#include <gtest/gtest.h>

#include "actors/actor_kinds.h"
#include "actors/enemy_shots.h"
#include "enemy_test_world.h"
#include "maths/geometry.h"
#include "world/actor_manager.h"

namespace enemy_test {
namespace {

using ShotTest = EnemyWorldTest;

// Pairs a shot kind with the row of actorKinds it must take. The two numberings are unrelated:
// kind 0 takes row 35, while kind 12 takes row 41.
struct DescriptorCase {
    std::int32_t kind;
    std::int32_t descriptor;
};

class ShotDescriptorTest : public EnemyWorldTest,
                           public ::testing::WithParamInterface<DescriptorCase> {};

// The pointer is compared with the address of the table row, so a copy with equal values would
// fail. No list owns the shot that make returns, hence the delete at the end.
TEST_P(ShotDescriptorTest, EachKindTakesItsDescriptor) {
    Actor* shot = make(ActorCategory::EnemyShot, GetParam().kind, 300, 300);
    EXPECT_EQ(shot->descriptor, &actorKinds[GetParam().descriptor]);
    EXPECT_NE(shot->onUpdate, nullptr);
    delete shot;
}

// Kinds 12 and 21 are the bosses' and come from their own set-up.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShotDescriptorTest,
    ::testing::Values(DescriptorCase{0, 35}, DescriptorCase{1, 36}, DescriptorCase{2, 55},
                      DescriptorCase{3, 50}, DescriptorCase{4, 51}, DescriptorCase{5, 54},
                      DescriptorCase{6, 49}, DescriptorCase{7, 37}, DescriptorCase{8, 44},
                      DescriptorCase{9, 53}, DescriptorCase{10, 56}, DescriptorCase{11, 52},
                      DescriptorCase{20, 38}, DescriptorCase{12, 41}, DescriptorCase{21, 40}));

TEST_F(ShotTest, UnknownKindsGetNothing) {
    // One value below the range and two beyond it. Such an actor can still be built and deleted,
    // but it has neither a descriptor nor an update to run.
    for (std::int32_t kind : {-1, 23, 500}) {
        Actor* shot = make(ActorCategory::EnemyShot, kind, 300, 300);
        EXPECT_EQ(shot->descriptor, nullptr);
        EXPECT_EQ(shot->onUpdate, nullptr);
        delete shot;
    }
}

struct LifetimeCase {
    std::int32_t kind;
    // Counted in calls of runBehaviour, not in world frames. The three cases timed by animation
    // come to 48 / 8 = 6, 96 / 16 = 6 and 80 / 16 = 5 updates a sprite.
    int updates;
};

class ShotLifetimeTest : public EnemyWorldTest,
                         public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(ShotLifetimeTest, LastsItsDescriptorsHitPoints) {
    const FixedVec velocity = pixels(2, 0);
    Actor* shot = make(ActorCategory::EnemyShot, GetParam().kind, 300, 300, 1, &velocity);
    int updates = 0;
    // The cap of 500 keeps a shot that does not end from hanging the run; it then fails the count
    // below, as the longest case is 120.
    while (shot->isAlive() && updates < 500) {
        shot->runBehaviour();
        ++updates;
    }
    EXPECT_EQ(updates, GetParam().updates);
    delete shot;
}

// The splash, the blast and the flame last as long as their animations: 8, 16 and 16 sprites.
INSTANTIATE_TEST_SUITE_P(Kinds, ShotLifetimeTest,
                         ::testing::Values(LifetimeCase{6, 120}, LifetimeCase{8, 100},
                                           LifetimeCase{11, 100}, LifetimeCase{1, 48},
                                           LifetimeCase{7, 96}, LifetimeCase{20, 80}));

// The box after 120 updates is scaled by 119 steps, since the first update still has the unscaled
// size. That gives 1 + 119/180, about 1.66 across, and 1 + 119/60, about 2.98 up and down. The
// wave's life is also 120 updates, but with no list to sweep it the actor can still be read
// afterwards.
TEST_F(ShotTest, WaveGrowsItsBoxUntilItsLastFrame) {
    Actor* wave = make(ActorCategory::EnemyShot, EnemyShotKind::Wave, 300, 300);
    for (int update = 0; update < 120; ++update) {
        wave->runBehaviour();
    }
    wave->refreshHitBox();
    const Rect& base = actorKinds[49].hitBox;
    const double across = 1.0 + 119.0 / 180.0;
    const double upDown = 1.0 + 119.0 / 60.0;
    Rect expected;
    // Scaling starts from the descriptor's box, so growth does not compound from update to update.
    // The casts cut the fraction towards zero on each edge, and the position is added after that;
    // rounding in another order could miss by one.
    expected.set(static_cast<std::int32_t>(base.left * across),
                 static_cast<std::int32_t>(base.top * upDown),
                 static_cast<std::int32_t>(base.right * across),
                 static_cast<std::int32_t>(base.bottom * upDown));
    EXPECT_EQ(wave->hitBox, expected.offsetCopy(pixels(300, 300)));
    delete wave;
}

struct HarmCase {
    std::int32_t kind;
    // The last counter value at which the box is the harmful one.
    std::int32_t lastHarmful;
    // Factor on the descriptor's box while the shot is harmful; 1.0 leaves it as it is.
    float scale;
};

class HarmfulWindowTest : public EnemyWorldTest, public ::testing::WithParamInterface<HarmCase> {};

// Checks both sides of the limit: with lastHarmful 10 the box is full at counter 10 and empty one
// update later.
TEST_P(HarmfulWindowTest, HurtsOnlyEarlyInItsLife) {
    const HarmCase& c = GetParam();
    Actor* shot = make(ActorCategory::EnemyShot, c.kind, 300, 300);
    Rect harmful = shot->descriptor->hitBox;
    harmful.scale(c.scale);
    // The loop ends because runBehaviour advances frameCounter. The hit box is refreshed by hand
    // afterwards, as no world step does it here.
    while (shot->frameCounter < c.lastHarmful) {
        shot->runBehaviour();
    }
    shot->refreshHitBox();
    EXPECT_EQ(shot->hitBox, harmful.offsetCopy(pixels(300, 300)));
    shot->runBehaviour();
    shot->refreshHitBox();
    // The harmless box equals a default Rect, without the shot's position added.
    EXPECT_EQ(shot->hitBox, Rect());
    // Harmless, it still shows the rest of its animation.
    EXPECT_TRUE(shot->isAlive());
    delete shot;
}

INSTANTIATE_TEST_SUITE_P(Kinds, HarmfulWindowTest,
                         ::testing::Values(HarmCase{EnemyShotKind::Splash, 10, 1.0f},
                                           HarmCase{EnemyShotKind::Blast, 9, 3.0f}));

TEST_F(ShotTest, FallingBombLandsAndLeavesASplashSixteenPixelsHigher) {
    const FixedVec down = pixels(0, 4);
    Actor* bomb = addShot(EnemyShotKind::FallingBomb, 300, 300, &down);
    // The handle is what tells that the bomb is gone; the raw pointer must not be used once the
    // sweep has removed the actor.
    const ActorHandle handle = bomb->handle();
    FixedVec last;
    int frames = 0;
    while (!handle.isEmpty() && frames < 200) {
        // Read before the step, because the bomb may be gone after it. On leaving the loop this is
        // the bomb's place at the start of its final frame.
        last = handle.get()->position;
        world.step(kNone);
        ++frames;
    }
    const std::vector<Actor*> left = shots();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->kind, EnemyShotKind::Splash);
    // The splash was fired from the bomb's last place raised by 16 pixels, then fell once.
    EXPECT_EQ(left[0]->position.x, last.x);
    // With the bomb last at height 400, the splash must read 384 or 385: raised by 16, then moved
    // down by at most one pixel.
    EXPECT_LE(left[0]->position.pixelY(), last.pixelY() - 16 + 1);
    EXPECT_GE(left[0]->position.pixelY(), last.pixelY() - 16);
}

// At height 100 and 1 pixel a frame the bomb is still in the air after this one step, so the
// splash comes from its death and not from a landing.
TEST_F(ShotTest, KillEnemiesEndsAFallingBombThroughItsDeath) {
    const FixedVec down = pixels(0, 1);
    addShot(EnemyShotKind::FallingBomb, 300, 100, &down);
    actors().killEnemies(false);
    world.step(kNone);
    const std::vector<Actor*> left = shots();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->kind, EnemyShotKind::Splash);
}

struct BreakCase {
    FixedVec velocity;
    bool breaksWithinASecond;
};

class BreakingShotTest : public EnemyWorldTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(BreakingShotTest, EndsWhereATileStopsIt) {
    Actor* shot = addShot(EnemyShotKind::BreakingShot, 300, 300, &GetParam().velocity);
    // The set-up keeps the starting velocity in whole pixels in the parameters; this is read
    // before the first step.
    EXPECT_EQ(shot->param[kBreakingShotSpeedX], GetParam().velocity.pixelX());
    EXPECT_EQ(shot->param[kBreakingShotSpeedY], GetParam().velocity.pixelY());
    // framesUntilGone returns 60 for a shot still there at the limit, so a result under 60 means
    // that it ended.
    EXPECT_EQ(framesUntilGone(shot->handle(), 60) < 60, GetParam().breaksWithinASecond);
}

INSTANTIATE_TEST_SUITE_P(Directions, BreakingShotTest,
                         ::testing::Values(BreakCase{pixels(0, 8), true},
                                           BreakCase{pixels(3, 5), true},
                                           BreakCase{pixels(0, -4), false},
                                           BreakCase{pixels(4, 0), false}));

// The shots are in no list, so the test changes position and velocity itself. One pixel of height
// is enough to end the first, and a sideways speed of zero ends the second.
TEST_F(ShotTest, GroundShotEndsWhenItLeavesItsHeightOrStops) {
    Actor* shot = make(ActorCategory::EnemyShot, EnemyShotKind::GroundShot, 300, 300);
    shot->velocity = pixels(7, 0);
    shot->runBehaviour();
    EXPECT_TRUE(shot->isAlive());
    shot->position.addPixelY(1);
    shot->runBehaviour();
    EXPECT_FALSE(shot->isAlive());
    delete shot;

    Actor* level = make(ActorCategory::EnemyShot, EnemyShotKind::LevelShot, 300, 300);
    level->velocity = pixels(-6, 0);
    level->runBehaviour();
    EXPECT_TRUE(level->isAlive());
    level->velocity.x = 0;
    level->runBehaviour();
    EXPECT_FALSE(level->isAlive());
    delete level;
}

TEST_F(ShotTest, EmberFallsInAFlutterAndFadesOnTheGround) {
    Actor* ember = addShot(EnemyShotKind::Ember, 300, 100, nullptr);
    world.run(5, kNone);
    std::vector<std::int32_t> speeds;
    for (int frame = 0; frame < 5; ++frame) {
        world.step(kNone);
        // A pixel is 1024 units and gravity adds 640: 1024 + 640 = 1664, then 2304, 2944 and 3584.
        // The last reads as 3 whole pixels, above 2, so the next frame starts again from 1024.
        // 2944 still reads as 2.
        speeds.push_back(ember->velocity.y);
    }
    // 1 pixel plus gravity, then three more gravity steps until it reads above 2 again.
    EXPECT_EQ(speeds, (std::vector<std::int32_t>{1664, 2304, 2944, 3584, 1664}));
    const ActorHandle handle = ember->handle();
    int frames = 0;
    while (!handle.isEmpty() && !handle.get()->onGround && frames < 600) {
        world.step(kNone);
        ++frames;
    }
    // Tells a landing from an ember that vanished in the air, which would also end the loop.
    ASSERT_FALSE(handle.isEmpty());
    // Counted from the frame after the landing, as the landing step belongs to the loop above.
    EXPECT_EQ(framesUntilGone(handle, 200), 60 + 1);
}

TEST_F(ShotTest, AShotThatHitsTheHeroFliesOn) {
    placeHero(600, hero_test::kStandingY);
    // Lets the hero settle at the new place before the height is read and the beam is aimed at it.
    world.step(kNone);
    const std::int32_t heroY = world.hero().getPosition().pixelY();
    const std::int32_t before = world.hero().getHitPoints();
    const FixedVec velocity = pixels(8, 0);
    Actor* beam = addShot(EnemyShotKind::Beam, 450, heroY, &velocity);
    const ActorHandle handle = beam->handle();
    world.run(30, kNone);
    EXPECT_LT(world.hero().getHitPoints(), before);
    ASSERT_FALSE(handle.isEmpty());
    // 450 + 240 = 690 lies beyond the hero at 600, so the beam went through without being stopped.
    EXPECT_EQ(handle.get()->position.pixelX(), 450 + 30 * 8);
    // Hit points serve as the beam's remaining life, one a frame; the hit on the hero took nothing
    // extra.
    EXPECT_EQ(handle.get()->hitPoints, 100 - 30);
}

TEST_F(ShotTest, SlantBombKeepsItsAngleAndEndsOnLanding) {
    const FixedVec slant = pixels(2, 5);
    Actor* bomb = addShot(EnemyShotKind::SlantBomb, 300, 400, &slant);
    // The angle is already stored at set-up, before any step has moved the bomb.
    EXPECT_EQ(bomb->param[kSlantBombAngle], vectorAngle(2, 5) - 256);
    EXPECT_EQ(bomb->onGround, 0);
    EXPECT_LT(framesUntilGone(bomb->handle(), 60), 60);
}

}  // namespace
}  // namespace enemy_test
