// What the hero, its attacks and the effects draw: sprite ids, layers, blend modes, tints and
// scales, read back from the draw layers with a texture set whose every sprite has its own cell.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/effects.h"
#include "drawn_sprites.h"
#include "graphics/direct_graphics.h"
#include "hero_world.h"
#include "support/temp_folder.h"

namespace hero_test {
namespace {

// Both ends are included, so a range such as 3030 to 3030 gives one id.
std::vector<int> idRange(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) {
        ids.push_back(id);
    }
    return ids;
}

// Every sprite id the hero, its attacks and the effects draw.
std::vector<int> drawnIds() {
    // The digits: digit d is sprite 20 + d.
    std::vector<int> ids = idRange(20, 29);
    for (auto range : std::vector<std::pair<int, int>>{
             {3000, 3003}, {3010, 3013}, {3020, 3023}, {3030, 3030}, {3033, 3033}, {3050, 3052},
             {3060, 3064}, {3100, 3103}, {3200, 3200}, {3210, 3211}, {3220, 3221}, {3230, 3231},
             {3240, 3242}, {3250, 3252}, {3260, 3262}, {3300, 3306}, {3313, 3313}, {3500, 3503},
             {3510, 3511}, {3610, 3612}, {3620, 3622}, {3630, 3633}, {3640, 3643}, {3650, 3653},
             {3660, 3662}, {3670, 3672}, {3800, 3803}, {3810, 3817}, {3820, 3820}, {3921, 3932},
             {5500, 5507}}) {
        // The order matters, because an id's place in this list is its cell in the sheet, and the
        // same list turns cells back into ids. The ranges must not overlap, or a sprite would have
        // two cells. With the digits they make 123 ids, and the sheet has room for 256.
        std::vector<int> part = idRange(range.first, range.second);
        ids.insert(ids.end(), part.begin(), part.end());
    }
    return ids;
}

// A 256-pixel sheet of 16-pixel cells, one per sprite id in the order of drawnIds.
constexpr int kCells = 16;
// An unscaled sprite is therefore 16 by 16, the base of the size checks below: a width of 32 is
// twice its size and 48 three times.
constexpr int kCellPixels = 16;

using drawn_sprites::Drawn;

// Gives each test a temporary working directory with a generated sprite sheet and a loaded world.
// Tests step the world, then read the draw layers of the latest frame. Lower layer numbers lie
// further in front: effects use 4, attacks 6 and the hero 8.
class HeroDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ids = drawnIds();
        ASSERT_LE(ids.size(), static_cast<std::size_t>(kCells * kCells));
        // Must come before startGraphics, which loads these files from the working directory.
        drawn_sprites::writeSheet("hero.png", "HERO.CSV", ids, kCells, kCellPixels);
        world = std::make_unique<HeroWorld>();
        ASSERT_TRUE(world->startGraphics("hero.csv"));
        world->load(standardStage());
    }
    // Ends the world while the temporary folder is still the working directory; the members for
    // both are destroyed after TearDown.
    void TearDown() override { world.reset(); }

    std::vector<Drawn> drawnOn(int layer) {
        return drawn_sprites::drawnOn(world->graphics(), layer, ids, kCells);
    }
    // Keeps drawing order and repeats, so the last entry is the sprite drawn last.
    std::vector<int> spritesOn(int layer) {
        std::vector<int> sprites;
        for (const Drawn& d : drawnOn(layer)) {
            sprites.push_back(d.sprite);
        }
        return sprites;
    }
    // The value is stored just for rising numbers and explosions, in different slots, and is
    // ignored for other kinds. It is set before the actor joins the list, so the first step
    // already draws with it.
    Actor* addEffect(EffectKind kind, std::int32_t param = 0) {
        FixedVec at;
        at.setPixels(300, 300);
        Actor* effect =
            new Actor(ActorCategory::Effect, static_cast<std::int32_t>(kind), &at, nullptr, 1);
        if (kind == EffectKind::RisingNumber || kind == EffectKind::Explosion) {
            effect
                ->param[kind == EffectKind::RisingNumber ? kEffectNumber : kEffectExplosionScale] =
                param;
        }
        EXPECT_TRUE(world->actors().addEffect(effect));
        return effect;
    }
    Hero& hero() { return world->hero(); }

    TempFolder folder;
    // Declared after folder, since its initialiser needs the folder's path; in destruction the
    // working directory is then given up before the folder.
    WorkingDirectory inFolder{folder.root()};
    std::vector<int> ids;
    std::unique_ptr<HeroWorld> world;
};

