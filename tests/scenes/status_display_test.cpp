// The layout of the status display: digits, clamps, bars and their stretch factors.
#include <gtest/gtest.h>

#include <vector>

#include "actors/hero.h"
#include "scenes/status_display.h"

namespace {

// Checks the status display as data: each test fills a StatusValues, passes it to statusSprites
// and searches the returned list for sprite ids at exact positions, so nothing is drawn. The
// helpers at the top do the searching, and shownScore turns digit sprites back into a number.
// Digits 0 to 9 are sprites 20 to 29 throughout, which is why expectations are written as 20 plus
// the digit. The parameterised suites cover score and timer with their upper limits, and the
// single tests cover the bars, the icon and the frame rate.
struct Placed {
    int sprite;
    int x;
    int y;
};

// Keeps the order of the input; an empty result means nothing lies on that row.
std::vector<Placed> placedIn(const std::vector<StatusSprite>& sprites, int y) {
    std::vector<Placed> out;
    for (const StatusSprite& s : sprites) {
        if (s.y == y) {
            out.push_back({s.spriteId, s.x, s.y});
        }
    }
    return out;
}

bool hasSprite(const std::vector<StatusSprite>& sprites, int sprite, int x, int y) {
    for (const StatusSprite& s : sprites) {
        if (s.spriteId == sprite && s.x == x && s.y == y) {
            return true;
        }
    }
    return false;
}

// The score digits drawn in the row at y 5 right of the label, highest first, as a number.
long long shownScore(const std::vector<StatusSprite>& sprites) {
    long long value = 0;
    // Reads the eight digit columns from left to right. Sprites 21, 22, 23, 20 give 1, 12, 123 and
    // finally 1230. A column without a digit adds nothing, so leading blanks do not change the
    // value.
    for (int x = 715; x <= 785; x += 10) {
        for (const StatusSprite& s : sprites) {
            if (s.y == 5 && s.x == x && s.spriteId >= 20 && s.spriteId <= 29) {
                value = value * 10 + (s.spriteId - 20);
            }
        }
    }
    return value;
}

// The shown value is ten times the score, with the score capped at 9999999, so the largest is
// 99999990 and fills all eight columns. It is a long long so that it can hold ten times any int.
struct ScoreCase {
    int score;
    long long shown;  // the score followed by the fixed zero
};

class ScoreDisplay : public testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreDisplay, ShowsTheScoreWithTheFixedZero) {
    StatusValues values;
    values.score = GetParam().score;
    const auto sprites = statusSprites(values);
    EXPECT_EQ(shownScore(sprites), GetParam().shown);
    EXPECT_TRUE(hasSprite(sprites, 19, 705, 5));
    EXPECT_TRUE(hasSprite(sprites, 30, 648, 5));
}

INSTANTIATE_TEST_SUITE_P(Scores, ScoreDisplay,
                         testing::Values(ScoreCase{0, 0}, ScoreCase{123, 1230},
                                         ScoreCase{9999999, 99999990LL},
                                         ScoreCase{10000000, 99999990LL},
                                         ScoreCase{2147483647, 99999990LL}));

TEST(ScoreDisplay, ZeroScoreDrawsOnlyTheFixedZeroAmongTheDigits) {
    const auto sprites = statusSprites(StatusValues{});
    int digits = 0;
    for (const StatusSprite& s : sprites) {
        // Counting sprites tells blank leading columns from drawn zeros, which shownScore reads
        // alike as 0.
        digits += s.y == 5 && s.x >= 715 && s.x <= 785 ? 1 : 0;
    }
    EXPECT_EQ(digits, 1);
    EXPECT_TRUE(hasSprite(sprites, 20, 785, 5));
}

// The timer counts frames at 60 a second, and the hundredths are rounded down: 3599 frames are 59
// seconds and 59 frames, and 59 * 100 / 60 gives 98. From 360000 frames on the display stays at
// 99:59:99, a value that no running count reaches because 98 is the highest hundredth.
struct TimerCase {
    int frames;
    int minutes;
    int seconds;
    int hundredths;
};

class TimerDisplay : public testing::TestWithParam<TimerCase> {};

