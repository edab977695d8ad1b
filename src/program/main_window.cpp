// The main window, its class and its two window procedures.
#include <string>

#include "platform/system/sjis.h"
#include "program/application.h"

namespace {

// "ゾルカ　体験版": the two words joined by an ideographic space.
const std::string& windowName() {
    // The static string keeps its buffer alive, so the pointers from c_str() that the window class
    // and the window calls receive stay valid for the whole run. The conversion is needed because
    // the ANSI window functions do not take UTF-8 literals.
    static const std::string name = utf8ToSjis("ゾルカ\u3000体験版");
    return name;
}

// Without WS_THICKFRAME and WS_MAXIMIZEBOX the player cannot resize the window.
constexpr DWORD kWindowedStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kClientWidth = 800;
constexpr int kClientHeight = 600;

}  // namespace

HWND createMainWindow(HINSTANCE instance, WNDPROC windowProc, bool fullScreen) {
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground =
        reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_WINDOW + 1));
    windowClass.lpszClassName = windowName().c_str();
    // A failed registration shows up as a null window from CreateWindowExA, which
    // Application::init tests.
    RegisterClassA(&windowClass);

    if (fullScreen) {
        return CreateWindowExA(0, windowName().c_str(), windowName().c_str(), WS_POPUP, 0, 0,
                               kClientWidth, kClientHeight, nullptr, nullptr, instance, nullptr);
    }
    RECT frame{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    // AdjustWindowRect moves left and top below zero, so the outer size is the difference of the
    // edges.
    return CreateWindowExA(0, windowName().c_str(), windowName().c_str(), kWindowedStyle,
                           CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                           frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
}

// Messages sent while CreateWindowExA is still running come here with application null and take
// the default path. A handler's nonzero result ends the handling; 0 passes the message on.
LRESULT mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (application != nullptr) {
        LRESULT result = application->handlers.dispatch(window, message, wParam, lParam);
        if (result != 0) {
            return result;
        }
    }
    return defaultWindowProc(window, message, wParam, lParam);
}

LRESULT defaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Closing the window leads here through DefWindowProcA, and the WM_QUIT posted ends
    // runMainLoop().
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    // Escape gets this far only when no handler answered it, as GameScene does to pause instead of
    // leaving.
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE && application != nullptr) {
        application->scenes.requestPop();
        return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