using Frames = std::vector<std::uint8_t>;

struct SpriteCase {
    const char* name;
    // One input mask a frame. The last entry is the frame whose drawing is checked, so the list
    // must not be empty. Frames(8, kRight) with round brackets means eight entries of kRight.
    Frames frames;
    int sprite;
};

class HeroSpriteTest : public HeroDrawingTest, public ::testing::WithParamInterface<SpriteCase> {};

// The sprite is taken before the state step, so a change shows from the next frame; it is drawn
// where the frame's move began.
TEST_P(HeroSpriteTest, DrawsTheSpriteOfItsState) {
    const Frames& frames = GetParam().frames;
    // Plays the frames before the last one. Writing i + 1 < size avoids the unsigned wrap that
    // size - 1 would give on an empty list.
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        world->step(frames[i]);
    }
    // Taken before the checked step. For Walk, the first kRight changes the state, and the second
    // draws 3010 at the x held before its own move.
    std::int32_t x = hero().position.pixelX();
    world->step(frames.back());
    std::vector<Drawn> drawn = drawnOn(8);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].sprite, GetParam().sprite);
    EXPECT_EQ(drawn[0].colour, 0xFFFFFFFF);
    EXPECT_EQ(drawn[0].blend, BlendMode::Alpha);
    EXPECT_EQ(drawn[0].centreX(), static_cast<float>(x));
}

INSTANTIATE_TEST_SUITE_P(
    States, HeroSpriteTest,
    ::testing::Values(
        SpriteCase{"Stand", {kNone}, 3000}, SpriteCase{"WalkShowsFromTheNextFrame", {kRight}, 3000},
        SpriteCase{"Walk", {kRight, kRight}, 3010},
        SpriteCase{"WalkSecondSprite", Frames(8, kRight), 3011},
        SpriteCase{"Crouch", {kDown, kDown}, 3001}, SpriteCase{"Guard", {kGuard, kGuard}, 3002},
        SpriteCase{"Jump", {kJump, kNone}, 3030},
        SpriteCase{"Airborne", {kJump, kNone, kNone}, 3033},
        SpriteCase{"Slide", {kDown, kDown | kJump, kDown}, 3060},
        SpriteCase{"StandAttack", {kAttack, kNone}, 3200},
        SpriteCase{"CrouchAttack", {kDown, kDown | kAttack, kNone, kNone, kNone, kNone}, 3221}),
    [](const ::testing::TestParamInfo<SpriteCase>& info) { return info.param.name; });

TEST_F(HeroDrawingTest, HurtHeroBlinksRedEveryEightFrames) {
    // The dummy is in no list; the test owns it and passes it to takeHit as the source of the hit.
    std::unique_ptr<Actor> shot(makeDummy(39, kStartX + 40, kStandingY));
    hero().takeHit(shot.get());
    // The timer reads 63 on the first frame after the hit: red from 63 to 56, 47 to 40, ...
    for (int frame = 1; frame <= 32; ++frame) {
        world->step(kNone);
        std::int32_t timer = 64 - frame;
        // Over the 32 frames the timer runs from 63 to 32: frames 1 to 8 are red, 9 to 16 plain,
        // 17 to 24 red and 25 to 32 plain.
        bool red = (timer >= 56) || (timer >= 40 && timer <= 47);
        std::vector<Drawn> drawn = drawnOn(8);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].colour, red ? 0xFFFF0000u : 0xFFFFFFFFu) << "timer " << timer;
    }
}

