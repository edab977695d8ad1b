// Hook points (see hook_point.h) where the tests learn about devices: each device made and gone,
// the creation attempts and the settings of the latest successful creation or reset. The calls
// run the hooks of the table when set; the game leaves it empty and they do nothing.
// Platform-internal; the tests read them through d3d_test_hooks.h.
#pragma once

#include "platform/d3d/d3d_soft_device.h"

namespace soft3d {

void noteDeviceMade(SoftDevice* device);
void noteDeviceGone(SoftDevice* device);
void recordCreateDeviceAttempt(DWORD deviceType, DWORD flags);
void recordDeviceSettings(const BackBufferSettings& settings);

struct DeviceLogHooks {
    void (*noteDeviceMade)(SoftDevice* device) = nullptr;
    void (*noteDeviceGone)(SoftDevice* device) = nullptr;
    void (*recordCreateDeviceAttempt)(DWORD deviceType, DWORD flags) = nullptr;
    void (*recordDeviceSettings)(const BackBufferSettings& settings) = nullptr;
};
extern DeviceLogHooks deviceLogHooks;

}  // namespace soft3d
