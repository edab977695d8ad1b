// The multimedia millisecond clock and Sleep on the steady clock, or on a manual clock that
// tests advance (Sleep then returns at once).
#include <chrono>
#include <thread>
#include <vector>

#include "platform/common/test_hooks.h"
#include "platform/win32/win32.h"
#include "platform/win32/win32_internal.h"
#include "platform/win32/win32_test_hooks.h"

namespace {

bool manualClock = false;
DWORD manualNow = 0;
std::vector<UINT> periods;

}  // namespace

namespace win32_internal {

void resetClock() {
    manualClock = false;
    manualNow = 0;
    periods.clear();
}

}  // namespace win32_internal

DWORD timeGetTime() {
    if (manualClock) {
        return manualNow;
    }
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

MMRESULT timeGetDevCaps(TIMECAPS* caps, UINT size) {
    std::int64_t failure = 0;
    if (platform_hooks::shouldFail("timeGetDevCaps", &failure)) {
        return static_cast<MMRESULT>(failure != 0 ? failure : TIMERR_NOCANDO);
    }
    if (caps == nullptr || size < sizeof(TIMECAPS)) {
        return TIMERR_NOCANDO;
    }
    caps->wPeriodMin = 1;
    caps->wPeriodMax = 1000000;
    return TIMERR_NOERROR;
}

// The steady clock already counts milliseconds; the request is only recorded.
MMRESULT timeBeginPeriod(UINT period) {
    std::int64_t failure = 0;
    if (platform_hooks::shouldFail("timeBeginPeriod", &failure)) {
        return static_cast<MMRESULT>(failure != 0 ? failure : TIMERR_NOCANDO);
    }
    if (period == 0) {
        return TIMERR_NOCANDO;
    }
    periods.push_back(period);
    return TIMERR_NOERROR;
}

void Sleep(DWORD milliseconds) {
    if (manualClock) {
        manualNow += milliseconds;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

namespace win32_hooks {

void useManualClock(DWORD startMs) {
    manualClock = true;
    manualNow = startMs;
}

void advanceClock(DWORD milliseconds) {
    manualNow += milliseconds;
}

void useRealClock() {
    manualClock = false;
}

bool manualClockInUse() {
    return manualClock;
}

const std::vector<UINT>& timerPeriodsRequested() {
    return periods;
}

}  // namespace win32_hooks
