// Boss kind 2, the corner floater: corner flights, the swollen box, spreads of discs, the
// pulling column and the summoned flyers.
#include "boss_world.h"

namespace boss_test {
namespace {

class FloaterTest : public BossTest {
  protected:
    Actor* floaterIn(std::int32_t state, std::int32_t x, std::int32_t y) {
        Actor* boss = addBoss(2, x, y);
        boss->setState(boss2Animations, state);
        return boss;
    }
};

struct CornerCase {
    std::int32_t mode;
    std::int32_t bx, by, hx, hy;
    std::int32_t corner;
};

// Corner points by number: bit 0 the right column (x 650, else 150), bit 1 the lower row
// (y 450, else 150).
FixedVec cornerPoint(std::int32_t corner) {
    FixedVec p;
    p.setPixels((corner & 1) ? 650 : 150, (corner & 2) ? 450 : 150);
    return p;
}

class FloaterCornerTest : public FloaterTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(FloaterCornerTest, FliesAtSevenToTheCornerItsModeNames) {
    const CornerCase& c = GetParam();
    Actor* boss = floaterIn(1, c.bx, c.by);
    boss->stateWork[kFloaterFlightMode] = c.mode;
    putHero(c.hx, c.hy);
    think(boss);
    EXPECT_EQ(boss->stateWork[kFloaterFlightMode], c.corner);
    const FixedVec target = cornerPoint(c.corner);
    const double dx = target.pixelX() - c.bx;
    const double dy = target.pixelY() - c.by;
    EXPECT_NEAR(angleBetween(angleOf(boss->velocity), angleOf(dx, dy)), 0.0, 2.0);
    EXPECT_NEAR(speedOf(boss->velocity), 7.0, 0.05);
    EXPECT_EQ(boss->stateWork[kFloaterFlightLeft],
              static_cast<std::int32_t>(std::sqrt(dx * dx + dy * dy)) / 7 - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FloaterCornerTest,
    ::testing::Values(
        // 4: the hero's half, lower row unless the hero is at y 0 or above.
        CornerCase{4, 150, 150, 600, 417, 3}, CornerCase{4, 650, 450, 200, 0, 0},
        // 5: across, in its own row; exactly on x 400 it goes right, on y 300 it is upper.
        CornerCase{5, 650, 450, 600, 417, 2}, CornerCase{5, 400, 300, 600, 417, 1},
        // 6: its own side, the other row.
        CornerCase{6, 650, 150, 600, 417, 3}, CornerCase{6, 400, 300, 600, 417, 2},
        // 7: diagonally opposite.
        CornerCase{7, 150, 450, 600, 417, 1}, CornerCase{7, 650, 150, 600, 417, 2},
        // From outside the corners' area it flies back in.
        CornerCase{0, 1100, 500, 600, 417, 0}, CornerCase{3, -50, -50, 600, 417, 3}));

TEST_F(FloaterTest, FlightPassesThroughTilesAndEndsFacingTheMiddle) {
    // Starting inside the floor: no tile collision holds it.
    Actor* boss = floaterIn(1, 150, 560);
    boss->stateWork[kFloaterFlightMode] = 3;
    for (int i = 0; i < 200 && boss->state == 1; ++i) {
        step();
    }
    EXPECT_EQ(boss->state, 0);
    EXPECT_NEAR(boss->position.pixelX(), 650, 15);
    EXPECT_NEAR(boss->position.pixelY(), 450, 15);
    EXPECT_EQ(boss->facingRight, 0);
    step();
    EXPECT_EQ(boss->velocity, FixedVec());
}

TEST_F(FloaterTest, SwellingWidensTheHitBoxUntilItsAnimationEnds) {
    Actor* boss = floaterIn(2, 500, 200);
    boss->refreshHitBox();
    Rect swollen;
    EXPECT_EQ(boss->hitBox, swollen.set(390, 90, 610, 310));
    // Five sprites of 6 frames: the 30th update finds the animation held.
    think(boss, 29);
    EXPECT_EQ(boss->state, 2);
    think(boss);
    EXPECT_EQ(boss->state, 0);
    boss->refreshHitBox();
    Rect normal;
    EXPECT_EQ(boss->hitBox, normal.set(436, 136, 564, 264));
}

TEST_F(FloaterTest, SpreadTurnsFiveDiscsTowardTheMiddleRow) {
    Actor* boss = floaterIn(3, 650, 150);
    think(boss, 30);
    EXPECT_TRUE(shots(BossShotKind::SpinningDisc).empty());
    think(boss);
    const std::vector<Actor*> discs = shots(BossShotKind::SpinningDisc);
    ASSERT_EQ(discs.size(), 5u);
    // Upper right: aimed at (150, 70), each next one turned 83 toward the room's middle.
    const double first = angleOf(150.0 - 650.0, 70.0 - 150.0);
    for (std::size_t i = 0; i < discs.size(); ++i) {
        EXPECT_NEAR(speedOf(discs[i]->velocity), 5.0, 0.05);
        EXPECT_NEAR(angleBetween(angleOf(discs[i]->velocity), first), -83.0 * i, 2.0);
        EXPECT_TRUE(discs[i]->parent.isEmpty());
    }
    for (int i = 0; i < 30 && boss->state == 3; ++i) {
        think(boss);
    }
    EXPECT_EQ(boss->state, 0);
}

TEST_F(FloaterTest, ColumnComesAtClockThirtySixAndTheStateLastsThreeHundred) {
    Actor* boss = floaterIn(4, 650, 150);
    think(boss, 36);
    EXPECT_TRUE(shots(BossShotKind::PullingColumn).empty());
    think(boss);
    const std::vector<Actor*> columns = shots(BossShotKind::PullingColumn);
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(columns[0]->stateWork[kColumnFramesLeft], 264);
    EXPECT_EQ(columns[0]->parent.get(), boss);
    think(boss, 300 - 37);
    EXPECT_EQ(boss->state, 4);
    think(boss);
    EXPECT_EQ(boss->state, 0);
}

TEST_F(FloaterTest, SummonsTwelveFlyersFromTheEdgeOnItsHalf) {
    Actor* boss = floaterIn(5, 150, 150);
    const std::size_t before = actors().enemyList().count();
    think(boss, 21);
    ASSERT_EQ(actors().enemyList().count(), before + 1);
    const Actor* first = actors().enemyList().item(actors().enemyList().count() - 1);
    EXPECT_EQ(first->kind, 23);
    EXPECT_EQ(first->position.pixelX(), -64);
    EXPECT_EQ(first->position.pixelY(), 349);
    EXPECT_EQ(first->facingRight, 1);
    think(boss, 200 - 21);
    EXPECT_EQ(actors().enemyList().count(), before + 12);
    EXPECT_EQ(boss->state, 5);
    think(boss);
    EXPECT_EQ(boss->state, 0);
}

TEST_F(FloaterTest, SummonsFromTheRightEdgeOnTheRightHalf) {
    Actor* boss = floaterIn(5, 650, 450);
    think(boss, 21);
    const Actor* first = actors().enemyList().item(actors().enemyList().count() - 1);
    EXPECT_EQ(first->position.pixelX(), 864);
    EXPECT_EQ(first->facingRight, 0);
}

TEST_F(FloaterTest, TimelineRestartsAfterItsLastFlight) {
    Actor* boss = addBoss(2, 650, 150);
    boss->frameCounter = 530;
    think(boss);
    EXPECT_EQ(boss->state, 1);
    EXPECT_EQ(boss->frameCounter, 0);
}

}  // namespace
}  // namespace boss_test
