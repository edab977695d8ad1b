// The hero's attacks: each appears on its frame at its offset with its box, lives as long as its
// rule says, and its hit takes the target's hit points and leaves a spark.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/effects.h"
#include "hero_world.h"

namespace hero_test {
namespace {

using Frames = std::vector<std::uint8_t>;

// Plays button masks into a hero world frame by frame and checks the attack actors that result.
// The table-driven test enters a move, counts steps until the attack of the wanted kind shows up
// in the hero attack list, and compares its facing, place and box. The life tests follow attacks
// further: being hurt, landing, passing through walls, running out of frames and hitting an enemy.
// An attack ends in two stages, first dead but still listed, then swept from the list by a later
// step, so the tests look at isAlive and the list count separately.
struct AttackCase {
    const char* name;
    // The last of these frames puts the hero into the attack state.
    Frames enter;
    // Steps of the attack state up to and including the one that makes the attack.
    int stepsToSpawn;
    std::int32_t kind;
    std::uint8_t facingRight;
    // Where the attack stands after its first update, from the hero's position.
    std::int32_t offsetX;
    std::int32_t offsetY;
    // Its hit box around that position.
    Rect box;
};

Rect box(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    Rect rect;
    return rect.set(l, t, r, b);
}

// Twelve frames without input before each move, so the cases all start from the same idle hero.
const Frames kQuiet(12, kNone);

Frames quietThen(const Frames& frames) {
    Frames all = kQuiet;
    all.insert(all.end(), frames.begin(), frames.end());
    return all;
}

// Searches by kind because one move can make several attacks: the gauge input yields kind 2 on
// step 13 and kind 3 on step 19. Returns the first match, or null if there is none.
Actor* findAttack(ActorManager& actors, std::int32_t kind) {
    ActorList& list = actors.heroAttackList();
    for (std::uint32_t i = 0; i < list.count(); ++i) {
        if (list.item(i)->kind == kind) {
            return list.item(i);
        }
    }
    return nullptr;
}

class HeroAttackTest : public ::testing::TestWithParam<AttackCase> {
  protected:
    void SetUp() override { world.load(standardStage()); }
    HeroWorld world;
};

TEST_P(HeroAttackTest, AppearsOnItsFrameWithItsBox) {
    const AttackCase& c = GetParam();
    for (std::uint8_t mask : c.enter) {
        world.step(mask);
    }
    // Proves that the attack does not come early. With stepsToSpawn 13 the loop checks 12 empty
    // steps and the step after it must bring the attack; with 1 the loop is skipped.
    for (int step = 1; step < c.stepsToSpawn; ++step) {
        world.step(kNone);
        ASSERT_EQ(findAttack(world.actors(), c.kind), nullptr) << "step " << step;
    }
    world.step(kNone);
    Actor* attack = findAttack(world.actors(), c.kind);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->facingRight, c.facingRight);
    EXPECT_TRUE(attack->isAlive());
    // Read after the spawning step, so that hero and attack are compared in the same frame.
    const FixedVec& hero = world.hero().position;
    EXPECT_EQ(attack->position.pixelX(), hero.pixelX() + c.offsetX);
    EXPECT_EQ(attack->position.pixelY(), hero.pixelY() + c.offsetY);

