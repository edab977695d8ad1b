// Stage progression through the worlds and the pictures that stage clears queue.
#include <gtest/gtest.h>

#include "scenes/stage_progression.h"

namespace {

// Drives the stage progression functions through the shared variables currentWorld, currentStage
// and eventQueue, which outlive a single test and are therefore reset by the fixture before each
// one. The plain tests call setWorld, advanceStage and queueEvent directly. The parameterised
// suite derives from the same fixture, so its cases also start with an empty queue; it sets world
// and stage by hand and checks what stageClearEvent returned and queued.
class StageProgression : public testing::Test {
  protected:
    void SetUp() override {
        currentWorld = 0;
        currentStage = 0;
        eventQueue.clear();
    }
};

TEST_F(StageProgression, SetWorldRefusesWorldsAboveFour) {
    // A nonzero stage makes the difference visible: a refused setWorld leaves it at 3, an accepted
    // one resets it to 0.
    currentStage = 3;
    EXPECT_FALSE(setWorld(5));
    EXPECT_EQ(currentStage, 3);
    EXPECT_TRUE(setWorld(4));
    EXPECT_EQ(currentWorld, 4);
    EXPECT_EQ(currentStage, 0);
}

TEST_F(StageProgression, FiveStagesInTheFirstFourWorldsTwoInTheLast) {
    for (uint32_t world = 0; world < 5; ++world) {
        ASSERT_TRUE(setWorld(world));
        const int expected = world == 4 ? 2 : 5;
        // From stage 0, a world of 5 allows four successful advances; the fifth call returns false
        // yet still moves currentStage to 5.
        for (int stage = 1; stage < expected; ++stage) {
            EXPECT_TRUE(advanceStage()) << world << " " << stage;
        }
        EXPECT_FALSE(advanceStage()) << world;
        EXPECT_EQ(currentStage, expected);
    }
}

struct ClearCase {
    int world;
    int stage;
    int picture;  // -1: none
};

class StageClearPictures : public StageProgression,
                           public testing::WithParamInterface<ClearCase> {};

TEST_P(StageClearPictures, QueuesThePictureOfTheStage) {
    currentWorld = GetParam().world;
    currentStage = GetParam().stage;
    const bool queued = stageClearEvent();
    EXPECT_EQ(queued, GetParam().picture >= 0);
    if (GetParam().picture >= 0) {
        // ASSERT rather than EXPECT, because back() on an empty queue would be undefined
        // behaviour.
        ASSERT_EQ(eventQueue.size(), 1u);
        EXPECT_EQ(eventQueue.back(), GetParam().picture);
    } else {
        EXPECT_TRUE(eventQueue.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, StageClearPictures,
                         testing::Values(ClearCase{0, 0, -1}, ClearCase{0, 1, -1},
                                         ClearCase{0, 2, 0}, ClearCase{0, 3, -1},
                                         ClearCase{0, 4, 1}, ClearCase{1, 2, 2}, ClearCase{1, 4, 3},
                                         ClearCase{2, 2, 4}, ClearCase{2, 4, 5}, ClearCase{3, 2, 6},
                                         ClearCase{3, 4, 7}, ClearCase{3, 0, -1},
                                         ClearCase{4, 0, 8}));

TEST_F(StageProgression, QueueIgnoresNegativePicturesAndRepeatsAreKept) {
    queueEvent(-1);
    EXPECT_TRUE(eventQueue.empty());
    queueEvent(3);
    queueEvent(3);
    EXPECT_EQ(eventQueue, (std::vector<int32_t>{3, 3}));
}

}  // namespace
