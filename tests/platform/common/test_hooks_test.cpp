// Scripted failures of named platform calls.
#include <gtest/gtest.h>

#include "platform/common/test_hooks.h"

namespace {

// Arms failures by call name and checks that shouldFail reports them, with the scripted result,
// until the count runs out or clearFailures is called. The script outlives a test, so each one
// clears it.
TEST(TestHooks, FailsTheNamedCallForTheGivenCount) {
    platform_hooks::failCall("Call", -5, 2);
    std::int64_t result = 0;
    EXPECT_FALSE(platform_hooks::shouldFail("Other", &result));
    EXPECT_TRUE(platform_hooks::shouldFail("Call", &result));
    EXPECT_EQ(result, -5);
    EXPECT_TRUE(platform_hooks::shouldFail("Call", &result));
    EXPECT_FALSE(platform_hooks::shouldFail("Call", &result));
    platform_hooks::clearFailures();
}

TEST(TestHooks, CountMinusOneFailsUntilCleared) {
    platform_hooks::failCall("Call", 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(platform_hooks::shouldFail("Call", nullptr));
    }
    // No count was given, so only clearing ends the failure. The result pointer may be null.
    platform_hooks::clearFailures();
    EXPECT_FALSE(platform_hooks::shouldFail("Call", nullptr));
}

}  // namespace