    // Rebuilds the box from the current position, so the comparison does not depend on when the
    // world last did so.
    attack->refreshHitBox();
    Rect expected = c.box;
    expected.offsetBy(attack->position);
    EXPECT_EQ(attack->hitBox, expected);
}

// Facing left mirrors a case: the crouch box -60 to 128 becomes -128 to 60, and the stand attack's
// offset 64 becomes -64 while its even box stays the same.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HeroAttackTest,
    ::testing::Values(
        AttackCase{"Air", quietThen({kJump, kNone, kNone, kAttack}), 1, 0, 1, -58, -50,
                   box(-100, -100, 100, 100)},
        AttackCase{"Crouch", quietThen({kDown, kDown | kAttack}), 4, 1, 1, 0, 0,
                   box(-60, -64, 128, 64)},
        AttackCase{"CrouchFacingLeft", quietThen({kDown, kDown | kLeft, kDown | kLeft | kAttack}),
                   4, 1, 0, 0, 0, box(-128, -64, 60, 64)},
        AttackCase{"GaugeSwing", quietThen({kDown, kDown | kRight, kRight, kRight | kAttack}), 13,
                   2, 1, 5, -10, box(-64, -64, 64, 64)},
        // The wave is made at the hero and has flown its first 15 pixels by then.
        AttackCase{"GaugeWave", quietThen({kDown, kDown | kRight, kRight, kRight | kAttack}), 19, 3,
                   1, 15, 0, box(-128, -32, 128, 32)},
        AttackCase{"Dash", quietThen({kRight, kNone, kRight, kRight, kRight | kAttack}), 1, 4, 1,
                   64, 5, box(-128, -64, 128, 64)},
        AttackCase{"Rising", quietThen({kDown, kUp, kUp | kAttack}), 7, 5, 1, 0, 0,
                   box(-128, -128, 128, 128)},
        AttackCase{"Stand", quietThen({kAttack}), 1, 6, 1, 64, 0, box(-64, -64, 64, 64)},
        AttackCase{"StandFacingLeft", quietThen({kLeft, kNone, kNone, kAttack}), 1, 6, 0, -64, 0,
                   box(-64, -64, 64, 64)},
        AttackCase{"Walk", quietThen({kRight, kRight | kAttack}), 13, 7, 1, 90, -10,
                   box(-96, -25, 96, 25)}),
    [](const ::testing::TestParamInfo<AttackCase>& info) { return info.param.name; });

class HeroAttackLifeTest : public ::testing::Test {
  protected:
    void SetUp() override { world.load(standardStage()); }
    HeroWorld world;
    ActorList& attacks() { return world.actors().heroAttackList(); }
};

TEST_F(HeroAttackLifeTest, StandAttackGoesWhenTheHeroIsHurt) {
    world.step(kAttack);
    world.step(kNone);
    ASSERT_EQ(attacks().count(), 1u);
    // The dummy is in no list, so the test has to own it. It serves only as the source of the hit
    // passed to takeHit.
    std::unique_ptr<Actor> shot(
        makeDummy(39, world.hero().position.pixelX() + 30, world.hero().position.pixelY()));
    world.hero().takeHit(shot.get());
    world.step(kNone);
    // Dead but still listed after the first step; the next step sweeps it.
    EXPECT_FALSE(attacks().item(0)->isAlive());
    world.step(kNone);
    EXPECT_EQ(attacks().count(), 0u);
}

TEST_F(HeroAttackLifeTest, DashAttackPlaysOnAfterTheDashAttackEnds) {
    for (std::uint8_t mask : {kRight, kNone, kRight, kRight}) {
        world.step(mask);
    }
    // Kept out of the loop above because joining two masks gives an int, which would not fit a
    // braced list of bytes.
    world.step(kRight | kAttack);
    ASSERT_EQ(world.hero().getHeroState(), HeroState::DashAttack);
    // The first of these steps makes the attack and updates it once, so 12 updates have passed
    // here and the hero is already dashing again.
    world.run(12, kRight);
    EXPECT_EQ(world.hero().getHeroState(), HeroState::Dash);
    ASSERT_EQ(attacks().count(), 1u);
    // Three sprites of six frames: alive on 18 updates, dead on the 19th.
    world.run(6, kRight);
    EXPECT_TRUE(attacks().item(0)->isAlive());
    world.step(kRight);
    EXPECT_FALSE(attacks().item(0)->isAlive());
}

TEST_F(HeroAttackLifeTest, AirAttackVanishesOnLanding) {
    world.step(kJump);
    // Waits until the hero falls at 10 pixels a frame, so that the ground ends the air attack
    // before it runs its course.
    while (world.hero().velocity.y < 10 * 1024) {
        world.step(kNone);
    }
    world.step(kAttack);
    ASSERT_EQ(world.hero().getHeroState(), HeroState::AirAttack);
    while (world.hero().getHeroState() == HeroState::AirAttack) {
        world.step(kNone);
    }
    EXPECT_EQ(world.hero().getHeroState(), HeroState::Stand);
    ASSERT_EQ(attacks().count(), 1u);
    EXPECT_FALSE(attacks().item(0)->isAlive());
}

