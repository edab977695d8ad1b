// Test hooks shared by every platform family: a named call can be made to fail, or to return a
// chosen result, for a number of calls (the check behind hook_points::shouldFail). Only the tests
// link them.
#pragma once

#include <cstdint>
#include <string>

namespace platform_hooks {

// From now on, the next `count` calls of `call` (for example "Direct3DCreate9",
// "IDirect3DDevice9::TestCooperativeLevel", "CreateWindowExA") return `result` instead of doing
// their work. A count of -1 means every call until cleared.
void failCall(const std::string& call, std::int64_t result, int count = -1);

// Removes every scripted failure.
void clearFailures();

// True, with the scripted result in `result` (when not null), when `call` must fail now; counts
// the call off its scripted failures.
bool shouldFail(const char* call, std::int64_t* result);

}  // namespace platform_hooks
