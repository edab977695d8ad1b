// The game's form of the shared hook point: no call is ever made to fail.
#include "platform/common/hook_point.h"

PLATFORM_HOOK_POINT bool platform_hooks::shouldFail(const char*, std::int64_t*) {
    return false;
}