TEST_F(HeroAttackLifeTest, GaugeWaveFliesThroughWallsForItsFrames) {
    stage_bytes::Stage stage(100, 20);
    stage.floorFrom(15);
    // Column 20 is solid from the top row down to the floor in row 15, so the wave has no gap to
    // pass through.
    for (int row = 0; row < 15; ++row) {
        stage.set(20, row, stage_bytes::kWall);
    }
    stage.heroX = 400;
    stage.heroY = kStandingY;
    world.load(stage);
    for (std::uint8_t mask : kQuiet) {
        world.step(mask);
    }
    // The casts turn the joined masks back into bytes, since a braced list in a range loop needs
    // one element type.
    for (std::uint8_t mask : {kDown, static_cast<std::uint8_t>(kDown | kRight), kRight,
                              static_cast<std::uint8_t>(kRight | kAttack)}) {
        world.step(mask);
    }
    // 19 is the step on which the GaugeWave case above gets its wave.
    world.run(19, kNone);
    Actor* wave = findAttack(world.actors(), 3);
    ASSERT_NE(wave, nullptr);
    std::int32_t x = wave->position.pixelX();
    // The step that made the wave has already updated it once.
    int updates = 1;
    while (findAttack(world.actors(), 3) != nullptr && updates < 400) {
        world.step(kNone);
        ++updates;
        // Looked up anew after every step, because the sweep may have removed the wave and the old
        // pointer would then be stale.
        if (Actor* still = findAttack(world.actors(), 3)) {
            x += 15;
            ASSERT_EQ(still->position.pixelX(), x);
        }
    }
    // Removed by the sweep after the update that counted its last frame down.
    EXPECT_EQ(updates, 161);
    // Tile column 20 begins at 20 * 32 = 640. Beyond 768 the wave's centre is past that edge by
    // more than 128, half the width of its box.
    EXPECT_GT(x, 20 * 32 + 128);
}

TEST_F(HeroAttackLifeTest, DefaultHitTakesTheDamageAndSparksOnTheTarget) {
    FixedVec enemyAt;
    enemyAt.setPixels(world.hero().position.pixelX() + 64, kFloorY - 32);
    Actor* enemy = makeDummy(21, enemyAt.pixelX(), enemyAt.pixelY());
    // Out of the hero's reach: the attack reaches further than the hero's box.
    enemy->position.addPixelX(20);
    enemyAt.addPixelX(20);
    ASSERT_TRUE(world.actors().addEnemy(enemy));
    // Three steps: the first enters the attack state, the second makes the attack, and by the
    // third the hit has been taken.
    world.step(kAttack);
    world.step(kNone);
    world.step(kNone);
    // Exactly one hit of 10, although the attack's box still covers the enemy.
    EXPECT_EQ(enemy->getHitPoints(), 40 - 10);
    // 15 frames of immunity, one already counted down by the enemy's own move.
    EXPECT_EQ(enemy->hurtTimer, 14);
    ActorList& effects = world.actors().effectList();
    ASSERT_EQ(effects.count(), 1u);
    Actor* spark = effects.item(0);
    EXPECT_EQ(spark->kind, static_cast<std::int32_t>(EffectKind::HitSpark));
    EXPECT_EQ(spark->position, enemyAt);
    EXPECT_EQ(spark->facingRight, 1);
}

TEST_F(HeroAttackLifeTest, AnAttackOfAnUnknownKindVanishesHarmlessly) {
    FixedVec at = world.hero().position;
    // Kind 9 lies outside the kinds 0 to 7 used above. The list takes the actor, so the test does
    // not delete it.
    ASSERT_TRUE(
        world.actors().addHeroAttack(new Actor(ActorCategory::HeroAttack, 9, &at, nullptr, 1)));
    world.step(kNone);
    world.step(kNone);
    EXPECT_EQ(attacks().count(), 0u);
}

}  // namespace
}  // namespace hero_test
