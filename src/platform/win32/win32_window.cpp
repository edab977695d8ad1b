// Window classes and windows: one SDL window per Win32 window (made and changed in
// win32_sdl.cpp), the framed window at its client size and the WS_POPUP style as desktop full
// screen (never a display mode change).
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/common/hook_point.h"
#include "platform/common/unsupported.h"
#include "platform/system/sjis.h"
#include "platform/win32/win32.h"
#include "platform/win32/win32_internal.h"
#include "platform/win32/window_backend.h"

namespace {

// These fixed frame sizes stand in for the system's metrics, so window arithmetic is the same on
// every desktop. frameInsets applies them in both directions, for outer to client size and back.
constexpr int kCaptionHeight = 23;
constexpr int kBorderWidth = 3;
constexpr int kDefaultPosition = 64;

using win32_internal::windowTable;

bool hasFrame(DWORD style) {
    // WS_POPUP overrides the other bits: a popup has no frame even when caption or border bits are
    // set.
    return (style & WS_POPUP) == 0 && (style & (WS_CAPTION | WS_BORDER | WS_DLGFRAME)) != 0;
}

win32_internal::SdlWindowLook lookOf(const PlatformWindow& w) {
    return {(w.style & WS_POPUP) != 0, hasFrame(w.style), w.clientWidth, w.clientHeight};
}

void setVisible(PlatformWindow& w, bool visible) {
    // Repeated calls stop here, so showing a visible window neither raises it again nor sends it
    // another focus change.
    if (w.visible == visible) {
        return;
    }
    w.visible = visible;
    if (visible) {
        // The WS_VISIBLE bit and the `visible` field change together, so GetWindowLongA reports
        // what ShowWindow did.
        w.style |= WS_VISIBLE;
        win32_internal::showSdlWindow(w.sdl, true);
        // Without a display nobody else can bring the window to the front.
        if (platformHeadless()) {
            win32_internal::setWindowFocus(reinterpret_cast<HWND>(&w), true);
        }
    } else {
        w.style &= ~WS_VISIBLE;
        win32_internal::showSdlWindow(w.sdl, false);
    }
}

// Keeps the client area at what the outer size leaves inside the frame of the style.
void setOuterSize(PlatformWindow& w, int width, int height) {
    RECT insets = win32_internal::frameInsets(w.style);
    // The lower limit keeps the client area at one pixel or more. A framed window asked to be 4
    // wide would get 4 - 3 - 3 = -2 and is given 1.
    w.clientWidth = std::max(1, width - insets.left - insets.right);
    w.clientHeight = std::max(1, height - insets.top - insets.bottom);
}

}  // namespace

