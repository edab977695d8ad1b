// Boss kind 0, the hovering gunner: its timeline, flights, dash, fans, rain, dropping shots and
// the wait for its mine.
#include "actors/boss_rules.h"
#include "boss_world.h"

namespace boss_test {
namespace {

// Drives boss kind 0 through think() for exact update counts and uses step() where the boss must
// really travel. Facing and aim follow the hero, so tests that depend on them place it with
// putHero first.
class GunnerTest : public BossTest {
  protected:
    // Enters a state directly instead of waiting for the timeline to reach it. Work values the
    // state reads, such as the flight mode or the number of fan shots, must be written after this
    // call and before the first think.
    Actor* gunnerIn(std::int32_t state, std::int32_t x = 300, std::int32_t y = 200) {
        Actor* boss = addBoss(0, x, y);
        boss->setState(boss0Animations, state);
        return boss;
    }
};

// The count is compared before it is raised: 50 updates read 0 to 49 and stay in hover, the 51st
// reads 50, starts the flight and leaves 51 behind.
TEST_F(GunnerTest, TimelineStartsAFlightAtFiftyAndKeepsItsCount) {
    Actor* boss = addBoss(0, 300, 200);
    think(boss, 50);
    EXPECT_EQ(boss->state, 0);
    think(boss);
    EXPECT_EQ(boss->state, 1);
    EXPECT_EQ(boss->stateWork[kGunnerFlightMode], 5);
    EXPECT_EQ(boss->frameCounter, 51);
    // Other states leave the count alone.
    think(boss, 3);
    EXPECT_EQ(boss->frameCounter, 51);
}

TEST_F(GunnerTest, LongShotRestartsTheTimeline) {
    Actor* boss = addBoss(0, 300, 200);
    // Presetting the count to the timeline's last entry lets one update reach it. The count must
    // then read 0, not 521.
    boss->frameCounter = 520;
    think(boss);
    EXPECT_EQ(boss->state, 6);
    EXPECT_EQ(boss->frameCounter, 0);
}

TEST_F(GunnerTest, HoverStopsAndFacesTheHero) {
    Actor* boss = addBoss(0, 300, 200);
    // A velocity that is not zero to begin with, so the check below proves that hovering clears
    // it.
    boss->velocity.setPixels(3, 3);
    putHero(600, 417);
    think(boss);
    EXPECT_EQ(boss->velocity, FixedVec());
    EXPECT_EQ(boss->facingRight, 1);
    // Level with the hero counts as left.
    putHero(300, 417);
    think(boss);
    EXPECT_EQ(boss->facingRight, 0);
}

// One flight: the mode asked for, where boss and hero stand, the mode it resolves to and the point
// flown to. In the resolved mode bit 0 means 50 right of the hero, else 50 left, and bit 1 means
// at the hero's height, else 250 above. With the hero at (600, 417), 1 gives (650, 167) and 3
// gives (650, 417).
struct FlightCase {
    std::int32_t mode;
    std::int32_t bx, by, hx, hy;
    std::int32_t resolved;
    std::int32_t tx, ty;
};

class GunnerFlightTest : public GunnerTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(GunnerFlightTest, FliesAtSevenTowardItsPointBesideOrAboveTheHero) {
    const FlightCase& c = GetParam();
    Actor* boss = gunnerIn(1, c.bx, c.by);
    boss->stateWork[kGunnerFlightMode] = c.mode;
    putHero(c.hx, c.hy);
    think(boss);
    // The first update overwrites the requested mode, 4 to 8, with the resolved one, 0 to 3, in
    // the same slot.
    EXPECT_EQ(boss->stateWork[kGunnerFlightMode], c.resolved);
    const double dx = c.tx - c.bx;
    const double dy = c.ty - c.by;
    EXPECT_NEAR(angleBetween(angleOf(boss->velocity), angleOf(dx, dy)), 0.0, 2.0);
    EXPECT_NEAR(speedOf(boss->velocity), 7.0, 0.05);
    // Counted updates: the distance over 7, one already used.
    const auto distance = static_cast<std::int32_t>(std::sqrt(dx * dx + dy * dy));
    // Both the root and the division drop their fractions. From (300, 200) to (650, 167) the
    // distance is 351.5, taken as 351; 351 / 7 is 50, and the first update leaves 49.
    EXPECT_EQ(boss->stateWork[kGunnerFlightLeft], distance / 7 - 1);
    EXPECT_EQ(boss->facingRight, dx > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, GunnerFlightTest,
    ::testing::Values(
        // 5: the hero's other side, 250 above it.
        FlightCase{5, 300, 200, 600, 417, 1, 650, 167},
        FlightCase{5, 900, 200, 600, 417, 0, 550, 167},
        // 6: the other side at the hero's height.
        FlightCase{6, 300, 200, 600, 417, 3, 650, 417},
        // 7: its own side, up to the hero's height when below it, else 250 above.
        FlightCase{7, 300, 200, 600, 417, 0, 550, 167},
        FlightCase{7, 300, 200, 600, 100, 2, 550, 100},
        // 4 and 8: across, to the hero's height when level or above it.
        FlightCase{8, 300, 200, 600, 417, 3, 650, 417},
        FlightCase{4, 900, 200, 600, 100, 0, 550, -150}));

// With 49 left after the first update, 49 more bring the count to 0 and a 50th to -1, still in
// flight. The next one reads -1 and returns to hover, the 52nd update in total.
TEST_F(GunnerTest, FlightEndsWhenItsCountedUpdatesAreUsedUp) {
    Actor* boss = gunnerIn(1, 300, 200);
    boss->stateWork[kGunnerFlightMode] = 5;
    putHero(600, 417);
    think(boss);
    const std::int32_t left = boss->stateWork[kGunnerFlightLeft];
    think(boss, left + 1);
    EXPECT_EQ(boss->state, 1);
    think(boss);
    EXPECT_EQ(boss->state, 0);
    // Facing by the room's middle line.
    EXPECT_EQ(boss->facingRight, 1);
}

TEST_F(GunnerTest, FlightReachesItsPointInOpenAir) {
    Actor* boss = gunnerIn(1, 300, 200);
    boss->stateWork[kGunnerFlightMode] = 5;
    putHero(600, 417);
    for (int i = 0; i < 200 && boss->state == 1; ++i) {
        // Holds the hero at one point through every step, so the expected end point can be worked
        // out from the starting positions alone.
        putHero(600, 417);
        step();
    }
    EXPECT_EQ(boss->state, 0);
    // It moves in the updates that read d / 7 down to 0 and in the one that reads -1 and
    // leaves: two steps past the whole steps of the distance.
    const double dx = 350.0;
    const double dy = -33.0;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // Here 351 / 7 + 2 is 52 steps of 7, or 364 pixels along a line of about 351.5. The boss
    // therefore ends some 12 pixels past its point, near (662, 166), and the expected position has
    // to include that.
    const double travelled = 7.0 * (static_cast<int>(distance) / 7 + 2);
    EXPECT_NEAR(boss->position.pixelX(), 300 + dx / distance * travelled, 2.0);
    EXPECT_NEAR(boss->position.pixelY(), 200 + dy / distance * travelled, 2.0);
}

// The aim is taken on the 31st update, once the wait is over. Until then the boss stands still and
// shows sprite 4805.
TEST_F(GunnerTest, DashWaitsThirtyUpdatesThenAimsAtTheHero) {
    Actor* boss = gunnerIn(2, 300, 200);
    putHero(600, 417);
    think(boss, 30);
    EXPECT_EQ(boss->velocity, FixedVec());
    EXPECT_EQ(boss->param[kBossSprite], 4805);
    think(boss);
    EXPECT_NEAR(speedOf(boss->velocity), 8.0, 0.05);
    EXPECT_NEAR(angleBetween(angleOf(boss->velocity), angleOf(300.0, 217.0)), 0.0, 2.0);
    EXPECT_EQ(boss->facingRight, 1);
    // The line (300, 217) is 370 long after truncation, and 370 / 8 gives 46 updates.
    const auto length = static_cast<std::int32_t>(std::sqrt(300.0 * 300.0 + 217.0 * 217.0)) / 8;
    EXPECT_EQ(boss->stateWork[kGunnerDashLength], length);
    // 31 updates are already used, so 46 + 60 - 31 = 75 more make 106, the last one still in the
    // dash state. The 107th leaves it.
    think(boss, length + 60 - 31);
    EXPECT_EQ(boss->state, 2);
    think(boss);
    EXPECT_EQ(boss->state, 0);
}

// A fan started with n fires n + 1 shots, 64 apart. Odd n starts at +32n and steps down, so 5 runs
// from 160 to -160. Even n starts at -32(n + 1) and steps up, so 4 runs from -160 to 96 and 10
// from -352 to 288.
struct FanCase {
    std::int32_t n;
    // Angle of the first shot relative to the line to the hero; the others step by `step`.
    std::int32_t firstOffset;
    std::int32_t step;
};

class GunnerFanTest : public GunnerTest, public ::testing::WithParamInterface<FanCase> {};

// Each round checks that four updates fire nothing and the fifth fires one shot. With n = 10 this
// takes 55 updates, more than the 48 frames a bolt lives, so the growing count relies on think()
// advancing the boss without ageing its shots.
TEST_P(GunnerFanTest, FiresOneShotEveryFiveUpdatesAcrossTheLineToTheHero) {
    const FanCase& c = GetParam();
    Actor* boss = gunnerIn(3, 300, 200);
    boss->stateWork[kGunnerFanShotsLeft] = c.n;
    putHero(600, 417);
    const double toHero = angleOf(300.0, 217.0);
    for (std::int32_t k = 0; k <= c.n; ++k) {
        think(boss, 4);
        EXPECT_EQ(shots(BossShotKind::FanBolt).size(), static_cast<std::size_t>(k));
        think(boss);
        const std::vector<Actor*> fired = shots(BossShotKind::FanBolt);
        ASSERT_EQ(fired.size(), static_cast<std::size_t>(k + 1));
        const Actor* shot = fired.back();
        // Later shots are faster and the last one flies at 12: n = 5 gives 7, 8, 9, 10, 11, 12.
        EXPECT_NEAR(speedOf(shot->velocity), 12 - c.n + k, 0.05);
        EXPECT_NEAR(angleBetween(angleOf(shot->velocity), toHero), c.firstOffset + c.step * k, 2.0);
        EXPECT_EQ(shot->parent.get(), boss);
        EXPECT_EQ(shot->facingRight, 1);
    }
    // The update that fires the last shot stays in the state; the one after it leaves.
    EXPECT_EQ(boss->state, 3);
    think(boss);
    EXPECT_EQ(boss->state, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GunnerFanTest,
                         ::testing::Values(FanCase{5, 160, -64}, FanCase{4, -160, 64},
                                           FanCase{9, 288, -64}, FanCase{10, -352, 64}));

// With the hero exactly on the boss there is no line to aim along, so straight up, 768, takes its
// place. The first of the six shots then lies at 768 + 160 = 928.
TEST_F(GunnerTest, FanAroundAHeroOnTheBossIsLaidOutAboutStraightUp) {
    Actor* boss = gunnerIn(3, 300, 200);
    boss->stateWork[kGunnerFanShotsLeft] = 5;
    putHero(300, 200);
    think(boss, 5);
    const std::vector<Actor*> fired = shots(BossShotKind::FanBolt);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(angleBetween(angleOf(fired[0]->velocity), 768.0 + 160.0), 0.0, 2.0);
    EXPECT_EQ(boss->facingRight, 0);
}

// The first update fires the whole row, its targets running from x 50 to 50 + 150 * 10 = 1550. The
// boss then waits: 80 updates in the state, and the 81st leaves.
TEST_F(GunnerTest, RainSendsElevenDropsToPointsAboveTheMap) {
    Actor* boss = gunnerIn(4, 800, 200);
    think(boss);
    const std::vector<Actor*> drops = shots(BossShotKind::RisingDrop);
    ASSERT_EQ(drops.size(), 11u);
    for (std::size_t i = 0; i < drops.size(); ++i) {
        EXPECT_EQ(drops[i]->stateWork[kDropTargetX], 50 + 150 * static_cast<std::int32_t>(i));
        EXPECT_EQ(drops[i]->stateWork[kDropTargetY], -64);
        EXPECT_EQ(drops[i]->position, boss->position);
        EXPECT_EQ(drops[i]->parent.get(), boss);
    }
    think(boss, 79);
    EXPECT_EQ(boss->state, 4);
    think(boss);
    EXPECT_EQ(boss->state, 0);
}

TEST_F(GunnerTest, DroppingShotAimsAtTheHerosColumn) {
    Actor* boss = gunnerIn(5, 300, 200);
    putHero(640, 417);
    think(boss);
    const std::vector<Actor*> drops = shots(BossShotKind::TrailDrop);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0]->stateWork[kDropTargetX], 640);
    // The hero gives the column but not the height: the shot first climbs to y -64, above the map.
    EXPECT_EQ(drops[0]->stateWork[kDropTargetY], -64);
    think(boss, 11);
    EXPECT_EQ(boss->state, 5);
    think(boss);
    EXPECT_EQ(boss->state, 0);
}

// The hover fires on even counts. One round is the hover update that fires, 13 updates in state 5
// and one idle hover update: 15 updates that raise the count by 2. Counts 170 to 199 thus take 15
// rounds, 225 updates. The limit of 400 keeps a stalled count from looping forever.
TEST_F(GunnerTest, StreamOfDroppingShotsEveryFifteenUpdates) {
    Actor* boss = addBoss(0, 300, 200);
    boss->frameCounter = 170;
    int updates = 0;
    while (boss->frameCounter <= 199 && updates < 400) {
        think(boss);
        ++updates;
    }
    EXPECT_EQ(shots(BossShotKind::TrailDrop).size(), 15u);
    EXPECT_EQ(updates, 15 * 15);
}

TEST_F(GunnerTest, WaitsForItsMineAndLeavesWhenItIsGone) {
    Actor* boss = gunnerIn(6, 300, 200);
    think(boss);
    const std::vector<Actor*> mines = shots(BossShotKind::HomingMine);
    ASSERT_EQ(mines.size(), 1u);
    // The link runs both ways round here: the boss's own parent handle holds the mine it waits
    // for.
    EXPECT_EQ(boss->parent.get(), mines[0]);
    EXPECT_EQ(boss->param[kBossSprite], 4841);
    think(boss, 5);
    EXPECT_EQ(boss->state, 6);
    // The mine is dead but still in its list, so the boss has to test whether it is alive and not
    // just whether the handle is empty.
    mines[0]->hitPoints = 0;
    think(boss);
    EXPECT_EQ(boss->state, 0);
    EXPECT_TRUE(boss->parent.isEmpty());
}

// Here the mine object itself is deleted, so the handle must read as empty instead of pointing at
// freed memory. The test keeps no pointer to the mine for the same reason.
TEST_F(GunnerTest, MineDeletedByTheSweepReadsAsGone) {
    Actor* boss = gunnerIn(6, 300, 200);
    think(boss);
    ASSERT_FALSE(boss->parent.isEmpty());
    actors().enemyShotList().deleteAll();
    think(boss);
    EXPECT_EQ(boss->state, 0);
    EXPECT_TRUE(boss->parent.isEmpty());
}

TEST_F(GunnerTest, MineRefusedByAFullShotListEndsTheWaitAtOnce) {
    ActorList& shotList = actors().enemyShotList();
    // Fills every free place, so the list refuses the mine. One update then has to try the shot,
    // find no mine to wait for and leave.
    while (shotList.count() < shotList.capacity()) {
        shotList.add(hero_test::makeDummy(47, 1000, 100));
    }
    Actor* boss = gunnerIn(6, 300, 200);
    think(boss);
    EXPECT_EQ(boss->state, 0);
    EXPECT_TRUE(boss->parent.isEmpty());
}

TEST_F(GunnerTest, HitInHoverHasNoLastingPush) {
    Actor* boss = addBoss(0, 300, 200);
    // The attack stands at the boss's height, to its left, so the push is purely horizontal.
    Actor* attack = hero_test::makeDummy(26, 260, 200);
    boss->hitBy(attack);
    EXPECT_EQ(boss->hurtTimer, 15);
    EXPECT_NE(boss->velocity.x, 0);
    EXPECT_EQ(boss->velocity.y, 0);
    think(boss);
    EXPECT_EQ(boss->velocity, FixedVec());
    // The attack was never added to a list, so the test has to delete it.
    delete attack;
}

}  // namespace
}  // namespace boss_test