TEST_P(TimerDisplay, ShowsMinutesSecondsAndHundredths) {
    StatusValues values;
    values.stageTimer = GetParam().frames;
    const auto sprites = statusSprites(values);
    const TimerCase& c = GetParam();
    EXPECT_TRUE(hasSprite(sprites, 34, 653, 20));
    EXPECT_TRUE(hasSprite(sprites, 20 + c.minutes % 10, 720, 20));
    // The tens of the minutes appear only from 10 minutes on; the seconds and hundredths keep
    // their leading zero.
    EXPECT_EQ(hasSprite(sprites, 20 + c.minutes / 10, 710, 20), c.minutes >= 10);
    EXPECT_TRUE(hasSprite(sprites, 20 + c.seconds / 10, 740, 20));
    EXPECT_TRUE(hasSprite(sprites, 20 + c.seconds % 10, 750, 20));
    EXPECT_TRUE(hasSprite(sprites, 20 + c.hundredths / 10, 770, 20));
    EXPECT_TRUE(hasSprite(sprites, 20 + c.hundredths % 10, 780, 20));
    for (int x : {700, 730, 760}) {
        EXPECT_TRUE(hasSprite(sprites, 19, x, 20)) << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Timers, TimerDisplay,
                         testing::Values(TimerCase{0, 0, 0, 0}, TimerCase{3599, 0, 59, 98},
                                         TimerCase{3600, 1, 0, 0}, TimerCase{36000, 10, 0, 0},
                                         TimerCase{359999, 99, 59, 98},
                                         TimerCase{360000, 99, 59, 99},
                                         TimerCase{5000000, 99, 59, 99}));

TEST(HitPointDisplay, OneHitPointDrawsOnlyTheLeftCap) {
    StatusValues values;
    values.heroHitPoints = 1;
    values.heroMaxHitPoints = 100;
    const auto sprites = statusSprites(values);
    EXPECT_TRUE(hasSprite(sprites, 10, 32, 5));
    // The remaining pieces of the bar must be absent at one hit point, wherever they might lie.
    for (int piece : {11, 12, 13}) {
        for (const StatusSprite& s : sprites) {
            EXPECT_NE(s.spriteId, piece);
        }
    }
}

TEST(HitPointDisplay, BarStretchesWithTheHitPoints) {
    StatusValues values;
    values.heroHitPoints = 2;
    values.heroMaxHitPoints = 100;
    auto sprites = statusSprites(values);
    for (const StatusSprite& s : sprites) {
        if (s.spriteId == 12) {
            // The middle piece is stretched by (hit points - 4) / 32, which turns negative below
            // 4: 2 gives -2/32, and 68 gives 64/32 = 2. The right cap follows at x = 57 + hit
            // points, so 59 and 125.
            EXPECT_FLOAT_EQ(s.scaleX, -2.0f / 32.0f);
            EXPECT_EQ(s.x, 61);
        }
    }
    EXPECT_TRUE(hasSprite(sprites, 13, 59, 5));

    values.heroHitPoints = 68;
    sprites = statusSprites(values);
    for (const StatusSprite& s : sprites) {
        if (s.spriteId == 12) {
            EXPECT_FLOAT_EQ(s.scaleX, 2.0f);
        }
    }
    EXPECT_TRUE(hasSprite(sprites, 13, 125, 5));
}

TEST(HitPointDisplay, NumbersShowThreeDigitsAndNegativeAsZero) {
    StatusValues values;
    values.heroHitPoints = -5;
    values.heroMaxHitPoints = 120;
    const auto sprites = statusSprites(values);
    // Pairs of sprite and x: -5 shows as 000 from x 76, the maximum of 120 as 1, 2, 0 from x 120.
    const std::vector<std::pair<int, int>> expected = {{20, 76},  {20, 86},  {20, 96},
                                                       {21, 120}, {22, 130}, {20, 140}};
    for (const auto& [sprite, x] : expected) {
        EXPECT_TRUE(hasSprite(sprites, sprite, x, 5)) << sprite << " at " << x;
    }
    EXPECT_TRUE(hasSprite(sprites, 17, 108, 5));
}

TEST(HeroIcon, ColourFollowsTheHeroState) {
    const std::vector<std::pair<HeroState, uint32_t>> cases = {{HeroState::Stand, 0xFFFFFFFF},
                                                               {HeroState::Hurt, 0xFFFF8080},
                                                               {HeroState::Dead, 0xFF101010}};
    for (const auto& [state, colour] : cases) {
        StatusValues values;
        values.heroState = static_cast<int32_t>(state);
        for (const StatusSprite& s : statusSprites(values)) {
            if (s.spriteId == 36) {
                EXPECT_EQ(s.colour, colour);
                EXPECT_EQ(s.x, 0);
                EXPECT_EQ(s.y, 0);
            }
        }
    }
}

TEST(GuardGauge, DrawnAboveOneWithHalfTheGauge) {
    StatusValues values;
    // A gauge of 1 is the highest value that draws nothing.
    values.guardGauge = 1;
    for (const StatusSprite& s : statusSprites(values)) {
        EXPECT_NE(s.spriteId, 38);
    }
    values.guardGauge = 255;
    bool drawn = false;
    for (const StatusSprite& s : statusSprites(values)) {
        if (s.spriteId == 38) {
            drawn = true;
            // Half of 255 is taken in whole numbers, giving 127 rather than 127.5.
            EXPECT_FLOAT_EQ(s.scaleX, 127.0f / 32.0f);
            EXPECT_EQ(s.x, 59);
            EXPECT_EQ(s.y, 21);
        }
    }
    EXPECT_TRUE(drawn);
}

TEST(BossBars, OneBarPerSixHundredHitPoints) {
    StatusValues values;
    values.bossHitPoints = 1300;
    std::vector<StatusSprite> bars;
    for (const StatusSprite& s : statusSprites(values)) {
        if (s.spriteId == 15) {
            bars.push_back(s);
        }
    }
    ASSERT_EQ(bars.size(), 3u);
    // 1300 splits into 600 + 600 + 100, full bars first and the remainder last, each 10 pixels
    // below the one before.
    const float scales[] = {600.0f / 32, 600.0f / 32, 100.0f / 32};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bars[i].x, 100);
        EXPECT_EQ(bars[i].y, 550 + 10 * i);
        EXPECT_FLOAT_EQ(bars[i].scaleX, scales[i]);
    }
    values.bossHitPoints = 0;
    for (const StatusSprite& s : statusSprites(values)) {
        EXPECT_NE(s.spriteId, 15);
    }
}

TEST(FrameRate, TwoDigitsAndTheLabel) {
    const auto sprites = frameRateSprites(59);
    ASSERT_EQ(sprites.size(), 3u);
    // 59 becomes sprite 25 for the 5 and sprite 29 for the 9, followed by the label.
    EXPECT_TRUE(hasSprite(sprites, 25, 0, 585));
    EXPECT_TRUE(hasSprite(sprites, 29, 10, 585));
    EXPECT_TRUE(hasSprite(sprites, 35, 20, 585));
    // The status display itself leaves row 585 empty, so the rate shows only when frameRateSprites
    // is asked for it.
    EXPECT_TRUE(placedIn(statusSprites(StatusValues{}), 585).empty());
}

}  // namespace
