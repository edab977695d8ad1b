// The sprite stepper: looping, holding, and the first pair's special frame counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "world/animation.h"

namespace {

// Plays sequences of sprite and frame-count pairs and compares what appears on each call. The play
// helper starts a fresh Animation, then records the sprite from next and, after that call, the
// result of isRunning. A later pair with count 0 loops to the start, and a count of -1 holds its
// sprite.
struct Shown {
    std::vector<std::int32_t> sprites;
    std::vector<bool> running;
};

Shown play(const std::int32_t* sequence, int calls) {
    Animation animation;
    animation.start(sequence);
    Shown shown;
    for (int i = 0; i < calls; ++i) {
        shown.sprites.push_back(animation.next());
        shown.running.push_back(animation.isRunning());
    }
    return shown;
}

TEST(Animation, LoopsBackToTheFirstPair) {
    const std::int32_t sequence[] = {5, 2, 6, 1, 0, 0};
    const Shown shown = play(sequence, 9);
    EXPECT_EQ(shown.sprites, (std::vector<std::int32_t>{5, 5, 6, 5, 5, 6, 5, 5, 6}));
    EXPECT_EQ(shown.running, std::vector<bool>(9, true));
}

// Running turns false on the second call, while sprite 5 is still showing: its two frames are used
// up and the stepper already stands on the holding pair.
TEST(Animation, HoldsTheLastSprite) {
    const std::int32_t sequence[] = {5, 2, 6, -1};
    const Shown shown = play(sequence, 6);
    EXPECT_EQ(shown.sprites, (std::vector<std::int32_t>{5, 5, 6, 6, 6, 6}));
    EXPECT_EQ(shown.running, (std::vector<bool>{true, false, false, false, false, false}));
}

// In the first pair a count of 0 does not mean loop; the stepper stays there and sprite 8 is never
// reached.
TEST(Animation, FirstPairOfZeroFramesShowsOnceThenHolds) {
    const std::int32_t sequence[] = {7, 0, 8, 3};
    const Shown shown = play(sequence, 4);
    EXPECT_EQ(shown.sprites, (std::vector<std::int32_t>{7, 7, 7, 7}));
    EXPECT_EQ(shown.running, std::vector<bool>(4, false));
}

TEST(Animation, FirstPairHoldingHoldsAtOnce) {
    const std::int32_t sequence[] = {9, -1};
    Animation animation;
    animation.start(sequence);
    EXPECT_FALSE(animation.isRunning());
    EXPECT_EQ(animation.next(), 9);
    EXPECT_EQ(animation.next(), 9);
}

TEST(Animation, EveryPairShowsItsFrameCount) {
    const std::int32_t sequence[] = {1, 3, 2, 1, 3, 2, 0, 0};
    const Shown shown = play(sequence, 12);
    EXPECT_EQ(shown.sprites, (std::vector<std::int32_t>{1, 1, 1, 2, 3, 3, 1, 1, 1, 2, 3, 3}));
}

// The arrays have equal contents, so the match must be by address.
TEST(Animation, KnowsItsSequence) {
    const std::int32_t first[] = {1, -1};
    const std::int32_t second[] = {1, -1};
    Animation animation;
    animation.start(first);
    EXPECT_TRUE(animation.isSequence(first));
    EXPECT_FALSE(animation.isSequence(second));
}

TEST(Animation, NeverStartedShowsNoSprite) {
    Animation animation;
    EXPECT_EQ(animation.next(), -1);
}

}  // namespace
