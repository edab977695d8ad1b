// Test hooks shared by every platform family: a named call can be made to fail, or to return a
// chosen result, for a number of calls. Tests set these; the game never does.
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

// Called by a platform call at its start: true (and the scripted result) when it must fail now.
bool shouldFail(const char* call, std::int64_t* result);

}  // namespace platform_hooks
