// Boss kind 3, the two-part thrower: its placement, its mirrored box, the three throws, the
// aimed star, the arm from its lower body and the two wrecks of its death.
#include "actors/actor_kinds.h"
#include "actors/boss_rules.h"
#include "actors/drops.h"
#include "boss_world.h"

namespace boss_test {
namespace {

// Tests put the boss straight into one state and run only its behaviour through think(), so it
// never moves and the timing can be counted in single updates.
class ThrowerTest : public BossTest {
  protected:
    // Placement raises the boss by 128 pixels, so the y of 200 passed here becomes 72. The
    // positions expected in the tests below count from that 72.
    Actor* throwerIn(std::int32_t state, std::uint8_t facing, std::int32_t x = 800) {
        Actor* boss = addBoss(3, x, 200, facing);
        boss->setState(boss3Animations, state);
        return boss;
    }
    std::vector<Actor*> enemiesOfKind(std::int32_t kind) {
        return listed(actors().enemyList(), kind);
    }
};

TEST_F(ThrowerTest, StartsRaisedAndStandingWithItsBoxMirroredWhenFacingLeft) {
    Actor* right = addBoss(3, 300, 300, 1);
    Actor* left = addBoss(3, 900, 300, 0);
    // 300 - 128 = 172. The box reaches 128 pixels to one side and 98 to the other, and the two
    // sides swap with the facing, while its height does not change.
    EXPECT_EQ(right->position.pixelY(), 172);
    EXPECT_EQ(right->onGround, 1);
    right->refreshHitBox();
    left->refreshHitBox();
    Rect expectRight;
    Rect expectLeft;
    EXPECT_EQ(right->hitBox, expectRight.set(300 - 128, 172 - 128, 300 + 98, 172 + 352));
    EXPECT_EQ(left->hitBox, expectLeft.set(900 - 98, 172 - 128, 900 + 128, 172 + 352));
}

struct ThrowCase {
    std::int32_t throwKind;
    std::uint8_t facing;
    std::int32_t heroX;
    std::int32_t enemyKind;
    float vx;
    float vy;
};

class ThrowerThrowTest : public ThrowerTest, public ::testing::WithParamInterface<ThrowCase> {};

// The hand is 64 pixels from the boss on the side it faces, x 864 or 736, and 20 above its
// position. Only throw kind 0 depends on the hero: from hand 736 to hero 256 is -480, and -480 x
// 0.625 / 30 = -10. Kind 1 keeps its speed of 7 and takes its sign from the facing, even with the
// hero behind the boss.
TEST_P(ThrowerThrowTest, ThrowsFromItsHandAtClockSix) {
    const ThrowCase& c = GetParam();
    Actor* boss = throwerIn(1, c.facing);
    boss->stateWork[kThrowerThrowKind] = c.throwKind;
    putHero(c.heroX, 417);
    // Six updates use up clocks 0 to 5, so the throw must come in the seventh and not before.
    think(boss, 6);
    EXPECT_TRUE(enemiesOfKind(c.enemyKind).empty());
    think(boss);
    const std::vector<Actor*> thrown = enemiesOfKind(c.enemyKind);
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0]->position.pixelX(), c.facing ? 864 : 736);
    EXPECT_EQ(thrown[0]->position.pixelY(), 200 - 128 - 20);
    EXPECT_NEAR(thrown[0]->velocity.x / 1024.0, c.vx, 0.01);
    EXPECT_NEAR(thrown[0]->velocity.y / 1024.0, c.vy, 0.01);
    EXPECT_EQ(thrown[0]->parent.get(), boss);
    // The thrown enemy faces right even when the boss threw it to the left.
    EXPECT_EQ(thrown[0]->facingRight, 1);
    // Three sprites of 6 frames: the 18th update finds the animation held.
    think(boss, 10);
    EXPECT_EQ(boss->state, 1);
    think(boss);
    EXPECT_EQ(boss->state, 0);
}