TEST_F(HeroDrawingTest, DeathSpinsTheHurtSpriteThenLiesOnTheGround) {
    // The jump and five more frames put the hero in the air, so the death has a fall to show.
    world->step(kJump);
    world->run(5, kNone);
    hero().hitPoints = 0;
    // Only the sequence draws, from the frame of the death on.
    world->step(kNone);
    ASSERT_EQ(drawnOn(8).size(), 1u);
    EXPECT_EQ(drawnOn(8)[0].sprite, 3003);
    world->step(kNone);
    std::vector<Drawn> spinning = drawnOn(8);
    ASSERT_EQ(spinning.size(), 1u);
    EXPECT_EQ(spinning[0].sprite, 3003);
    // A rotated quad is no longer axis-aligned; this is how the spin shows while the sprite stays
    // 3003.
    EXPECT_FALSE(spinning[0].axisAligned);
    // A step returns 0 while play goes on, so this runs until the landing ends the sequence.
    while (world->step(kNone) == 0) {
    }
    std::vector<Drawn> fallen = drawnOn(8);
    ASSERT_EQ(fallen.size(), 1u);
    EXPECT_EQ(fallen[0].sprite, 3313);
    EXPECT_TRUE(fallen[0].axisAligned);
}

TEST_F(HeroDrawingTest, DeathOnTheFloorLeavesOnlyTheFallenHeroUnderTheMenu) {
    world->run(5, kNone);
    hero().hitPoints = 0;
    // The sequence ends at once on the floor; this frame stays on screen under the game-over menu.
    ASSERT_EQ(world->step(kNone), 1);
    // A single sprite proves that the standing hero is not drawn beneath the fallen one in this
    // frame.
    std::vector<Drawn> drawn = drawnOn(8);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].sprite, 3313);
}

TEST_F(HeroDrawingTest, StageClearPlaysTheVictoryAnimation) {
    // The first enemy in the list is the keeper the world adds; with its hit points at 0 nothing
    // holds back the clear.
    world->actors().enemyList().item(0)->hitPoints = 0;
    std::vector<int> sprites;
    for (int frame = 0; frame < 40; ++frame) {
        world->step(kNone);
        // The first frame also has the control step's sprite from before the clear.
        std::vector<int> drawn = spritesOn(8);
        ASSERT_EQ(drawn.size(), frame == 0 ? 2u : 1u);
        // The sequence draws after the control step, so the last sprite is the one wanted on the
        // first frame too.
        sprites.push_back(drawn.back());
    }
    EXPECT_EQ(sprites[0], 3300);
    EXPECT_EQ(sprites[35], 3300);
    // Index 36 is the 37th frame. The animation goes from 3300 straight to 3306, so its sprites do
    // not follow the order of their ids.
    EXPECT_EQ(sprites[36], 3306);
}

TEST_F(HeroDrawingTest, AttacksDrawOnTheirLayerInFrontOfTheHero) {
    world->step(kAttack);
    // The attack input starts the swing, and its sprite is looked for one frame later, 64 pixels
    // in front of the hero's start.
    world->step(kNone);
    std::vector<Drawn> swing = drawnOn(6);
    ASSERT_EQ(swing.size(), 1u);
    EXPECT_EQ(swing[0].sprite, 3610);
    EXPECT_EQ(swing[0].blend, BlendMode::Alpha);
    EXPECT_EQ(swing[0].centreX(), static_cast<float>(kStartX + 64));
}

TEST_F(HeroDrawingTest, GaugeWaveGlows) {
    world->run(12, kNone);
    // Down, down-right, right, then right with attack, one frame apiece. The casts are needed
    // because | yields an int, and a braced list in a range-for must have a single type.
    for (std::uint8_t mask : {kDown, static_cast<std::uint8_t>(kDown | kRight), kRight,
                              static_cast<std::uint8_t>(kRight | kAttack)}) {
        world->step(mask);
    }
    world->run(19, kNone);
    std::vector<Drawn> drawn = drawnOn(6);
    // Searched by sprite, since layer 6 may hold other attack sprites in the same frame.
    auto wave =
        std::find_if(drawn.begin(), drawn.end(), [](const Drawn& d) { return d.sprite == 3820; });
    ASSERT_NE(wave, drawn.end());
    EXPECT_EQ(wave->blend, BlendMode::Add);
}

