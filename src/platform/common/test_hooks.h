// Test hooks shared by every platform family: a named call can be made to fail, or to return a
// chosen result, for a number of calls (through platform_hooks::shouldFail). Only the tests link
// them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/common/hook_point.h"

namespace platform_hooks {

// From now on, the next `count` calls of `call` (for example "Direct3DCreate9",
// "IDirect3DDevice9::TestCooperativeLevel", "CreateWindowExA") return `result` instead of doing
// their work. A count of -1 means every call until cleared.
void failCall(const std::string& call, std::int64_t result, int count = -1);

// Removes every scripted failure.
void clearFailures();

}  // namespace platform_hooks
