// Hook points (see hook_point.h) where the tests learn about device creation: the attempts made
// and the settings of the latest successful creation or reset; the game's forms do nothing.
// Platform-internal; the tests read them through d3d_test_hooks.h.
#pragma once

#include "platform/d3d/d3d_soft_device.h"

namespace soft3d {

void recordCreateDeviceAttempt(DWORD deviceType, DWORD flags);
void recordDeviceSettings(const BackBufferSettings& settings);

}  // namespace soft3d
