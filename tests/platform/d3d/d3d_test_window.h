// A plain window for device tests, made through our Win32 layer, and the present parameters of a
// windowed 800 x 600 device in it.
#pragma once

#include "platform/d3d/d3d9.h"
#include "platform/win32/win32.h"

namespace test_window {

inline LRESULT plainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// A visible 800 x 600 client-area window of a class registered once.
inline HWND create() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = plainProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "D3DTestWindow";
        RegisterClassA(&windowClass);
        registered = true;
    }
    RECT frame{0, 0, 800, 600};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    return CreateWindowExA(0, "D3DTestWindow", "d3d test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                           frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

// One discarded X8R8G8B8 back buffer of 800 x 600 shown in the window.
inline D3DPRESENT_PARAMETERS windowedParameters(HWND window) {
    D3DPRESENT_PARAMETERS p{};
    p.BackBufferWidth = 800;
    p.BackBufferHeight = 600;
    p.BackBufferFormat = D3DFMT_X8R8G8B8;
    p.SwapEffect = D3DSWAPEFFECT_DISCARD;
    p.hDeviceWindow = window;
    p.Windowed = TRUE;
    return p;
}

}  // namespace test_window