namespace win32_internal {

WindowTable& windowTable() {
    static WindowTable table;
    return table;
}

PlatformWindow* liveWindow(HWND window) {
    // A handle is the address of its record, but it is only compared with the records in the table
    // and never followed. A null, stale or made-up handle therefore gives nullptr instead of a bad
    // access.
    for (auto& w : windowTable().windows) {
        if (reinterpret_cast<HWND>(w.get()) == window) {
            return w->destroyed ? nullptr : w.get();
        }
    }
    return nullptr;
}

HWND windowOfSdlId(std::uint32_t sdlId) {
    for (auto& w : windowTable().windows) {
        if (!w->destroyed && w->sdl != nullptr && sdlWindowId(w->sdl) == sdlId) {
            return reinterpret_cast<HWND>(w.get());
        }
    }
    return nullptr;
}

RECT frameInsets(DWORD style) {
    if (!hasFrame(style)) {
        return RECT{0, 0, 0, 0};
    }
    // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, and both must be set for a title
    // bar. With only one of them the window gets the 3 pixel border alone.
    int caption = (style & WS_CAPTION) == WS_CAPTION ? kCaptionHeight : 0;
    return RECT{kBorderWidth, kBorderWidth + caption, kBorderWidth, kBorderWidth};
}

}  // namespace win32_internal

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
    std::int64_t failure = 0;
    // A scripted failure comes before the argument checks and supplies the value to return.
    if (hook_points::shouldFail("RegisterClassA", &failure)) {
        return static_cast<ATOM>(failure);
    }
    if (windowClass == nullptr || windowClass->lpszClassName == nullptr ||
        windowClass->lpfnWndProc == nullptr) {
        return 0;
    }
    auto& classes = windowTable().classes;
    // The insertion never replaces an existing entry, so a second registration under the same name
    // fails and the first window procedure stays in force.
    auto inserted = classes.emplace(windowClass->lpszClassName, *windowClass);
    if (!inserted.second) {
        return 0;
    }
    // The class is already counted here, so the first one gets 0xC001 and the result cannot be
    // mistaken for the 0 of a failure.
    return static_cast<ATOM>(0xC000 + classes.size());
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID parameter) {
    (void)menu;
    (void)parameter;
    std::int64_t failure = 0;
    if (hook_points::shouldFail("CreateWindowExA", &failure)) {
        return nullptr;
    }
    if (parent != nullptr) {
        PLATFORM_UNSUPPORTED("CreateWindowExA with a parent window");
    }
    if (className == nullptr) {
        return nullptr;
    }
    const auto& classes = windowTable().classes;
    auto found = classes.find(className);
    // The class is checked first, so an unknown name fails without starting SDL video.
    if (found == classes.end() || !ensureSdlVideo()) {
        return nullptr;
    }
    auto record = std::make_unique<PlatformWindow>();
    PlatformWindow& w = *record;
    w.className = className;
    w.procedure = found->second.lpfnWndProc;
    w.instance = instance;
    // WS_VISIBLE is held back until WM_CREATE has been answered; setVisible adds it at the end if
    // the caller asked for it.
    w.style = style & ~WS_VISIBLE;
    w.exStyle = exStyle;
    w.titleSjis = windowName != nullptr ? windowName : "";
    w.x = x == CW_USEDEFAULT ? kDefaultPosition : x;
    // As in Win32, a default x makes y a default too, whatever y holds.
    w.y = x == CW_USEDEFAULT ? kDefaultPosition : y;
    // The sizes given are outer sizes. An 800x600 window with a caption keeps a client area of
    // 794x571: 6 pixels go to the sides, 26 to the top and 3 to the bottom.
    setOuterSize(w, width == CW_USEDEFAULT ? 800 : width, height == CW_USEDEFAULT ? 600 : height);

    RECT insets = win32_internal::frameInsets(w.style);
    // SDL places windows by their client area, so the insets are added: a captioned window at
    // 100,100 has its client corner at 103,126.
    POINT clientPosition{w.x + insets.left, w.y + insets.top};
    w.sdl = win32_internal::createSdlWindow(
        sjisToUtf8(w.titleSjis), x == CW_USEDEFAULT ? nullptr : &clientPosition, lookOf(w));
    // The record is not yet in the table, so returning here frees it and leaves no trace of the
    // window.
    if (w.sdl == nullptr) {
        return nullptr;
    }
    HWND handle = reinterpret_cast<HWND>(record.get());
    // The record joins the table before WM_CREATE because the procedure may use the handle, which
    // liveWindow finds only there. Moving the pointer does not move the record, so `w` and
    // `handle` stay valid.
    windowTable().windows.push_back(std::move(record));
    // A procedure that answers -1 refuses the window. It then also receives WM_DESTROY, through
    // DestroyWindow, before the caller gets nullptr.
    if (w.procedure(handle, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    if (style & WS_VISIBLE) {
        setVisible(w, true);
    }
    return handle;
}

BOOL DestroyWindow(HWND window) {
    PlatformWindow* w = win32_internal::liveWindow(window);
    if (w == nullptr) {
        return FALSE;
    }
    // The procedure runs while the window still counts as live, so it can query the window during
    // WM_DESTROY. Setting `destroyed` earlier would make those calls fail.
    w->procedure(window, WM_DESTROY, 0, 0);
    win32_internal::showSdlWindow(w->sdl, false);
    w->visible = false;
    w->focused = false;
    w->destroyed = true;
    // Dropping the messages last also catches those queued for the window while it was being
    // destroyed.
    win32_internal::dropMessagesOf(window);
    return TRUE;
}

BOOL ShowWindow(HWND window, int command) {
    PlatformWindow* w = win32_internal::liveWindow(window);
    if (w == nullptr) {
        return FALSE;
    }
    bool wasVisible = w->visible;
    // Every command other than SW_HIDE just shows the window. The return value is the earlier
    // visibility, not success.
    setVisible(*w, command != SW_HIDE);
    return wasVisible ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) {
    return win32_internal::liveWindow(window) != nullptr;
}

int ShowCursor(BOOL show) {
    int& counter = windowTable().cursorCounter;
    // The counter can move far from zero, and the cursor shows only at zero or above: after two
    // hides from 0 it is -2, and two shows are needed to bring it back.
    counter += show ? 1 : -1;
    win32_internal::showSdlCursor(counter >= 0);
    return counter;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL hasMenu) {
    if (rect == nullptr) {
        return FALSE;
    }
    if (hasMenu) {
        PLATFORM_UNSUPPORTED("AdjustWindowRect with a menu");
    }
    RECT insets = win32_internal::frameInsets(style);
    // The rectangle grows outwards, the reverse of setOuterSize. With a caption, 0,0,800,600
    // becomes -3,-26,803,603, which is 806x629 outside and gives 800x600 again in CreateWindowExA.
    rect->left -= insets.left;
    rect->top -= insets.top;
    rect->right += insets.right;
    rect->bottom += insets.bottom;
    return TRUE;
}

LONG SetWindowLongA(HWND window, int index, LONG value) {
    PlatformWindow* w = win32_internal::liveWindow(window);
    if (w == nullptr) {
        return 0;
    }
    if (index == GWL_EXSTYLE) {
        LONG previous = static_cast<LONG>(w->exStyle);
        // The extended style is only stored and reported; SDL is not told about it.
        w->exStyle = static_cast<DWORD>(value);
        return previous;
    }
    if (index != GWL_STYLE) {
        PLATFORM_UNSUPPORTED("SetWindowLongA with an index other than GWL_STYLE / GWL_EXSTYLE");
    }
    LONG previous = static_cast<LONG>(w->style);
    DWORD style = static_cast<DWORD>(value);
    // The visible bit first keeps its present state, so that setVisible below still sees a change
    // and acts on it. The new look is applied in between, so a window being shown appears in its
    // final form.
    w->style = (style & ~WS_VISIBLE) | (w->visible ? WS_VISIBLE : 0);
    // The stored client size is used as it is, not worked out again for the new frame. A window
    // that leaves full screen thus returns to the client size it had before.
    win32_internal::applySdlWindowLook(w->sdl, lookOf(*w));
    setVisible(*w, (style & WS_VISIBLE) != 0);
    return previous;
}

LONG GetWindowLongA(HWND window, int index) {
    PlatformWindow* w = win32_internal::liveWindow(window);
    if (w == nullptr) {
        return 0;
    }
    if (index == GWL_STYLE) {
        return static_cast<LONG>(w->style);
    }
    if (index == GWL_EXSTYLE) {
        return static_cast<LONG>(w->exStyle);
    }
    PLATFORM_UNSUPPORTED("GetWindowLongA with an index other than GWL_STYLE / GWL_EXSTYLE");
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    (void)insertAfter;
    PlatformWindow* w = win32_internal::liveWindow(window);
    if (w == nullptr) {
        return FALSE;
    }
    // A WS_POPUP window covers the desktop, so its size and position requests are ignored, though
    // the call still succeeds. Windows without a border but also without WS_POPUP count as framed
    // here and can be moved.
    bool framed = (w->style & WS_POPUP) == 0;
    if ((flags & SWP_NOSIZE) == 0 && framed) {
        setOuterSize(*w, width, height);
        win32_internal::resizeSdlWindow(w->sdl, w->clientWidth, w->clientHeight);
    }
    if ((flags & SWP_NOMOVE) == 0 && framed) {
        w->x = x;
        w->y = y;
        RECT insets = win32_internal::frameInsets(w->style);
        win32_internal::moveSdlWindow(w->sdl, x + insets.left, y + insets.top);
    }
    // If both flags are given, showing wins.
    if (flags & SWP_SHOWWINDOW) {
        setVisible(*w, true);
    } else if (flags & SWP_HIDEWINDOW) {
        setVisible(*w, false);
    }
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    PlatformWindow* w = win32_internal::liveWindow(window);
    if (w == nullptr || rect == nullptr) {
        return FALSE;
    }
    int width = 0;
    int height = 0;
    windowDrawableSize(window, &width, &height);
    *rect = RECT{0, 0, width, height};
    return TRUE;
}

SDL_Window* sdlWindowOf(HWND window) {
    PlatformWindow* w = win32_internal::liveWindow(window);
    return w != nullptr ? w->sdl : nullptr;
}

bool windowHasFocus(HWND window) {
    PlatformWindow* w = win32_internal::liveWindow(window);
    return w != nullptr && w->focused;
}

bool platformHeadless() {
    const char* headless = std::getenv("ZUR_HEADLESS");
    // An empty value and exactly "0" count as not set; any other text, even "false", means
    // headless.
    if (headless != nullptr && headless[0] != '\0' && std::string(headless) != "0") {
        return true;
    }
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver != nullptr && std::string(driver) == "dummy";
}

bool windowIsFullScreen(HWND window) {
    PlatformWindow* w = win32_internal::liveWindow(window);
    return w != nullptr && (w->style & WS_POPUP) != 0;
}

void windowDrawableSize(HWND window, int* width, int* height) {
    PlatformWindow* w = win32_internal::liveWindow(window);
    int wide = 0;
    int high = 0;
    if (w != nullptr) {
        // The stored client size is the answer for a framed window. It also remains for a popup
        // without an SDL window, since sdlWindowPixelSize then leaves both values alone.
        wide = w->clientWidth;
        high = w->clientHeight;
        if ((w->style & WS_POPUP) != 0) {
            win32_internal::sdlWindowPixelSize(w->sdl, &wide, &high);
        }
    }
    if (width != nullptr) {
        *width = wide;
    }
    if (height != nullptr) {
        *height = high;
    }
}

HWND mainPlatformWindow() {
    // Windows are appended as they are created, so the first live one is the oldest. When it is
    // destroyed, the next oldest takes over as the target of scripted events and stray keys.
    for (auto& w : windowTable().windows) {
        if (!w->destroyed) {
            return reinterpret_cast<HWND>(w.get());
        }
    }
    return nullptr;
}
