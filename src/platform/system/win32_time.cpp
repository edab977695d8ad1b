// The multimedia millisecond clock and Sleep on the steady clock.
#include <chrono>
#include <thread>

#include "platform/common/hook_point.h"
#include "platform/win32/win32.h"
#include "platform/win32/win32_internal.h"

namespace win32_internal {

// The cast keeps the low 32 bits, so the value wraps. Unsigned differences stay right across the
// wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
DWORD steadyClockMs() {
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void steadySleep(DWORD milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace win32_internal

// The game's clock; the tests' manual clock hooks in here.
DWORD timeGetTime() {
    if (win32_internal::systemHooks.timeGetTime != nullptr) {
        return win32_internal::systemHooks.timeGetTime();
    }
    return win32_internal::steadyClockMs();
}

// This hook is separate from the one in timeGetTime, so replacing the clock alone still leaves
// real waiting here.
void Sleep(DWORD milliseconds) {
    if (win32_internal::systemHooks.sleep != nullptr) {
        win32_internal::systemHooks.sleep(milliseconds);
        return;
    }
    win32_internal::steadySleep(milliseconds);
}

MMRESULT timeGetDevCaps(TIMECAPS* caps, UINT size) {
    std::int64_t failure = 0;
    if (hook_points::shouldFail("timeGetDevCaps", &failure)) {
        // A scripted failure without a code carries 0, which would read as TIMERR_NOERROR; it is
        // turned into TIMERR_NOCANDO.
        return static_cast<MMRESULT>(failure != 0 ? failure : TIMERR_NOCANDO);
    }
    // The size is checked before writing, so a smaller structure is not overrun.
    if (caps == nullptr || size < sizeof(TIMECAPS)) {
        return TIMERR_NOCANDO;
    }
    caps->wPeriodMin = 1;
    caps->wPeriodMax = 1000000;
    return TIMERR_NOERROR;
}

// The steady clock already counts milliseconds; the request changes nothing.
MMRESULT timeBeginPeriod(UINT period) {
    std::int64_t failure = 0;
    if (hook_points::shouldFail("timeBeginPeriod", &failure)) {
        return static_cast<MMRESULT>(failure != 0 ? failure : TIMERR_NOCANDO);
    }
    if (period == 0) {
        return TIMERR_NOCANDO;
    }
    // Reported only once the period is accepted, so refused requests do not reach the hook.
    win32_internal::noteTimerPeriod(period);
    return TIMERR_NOERROR;
}

void win32_internal::noteTimerPeriod(UINT period) {
    if (systemHooks.noteTimerPeriod != nullptr) {
        systemHooks.noteTimerPeriod(period);
    }
}
