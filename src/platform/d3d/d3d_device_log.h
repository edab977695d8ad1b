// Hook points (see hook_point.h) where the tests learn about devices: each device made and gone,
// the creation attempts and the settings of the latest successful creation or reset; the game's
// forms do nothing.
// Platform-internal; the tests read them through d3d_test_hooks.h.
#pragma once

#include "platform/d3d/d3d_soft_device.h"

namespace soft3d {

void noteDeviceMade(SoftDevice* device);
void noteDeviceGone(SoftDevice* device);
void recordCreateDeviceAttempt(DWORD deviceType, DWORD flags);
void recordDeviceSettings(const BackBufferSettings& settings);

}  // namespace soft3d
