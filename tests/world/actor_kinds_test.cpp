// The kind table, spot-checked against the game's values: boxes built from odd sizes, the float
// factors, the flags of attacks and effects.
#include <gtest/gtest.h>

#include <cstdint>

#include "actors/actor_kinds.h"
#include "world/actor_kind.h"

namespace {

// Expected values are written out as Row entries, and each one is compared field by field with the
// actorKinds entry its descriptor selects. Separate tests then check rules that span kinds: the
// hero's two boxes, the shared properties of the range of hero attacks, and how the float factors
// are rounded. The box helper lets expected rectangles be written inline as left, top, right and
// bottom. Nothing here changes the table, so the tests can run in any order.
Rect box(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    Rect result;
    return result.set(l, t, r, b);
}

// The rows below are filled by position, so reordering these fields would silently shift values
// between members of like type, such as damage and score.
struct Row {
    // Index into actorKinds, used without a range check.
    int descriptor;
    Rect hitBox;
    Rect terrainBox;
    std::int32_t hitPoints;
    std::int32_t damage;
    std::int32_t score;
    std::int32_t knockback;
    float knockbackFactor;
    std::uint8_t noGravity;
    std::uint8_t noTerrain;
};

// Carries no state of its own; it hands one Row to each run of the parameterised test.
class KindTable : public testing::TestWithParam<Row> {};

TEST_P(KindTable, MatchesTheGame) {
    const Row& row = GetParam();
    const ActorKind& k = actorKinds[row.descriptor];
    EXPECT_EQ(k.hitBox, row.hitBox);
    EXPECT_EQ(k.terrainBox, row.terrainBox);
    EXPECT_EQ(k.hitPoints, row.hitPoints);
    EXPECT_EQ(k.damage, row.damage);
    EXPECT_EQ(k.score, row.score);
    EXPECT_EQ(k.knockback, row.knockback);
    // An exact comparison of two floats: a row's literal, such as 1.8f, must be the very single
    // that the table holds.
    EXPECT_EQ(k.knockbackFactor, row.knockbackFactor);
    EXPECT_EQ(k.noGravity, row.noGravity);
    EXPECT_EQ(k.noTerrain, row.noTerrain);
}

// Each row becomes its own test, numbered by its place here and not by its kind. Kind 3 is left
// out, so the test ending in /3 checks kind 4. In the row for kind 2, the numbers after the boxes
// read as 850 hit points, damage 6, score 7000, knockback 7 with factor 0.2, no gravity, but
// terrain contact.
INSTANTIATE_TEST_SUITE_P(
    SpotChecks, KindTable,
    testing::Values(
        Row{0, box(-15, -60, 25, 60), box(-15, -63, 25, 63), 127, 0, 0, 0, 1.0f, 0, 0},
        Row{1, box(-128, -128, 98, 352), box(-128, -128, 98, 352), 1200, 5, 6100, 6, 0.0f, 0, 0},
        Row{2, box(-60, -50, 60, 50), box(-60, -50, 60, 50), 850, 6, 7000, 7, 0.2f, 1, 0},
        Row{4, box(-64, -64, 64, 64), box(-128, -128, 128, 128), 950, 7, 5500, 9, 0.0f, 1, 1},
        Row{5, box(-32, -32, 32, 32), box(-32, -32, 32, 32), 80, 15, 30, 9, 1.8f, 0, 0},
        Row{8, box(-30, -30, 30, 30), box(-32, -32, 32, 32), 10000, 3, 10, 1, 0.0f, 0, 0},
        Row{12, box(-60, -30, 60, 30), box(-64, -31, 64, 31), 50, 5, 70, 5, 0.5f, 1, 0},
        Row{13, box(-60, -15, 60, 15), box(-64, -15, 64, 15), 30, 3, 50, 7, 0.3f, 1, 0},
        Row{16, box(-10, -30, 32, 32), box(-10, -30, 32, 32), 60, 5, 10, 4, 0.0f, 1, 0},
        Row{18, box(-30, -60, 30, 60), box(-32, -64, 32, 64), 120, 7, 10, 7, 0.7f, 0, 0},
        Row{22, box(-30, -30, 30, 30), box(-30, -30, 30, 30), 50, 1, 5, 0, 1.7f, 1, 1},
        Row{25, box(-120, -5, 120, 64), box(-125, -63, 125, 63), 220, 8, 25, 7, 0.5f, 0, 0},
        Row{29, box(-128, -32, 128, 32), box(0, 0, 0, 0), 160, 25, 0, 8, 1.0f, 1, 1},
        Row{40, box(-40, -40, 40, 40), box(-40, -40, 40, 40), 300, 8, 0, 12, 1.0f, 1, 1},
        Row{44, box(-30, -30, 30, 30), box(-30, -30, 30, 30), 100, 6, 0, 1, 0.0f, 0, 1},
        Row{45, box(-115, -115, 115, 115), box(-105, -105, 105, 105), 1, 6, 0, 5, 1.0f, 0, 0},
        Row{48, box(-100, -400, 100, 400), box(0, 0, 0, 0), 1, 2, 0, 1, 1.0f, 1, 1},
        Row{53, box(-15, -15, 15, 15), box(-10, -10, 10, 10), 60, 5, 0, 2, 1.0f, 0, 0},
        Row{57, box(0, 0, 0, 0), box(0, 0, 0, 0), 1, 0, 0, 1, 1.0f, 1, 0},
        Row{58, box(-16, -16, 16, 16), box(-8, -8, 8, 8), 420, 0, 100, 1, 1.0f, 0, 0},
        Row{59, box(-24, -24, 24, 24), box(-16, -16, 16, 16), 480, 0, 1500, 1, 1.0f, 0, 0},
        Row{60, box(0, 0, 0, 0), box(0, 0, 0, 0), 1, 0, 0, 0, 0.0f, 1, 1}));

// The hit box is lopsided, 15 to the left and 25 to the right. Mirroring swaps and negates the
// sides of the terrain box: -15 and 25 become -25 and 15, while top and bottom stay.
TEST(KindTable, HeroHitBoxIgnoresFacingItsTerrainBoxMirrors) {
    const ActorKind& hero = actorKinds[ActorKindId::Hero];
    EXPECT_EQ(hero.hitBox.left, -15);
    EXPECT_EQ(hero.hitBox.right, 25);
    EXPECT_EQ(hero.terrainBox.mirrored(), box(-25, -63, 15, 63));
}

TEST(KindTable, HeroAttacksNeitherFallNorTouchTiles) {
    // Kinds 26 to 34 inclusive. The index is streamed into the message so that a failure names the
    // kind.
    for (int d = 26; d <= 34; ++d) {
        EXPECT_EQ(actorKinds[d].terrainBox, box(0, 0, 0, 0)) << d;
        EXPECT_EQ(actorKinds[d].noGravity, 1) << d;
        EXPECT_EQ(actorKinds[d].noTerrain, 1) << d;
        EXPECT_EQ(actorKinds[d].score, 0) << d;
    }
}

// The casts matter: comparing the stored float with the double 0.1 would fail, since widening the
// float does not give back the same double.
TEST(KindTable, FactorsAreTheNearestSingles) {
    // 0.1 and 0.3 are not exact in binary; the table holds the nearest float.
    EXPECT_EQ(actorKinds[9].knockbackFactor, static_cast<float>(0.1));
    EXPECT_EQ(actorKinds[11].knockbackFactor, static_cast<float>(0.3));
    EXPECT_EQ(actorKinds[21].knockbackFactor, static_cast<float>(1.2));
    EXPECT_EQ(actorKinds[6].knockbackFactor, static_cast<float>(0.9));
}

}  // namespace
