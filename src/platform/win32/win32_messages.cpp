// The message queue: SDL events (and the tests' scripted input) become window messages (keys with
// virtual-key codes, focus as WM_ACTIVATEAPP, closing as WM_CLOSE), taken by PeekMessageA and
// GetMessageA and handed to window procedures; accelerator tables turn keys into commands.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <thread>
#include <vector>

#include "platform/common/hook_point.h"
#include "platform/common/unsupported.h"
#include "platform/win32/win32.h"
#include "platform/win32/win32_internal.h"
#include "platform/win32/window_backend.h"

namespace {

struct QueuedMessage {
    MSG message;
    std::uint16_t modifiers;
};

struct AcceleratorTable {
    std::vector<ACCEL> entries;
};

std::deque<QueuedMessage> queue;
bool quitPosted = false;
int quitCode = 0;
std::uint16_t modifiersAtLastMessage = 0;
std::uint8_t keyboard[SDL_NUM_SCANCODES] = {};
std::map<std::pair<HINSTANCE, WORD>, AcceleratorTable>& acceleratorResources() {
    static std::map<std::pair<HINSTANCE, WORD>, AcceleratorTable> table;
    return table;
}

std::uint16_t modifiersOfKeyboard() {
    std::uint16_t mods = 0;
    if (keyboard[SDL_SCANCODE_LSHIFT] || keyboard[SDL_SCANCODE_RSHIFT])
        mods |= win32_internal::kModShift;
    if (keyboard[SDL_SCANCODE_LCTRL] || keyboard[SDL_SCANCODE_RCTRL])
        mods |= win32_internal::kModControl;
    if (keyboard[SDL_SCANCODE_LALT] || keyboard[SDL_SCANCODE_RALT])
        mods |= win32_internal::kModAlt;
    return mods;
}

// Windows' rules: with Alt held (or for Alt and F10 themselves) keys are system keys.
void queueKey(HWND window, UINT virtualKey, bool down, bool repeat, bool altHeld) {
    bool system = altHeld || virtualKey == VK_MENU || virtualKey == VK_F10;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    LPARAM lParam = 1;
    if (altHeld) {
        lParam |= KF_ALTDOWN_BIT;
    }
    if (repeat || !down) {
        lParam |= KF_REPEAT_BIT;
    }
    if (!down) {
        lParam |= LPARAM(1) << 31;
    }
    win32_internal::queueMessage(window, message, virtualKey, lParam, modifiersOfKeyboard());
}

void translateSdlEvent(const SDL_Event& event, bool& closeQueued) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            SDL_Scancode code = event.key.keysym.scancode;
            bool down = event.type == SDL_KEYDOWN;
            if (code > SDL_SCANCODE_UNKNOWN && code < SDL_NUM_SCANCODES) {
                keyboard[code] = down ? 1 : 0;
            }
            UINT vk = win32_internal::virtualKeyOfScancode(code);
            HWND window = win32_internal::windowOfSdlId(event.key.windowID);
            if (window == nullptr) {
                window = mainPlatformWindow();
            }
            if (vk != 0 && window != nullptr) {
                queueKey(window, vk, down, event.key.repeat != 0,
                         (event.key.keysym.mod & KMOD_ALT) != 0 && vk != VK_MENU);
            }
            break;
        }
        case SDL_WINDOWEVENT: {
            HWND window = win32_internal::windowOfSdlId(event.window.windowID);
            if (window == nullptr) {
                break;
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                win32_internal::setWindowFocus(window, true);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                win32_internal::setWindowFocus(window, false);
            } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                win32_internal::queueMessage(window, WM_CLOSE, 0, 0);
                closeQueued = true;
            }
            break;
        }
        case SDL_QUIT:
            // A quit request from outside (a signal, the session ending) closes the window.
            if (!closeQueued && mainPlatformWindow() != nullptr) {
                win32_internal::queueMessage(mainPlatformWindow(), WM_CLOSE, 0, 0);
                closeQueued = true;
            }
            break;
        default:
            break;
    }
}

bool matches(const MSG& message, HWND window, UINT filterMin, UINT filterMax) {
    if (window != nullptr && message.hwnd != window) {
        return false;
    }
    if (filterMin == 0 && filterMax == 0) {
        return true;
    }
    return message.message >= filterMin && message.message <= filterMax;
}

BOOL takeMessage(MSG* out, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (matches(it->message, window, filterMin, filterMax)) {
            *out = it->message;
            if (removeFlags & PM_REMOVE) {
                modifiersAtLastMessage = it->modifiers;
                queue.erase(it);
            }
            return TRUE;
        }
    }
    bool quitWanted =
        (filterMin == 0 && filterMax == 0) || (filterMin <= WM_QUIT && WM_QUIT <= filterMax);
    if (quitPosted && quitWanted) {
        *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0, timeGetTime(), POINT{0, 0}};
        if (removeFlags & PM_REMOVE) {
            quitPosted = false;
        }
        return TRUE;
    }
    return FALSE;
}

}  // namespace

namespace win32_internal {

void queueMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                  std::uint16_t modifiers) {
    queue.push_back(
        QueuedMessage{MSG{window, message, wParam, lParam, timeGetTime(), POINT{0, 0}}, modifiers});
}

void dropMessagesOf(HWND window) {
    for (auto it = queue.begin(); it != queue.end();) {
        it = it->message.hwnd == window ? queue.erase(it) : it + 1;
    }
}