// The ring is two sprites on layers either side of the actors, 4 in front and 10 behind. After one
// frame its height is 16 * 9/8 = 18, and its alpha has dropped by 4 to 251.
TEST_F(HeroDrawingTest, RingStretchesInFrontAndBehindTheActors) {
    addEffect(EffectKind::Ring);
    world->step(kNone);
    std::vector<Drawn> front = drawnOn(4);
    std::vector<Drawn> back = drawnOn(10);
    ASSERT_EQ(front.size(), 1u);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(front[0].sprite, 3510);
    EXPECT_EQ(back[0].sprite, 3511);
    EXPECT_EQ(front[0].blend, BlendMode::Add);
    // Age 1: stretched by 9/8 upward and downward, not sideways.
    EXPECT_EQ(front[0].width(), 16.0f);
    EXPECT_EQ(front[0].height(), 18.0f);
    EXPECT_EQ(front[0].colour >> 24, 255u - 4u);
}

TEST_F(HeroDrawingTest, HealGlowFadesAroundTheHeroAtTwiceItsSize) {
    addEffect(EffectKind::HealGlow);
    world->step(kNone);
    std::vector<Drawn> glow = drawnOn(4);
    ASSERT_EQ(glow.size(), 1u);
    EXPECT_EQ(glow[0].sprite, 3921);
    EXPECT_EQ(glow[0].blend, BlendMode::AddAlphaModulate);
    EXPECT_EQ(glow[0].colour, 0xF8FFFFFFu);
    EXPECT_EQ(glow[0].width(), 32.0f);
    // The effect was added at 300, so a centre at kStartX shows that the glow follows the hero and
    // not its own position.
    EXPECT_EQ(glow[0].centreX(), static_cast<float>(kStartX));
}

TEST_F(HeroDrawingTest, ExplosionIsDrawnAtItsScale) {
    addEffect(EffectKind::Explosion, 3);
    world->step(kNone);
    std::vector<Drawn> drawn = drawnOn(4);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].sprite, 5500);
    // The parameter is the factor itself: 3 * 16 = 48.
    EXPECT_EQ(drawn[0].width(), 48.0f);
}

struct NumberCase {
    std::int32_t value;
    std::vector<int> sprites;  // right to left
    // Red for values above zero, blue for zero and below. No minus sign is drawn, so the colour
    // alone tells -123 from 123.
    std::uint32_t tint;
};

class RisingNumberDrawingTest : public HeroDrawingTest,
                                public ::testing::WithParamInterface<NumberCase> {};

TEST_P(RisingNumberDrawingTest, DrawsItsLastFourDigitsRightToLeft) {
    const NumberCase& c = GetParam();
    addEffect(EffectKind::RisingNumber, c.value);
    world->step(kNone);
    std::vector<Drawn> digits = drawnOn(3);
    // Zero still draws one digit, and 12345 loses its leading 1 and draws 5, 4, 3, 2.
    ASSERT_EQ(digits.size(), c.sprites.size());
    // Centred on the number's position: 12 pixels a digit, the first at + 6 per digit.
    float x = 300.0f + 6.0f * static_cast<float>(c.sprites.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
        EXPECT_EQ(digits[i].sprite, c.sprites[i]);
        EXPECT_EQ(digits[i].colour, c.tint);
        // For three digits the centres are 318, 306 and 294; a single digit sits at 306.
        EXPECT_EQ(digits[i].centreX(), x - 12.0f * static_cast<float>(i));
    }
}

INSTANTIATE_TEST_SUITE_P(Values, RisingNumberDrawingTest,
                         ::testing::Values(NumberCase{5, {25}, 0xFFFF0000},
                                           NumberCase{-123, {23, 22, 21}, 0xFF0000FF},
                                           NumberCase{0, {20}, 0xFF0000FF},
                                           NumberCase{12345, {25, 24, 23, 22}, 0xFFFF0000}));

}  // namespace
}  // namespace hero_test
