// The points where the test doubles step into the platform calls. Each family keeps a table of
// hooks, plain function pointers that start empty: the shipped programs leave them so and the
// calls do what the game needs. zur_platform_test_hooks, which only the tests link, fills them in
// while the program starts, from each of its objects that the tests pull in. No test form is
// linked into the programs, and a call pays one pointer test for its hook. Platform-internal.
#pragma once

#include <cstdint>

namespace hook_points {

// Whether a platform call must fail now, and with which result; empty: never.
using FailureCheck = bool (*)(const char* call, std::int64_t* result);
extern FailureCheck failureCheck;

// Called by a platform call at its start: true (and the scripted result) when it must fail now.
inline bool shouldFail(const char* call, std::int64_t* result) {
    return failureCheck != nullptr && failureCheck(call, result);
}

}  // namespace hook_points
