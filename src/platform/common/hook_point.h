// The points where the test doubles step into the platform calls. The shipped programs keep the
// forms marked PLATFORM_HOOK_POINT: weak definitions that do what the game needs and hold no test
// state. zur_platform_test_hooks, which only the tests link, defines the same functions in full,
// and the linker takes its strong definitions over the weak ones. Platform-internal.
#pragma once

#include <cstdint>

#define PLATFORM_HOOK_POINT [[gnu::weak]]

namespace platform_hooks {

// Called by a platform call at its start: true (and the scripted result) when it must fail now.
// The game's form: never.
bool shouldFail(const char* call, std::int64_t* result);

}  // namespace platform_hooks
