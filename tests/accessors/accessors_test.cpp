// The accessors outside the Application's life: handles read as none, devices stop the program
// with the accessor's name instead of handing out a reference to nothing.
#include <gtest/gtest.h>

#include "accessors/accessors.h"
#include "program/application.h"

namespace {

class AccessorsWithoutApplication : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(application, nullptr); }
};

TEST_F(AccessorsWithoutApplication, HandlesAreNone) {
    EXPECT_EQ(getInstance(), nullptr);
    EXPECT_EQ(getMainWindow(), nullptr);
}

using AccessorsWithoutApplicationDeathTest = AccessorsWithoutApplication;

TEST_F(AccessorsWithoutApplicationDeathTest, DevicesStopWithTheAccessorsName) {
    EXPECT_DEATH(getGraphics(), "getGraphics called without a running Application");
    EXPECT_DEATH(getSound(), "getSound called without");
    EXPECT_DEATH(getInput(), "getInput called without");
    EXPECT_DEATH(getMessageHandlers(), "getMessageHandlers called without");
    EXPECT_DEATH(getFrameTimer(), "getFrameTimer called without");
    EXPECT_DEATH(getScenes(), "getScenes called without");
    EXPECT_DEATH(getActors(), "getActors called without");
    EXPECT_DEATH(getStageMap(), "getStageMap called without");
    EXPECT_DEATH(getSaveData(), "getSaveData called without");
}

}  // namespace