// The lob: (hero x - hand x) x 0.625 / 30, within -10 .. 10.
INSTANTIATE_TEST_SUITE_P(Kinds, ThrowerThrowTest,
                         ::testing::Values(ThrowCase{0, 0, 256, 8, -10.0f, -15.0f},
                                           ThrowCase{0, 0, 496, 8, -5.0f, -15.0f},
                                           ThrowCase{0, 1, 1200, 8, 7.0f, -15.0f},
                                           ThrowCase{1, 0, 400, 9, -7.0f, -10.0f},
                                           ThrowCase{1, 1, 400, 9, 7.0f, -10.0f},
                                           ThrowCase{2, 0, 400, 10, -7.0f, -1.0f}));

TEST_F(ThrowerTest, StarIsAimedAtTheHeroFromItsHand) {
    Actor* boss = throwerIn(2, 0);
    putHero(400, 417);
    think(boss, 7);
    const std::vector<Actor*> stars = shots(BossShotKind::SpinningStar);
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0]->position.pixelX(), 736);
    EXPECT_NEAR(speedOf(stars[0]->velocity), 8.0, 0.05);
    // From the hand at (736, 52) to the hero at (400, 417) is (-336, 365), about 377 in 1024ths of
    // a turn. The tolerance of 2 is under one degree.
    EXPECT_NEAR(angleBetween(angleOf(stars[0]->velocity), angleOf(400.0 - 736, 417.0 - 52)), 0.0,
                2.0);
}

TEST_F(ThrowerTest, LowerBodySendsAnArmAlongTheGroundThenTheTimelineRestarts) {
    Actor* boss = throwerIn(3, 0);
    // Starting from a value other than 0 makes the final check meaningful: the 0 found there can
    // only come from leaving the state.
    boss->frameCounter = 601;
    think(boss, 100);
    EXPECT_EQ(boss->param[kThrowerLowerSprite], 6051);
    EXPECT_TRUE(shots(BossShotKind::ExtendingArm).empty());
    think(boss);
    const std::vector<Actor*> arms = shots(BossShotKind::ExtendingArm);
    ASSERT_EQ(arms.size(), 1u);
    EXPECT_EQ(arms[0]->position.pixelX(), 800 - 64);
    EXPECT_EQ(arms[0]->position.pixelY(), 72 + 192);
    EXPECT_EQ(arms[0]->param[kArmHeadSpeed], -15);
    EXPECT_EQ(arms[0]->facingRight, 0);
    // With the 101 updates already run this makes 450, the last one still in state 3; the next one
    // leaves it. The lower sprite is checked one update later still, when state 0 has run once.
    think(boss, 450 - 101);
    EXPECT_EQ(boss->state, 3);
    think(boss);
    EXPECT_EQ(boss->state, 0);
    EXPECT_EQ(boss->frameCounter, 0);
    think(boss);
    EXPECT_EQ(boss->param[kThrowerLowerSprite], 6050);
}

TEST_F(ThrowerTest, DeathLeavesTwoWrecksWithLargeExplosions) {
    Actor* boss = throwerIn(0, 1);
    // One update fills in the two sprite ids that the wrecks are expected to carry on.
    think(boss);
    EXPECT_EQ(boss->param[kBossSprite], 6052);
    EXPECT_EQ(boss->param[kThrowerLowerSprite], 6050);
    const std::int32_t scoreBefore = actors().score();
    boss->hitPoints = 0;
    boss->runDeath();
    ActorList& drops = actors().dropList();
    ASSERT_EQ(drops.count(), 2u);
    // The upper wreck is listed first, at the boss's own position, and the lower one hangs 224
    // pixels below it.
    const Actor* upper = drops.item(0);
    const Actor* lower = drops.item(1);
    EXPECT_EQ(upper->position, boss->position);
    EXPECT_EQ(lower->position.pixelY(), boss->position.pixelY() + 224);
    EXPECT_EQ(upper->param[kWreckSprite], 6052);
    EXPECT_EQ(lower->param[kWreckSprite], 6050);
    for (const Actor* wreck : {upper, lower}) {
        EXPECT_EQ(wreck->param[kWreckPeriods], 5);
        EXPECT_EQ(wreck->param[kWreckExplosionScale], 4);
        EXPECT_EQ(wreck->dropCount[0], 33);
        EXPECT_EQ(wreck->dropCount[1], 3);
    }
    // The score comes from entry 1 of the kinds table, although the boss's own kind is 3.
    EXPECT_EQ(actors().score(), scoreBefore + actorKinds[1].score);
}

}  // namespace
}  // namespace boss_test
