// Test hooks of our Direct3D layer: read the back buffer or the last presented frame of the
// current device (the latest created one that still exists), save it as PNG, make the device
// lost, and see how devices were created. Scripted call failures go through
// platform_hooks::failCall with the names "Direct3DCreate9", "IDirect3D9::CreateDevice",
// "IDirect3DDevice9::TestCooperativeLevel", "IDirect3DDevice9::Reset",
// "IDirect3DDevice9::Present" (and the same names with 8 for Direct3D 8).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/common/win_types.h"

struct IDirect3DTexture9;

namespace d3d_hooks {

// Pixels are X8R8G8B8 with the unused byte read as 0xFF; row after row, no padding.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

bool deviceExists();
// false without a device.
bool readBackBuffer(Frame* frame);
// The frame the latest successful Present showed; false before the first one.
bool readPresentedFrame(Frame* frame);
int presentCount();
bool saveBackBufferPng(const std::string& path);
bool savePng(const Frame& frame, const std::string& path);

// The current device becomes lost: Present answers D3DERR_DEVICELOST, TestCooperativeLevel
// D3DERR_DEVICENOTRESET and drawing does nothing, until a Reset.
void loseDevice();

// Every CreateDevice call since the last clear, as {device type, behaviour flags}.
std::vector<std::pair<DWORD, DWORD>> createDeviceAttempts();
void clearCreateDeviceAttempts();

// The present parameters of the latest successful CreateDevice or Reset.
struct DeviceSettings {
    UINT width = 0;
    UINT height = 0;
    DWORD format = 0;
    bool windowed = true;
    UINT refreshRate = 0;
};
DeviceSettings lastDeviceSettings();

// Shade with the SSE2 loop even where the processor has wider ones (all must give the same
// pixels).
void useBaselineShading(bool baseline);

// The A8R8G8B8 pixels of a texture made by the texture loader.
bool readTexture(IDirect3DTexture9* texture, Frame* frame);

}  // namespace d3d_hooks
