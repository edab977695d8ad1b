// A shown main window that has the focus, as DirectInput's foreground devices need, and the
// clean-up of every scripted input around a test.
#pragma once

#include <gtest/gtest.h>

#include "platform/common/test_hooks.h"
#include "platform/dinput/dinput_test_hooks.h"
#include "platform/win32/win32.h"
#include "platform/win32/win32_test_hooks.h"

class FocusedWindow {
  public:
    FocusedWindow() {
        platform_hooks::clearFailures();
        win32_hooks::resetWindowing();
        dinput_hooks::clearKeyboard();
        dinput_hooks::detachAllControllers();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.lpszClassName = "InputTestWindow";
        RegisterClassA(&windowClass);
        window = CreateWindowExA(0, "InputTestWindow", "input test", WS_OVERLAPPED, 0, 0, 320, 240,
                                 nullptr, nullptr, nullptr, nullptr);
        ShowWindow(window, SW_SHOW);
        setFocus(true);
    }

    ~FocusedWindow() {
        dinput_hooks::detachAllControllers();
        dinput_hooks::clearKeyboard();
        win32_hooks::resetWindowing();
        platform_hooks::clearFailures();
    }

    FocusedWindow(const FocusedWindow&) = delete;
    FocusedWindow& operator=(const FocusedWindow&) = delete;

    // Focus changes reach the window once the message queue takes them.
    void setFocus(bool focused) {
        win32_hooks::setFocus(focused);
        drainMessages();
    }

    void drainMessages() {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    HWND window = nullptr;
};