void queueTypedKey(HWND window, UINT virtualKey, bool down, bool alt) {
    SDL_Scancode code = scancodeOfVirtualKey(virtualKey);
    if (code != SDL_SCANCODE_UNKNOWN) {
        keyboard[code] = down ? 1 : 0;
    }
    queueKey(window, virtualKey, down, false, alt);
}

void resetMessageQueue() {
    queue.clear();
    quitPosted = false;
    quitCode = 0;
    modifiersAtLastMessage = 0;
    std::fill(std::begin(keyboard), std::end(keyboard), 0);
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

void setWindowFocus(HWND window, bool focused) {
    PlatformWindow* w = liveWindow(window);
    if (w == nullptr || w->focused == focused) {
        return;
    }
    w->focused = focused;
    if (!focused) {
        // Keys held while the program goes to the background are not seen being released.
        std::fill(std::begin(keyboard), std::end(keyboard), 0);
    }
    queueMessage(window, WM_ACTIVATEAPP, focused ? TRUE : FALSE, 0);
}

}  // namespace win32_internal

void pumpWindowEvents() {
    win32_internal::beforeWindowEvents();
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        bool closeQueued = false;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            translateSdlEvent(event, closeQueued);
        }
    }
    win32_internal::afterWindowEvents();
}

const std::uint8_t* windowKeyboardState() {
    return keyboard;
}

BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (message == nullptr) {
        return FALSE;
    }
    pumpWindowEvents();
    return takeMessage(message, window, filterMin, filterMax, removeFlags);
}

BOOL GetMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax) {
    if (message == nullptr) {
        return -1;
    }
    while (true) {
        pumpWindowEvents();
        if (takeMessage(message, window, filterMin, filterMax, PM_REMOVE)) {
            return message->message == WM_QUIT ? 0 : 1;
        }
        if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
            SDL_WaitEventTimeout(nullptr, 10);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

BOOL TranslateMessage(const MSG* message) {
    if (message == nullptr) {
        return FALSE;
    }
    UINT m = message->message;
    return (m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP) ? TRUE
                                                                                        : FALSE;
}

LRESULT DispatchMessageA(const MSG* message) {
    if (message == nullptr) {
        return 0;
    }
    PlatformWindow* w = win32_internal::liveWindow(message->hwnd);
    if (w == nullptr) {
        return 0;
    }
    return w->procedure(message->hwnd, message->message, message->wParam, message->lParam);
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PlatformWindow* w = win32_internal::liveWindow(window);
    if (w == nullptr) {
        return 0;
    }
    return w->procedure(window, message, wParam, lParam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != nullptr && win32_internal::liveWindow(window) == nullptr) {
        return FALSE;
    }
    win32_internal::queueMessage(window, message, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    quitPosted = true;
    quitCode = exitCode;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        DestroyWindow(window);
        return 0;
    }
    if (message == WM_SYSKEYDOWN && wParam == VK_F4 && (lParam & KF_ALTDOWN_BIT) != 0) {
        SendMessageA(window, WM_CLOSE, 0, 0);
    }
    return 0;
}

void RegisterAcceleratorResource(HINSTANCE instance, WORD id, const ACCEL* entries, int count) {
    AcceleratorTable table;
    for (int i = 0; i < count; ++i) {
        table.entries.push_back(entries[i]);
    }
    acceleratorResources()[{instance, id}] = table;
}

HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR tableName) {
    auto number = reinterpret_cast<std::uintptr_t>(tableName);
    if (number > 0xFFFF) {
        PLATFORM_UNSUPPORTED("LoadAcceleratorsA with a table named by text");
    }
    auto found = acceleratorResources().find({instance, static_cast<WORD>(number)});
    if (found == acceleratorResources().end()) {
        return nullptr;
    }
    return reinterpret_cast<HACCEL>(&found->second);
}

int TranslateAcceleratorA(HWND window, HACCEL table, MSG* message) {
    if (table == nullptr || message == nullptr || win32_internal::liveWindow(window) == nullptr) {
        return 0;
    }
    if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN) {
        return 0;
    }
    // Holding the keys must not repeat the command (Alt+Enter would flicker the screen mode).
    if (message->lParam & KF_REPEAT_BIT) {
        return 0;
    }
    const auto* accelerators = reinterpret_cast<const AcceleratorTable*>(table);
    bool alt = (message->lParam & KF_ALTDOWN_BIT) != 0;
    bool shift = (modifiersAtLastMessage & win32_internal::kModShift) != 0;
    bool control = (modifiersAtLastMessage & win32_internal::kModControl) != 0;
    for (const ACCEL& entry : accelerators->entries) {
        if ((entry.fVirt & FVIRTKEY) == 0) {
            PLATFORM_UNSUPPORTED("TranslateAcceleratorA with a character accelerator");
        }
        if (entry.key != message->wParam || ((entry.fVirt & FALT) != 0) != alt ||
            ((entry.fVirt & FSHIFT) != 0) != shift || ((entry.fVirt & FCONTROL) != 0) != control) {
            continue;
        }
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
        return 1;
    }
    return 0;
}

// The game's forms of the queue's hook points: no scripted input.
PLATFORM_HOOK_POINT void win32_internal::beforeWindowEvents() {}
PLATFORM_HOOK_POINT void win32_internal::afterWindowEvents() {}
