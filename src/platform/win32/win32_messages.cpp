// The message queue: the window events that win32_sdl.cpp takes from SDL (and the tests' scripted
// input) wait here as window messages (keys with virtual-key codes, focus as WM_ACTIVATEAPP,
// closing as WM_CLOSE), taken by PeekMessageA and GetMessageA and handed to window procedures;
// accelerator tables turn keys into commands.
#include <map>
#include <vector>

#include "platform/common/unsupported.h"
#include "platform/win32/win32.h"
#include "platform/win32/win32_internal.h"
#include "platform/win32/window_backend.h"

namespace {

using win32_internal::messageQueue;

// Moves input from SDL to window procedures through one shared queue. Each peek or get first pumps
// SDL's events into the queue, then takes the oldest message that passes the caller's filter.
// Dispatching calls the window's procedure, while sent messages reach it directly without
// queueing. Quitting is a flag beside the queue, turned into WM_QUIT only when no queued message
// matches. Accelerators must be tried right after a message is removed, because Shift and Control
// come from the state saved at that removal.
struct AcceleratorTable {
    std::vector<ACCEL> entries;
};

// Built on first use, so tables can be registered even while other files' static objects are being
// initialized.
std::map<std::pair<HINSTANCE, WORD>, AcceleratorTable>& acceleratorResources() {
    static std::map<std::pair<HINSTANCE, WORD>, AcceleratorTable> table;
    return table;
}

}  // namespace

namespace win32_internal {

// Windows' rules: with Alt held (or for Alt and F10 themselves) keys are system keys.
void queueKeyMessage(HWND window, UINT virtualKey, bool down, bool repeat, bool altHeld) {
    // F10 alone is a system key but gets no KF_ALTDOWN_BIT below, since that bit follows altHeld
    // only.
    bool system = altHeld || virtualKey == VK_MENU || virtualKey == VK_F10;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // The low word of lParam is the repeat count, always one press per message here.
    LPARAM lParam = 1;
    if (altHeld) {
        lParam |= KF_ALTDOWN_BIT;
    }
    // The bit means the key was already down before this message, which holds for a release as
    // well as for a repeat.
    if (repeat || !down) {
        lParam |= KF_REPEAT_BIT;
    }
    // Bit 31 is the transition state, set when the key goes up.
    if (!down) {
        lParam |= LPARAM(1) << 31;
    }
    queueMessage(window, message, virtualKey, lParam, heldModifiers());
}

}  // namespace win32_internal

namespace {

// A null window accepts messages of every window, and a 0 to 0 range accepts every message;
// otherwise both ends of the range are included.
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
    win32_internal::MessageQueue& queue = messageQueue();
    for (auto it = queue.messages.begin(); it != queue.messages.end(); ++it) {
        if (matches(it->message, window, filterMin, filterMax)) {
            *out = it->message;
            if (removeFlags & PM_REMOVE) {
                // Saved before the erase frees the entry. A peek without PM_REMOVE leaves the
                // saved modifiers as they were.
                queue.modifiersAtLastMessage = it->modifiers;
                queue.messages.erase(it);
            }
            return TRUE;
        }
    }
    // The window filter does not hold back WM_QUIT, but the range does: WM_KEYDOWN to WM_KEYUP
    // never yields it.
    bool quitWanted =
        (filterMin == 0 && filterMax == 0) || (filterMin <= WM_QUIT && WM_QUIT <= filterMax);
    if (queue.quitPosted && quitWanted) {
        const WPARAM code = static_cast<WPARAM>(queue.quitCode);
        *out = MSG{nullptr, WM_QUIT, code, 0, timeGetTime(), POINT{0, 0}};
        if (removeFlags & PM_REMOVE) {
            // Clearing the flag delivers each quit once; a peek without removal sees it again.
            queue.quitPosted = false;
        }
        return TRUE;
    }
    return FALSE;
}

}  // namespace

namespace win32_internal {

MessageQueue& messageQueue() {
    static MessageQueue queue;
    return queue;
}

void queueMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                  std::uint16_t modifiers) {
    messageQueue().messages.push_back(
        QueuedMessage{MSG{window, message, wParam, lParam, timeGetTime(), POINT{0, 0}}, modifiers});
}

void dropMessagesOf(HWND window) {
    auto& messages = messageQueue().messages;
    // Erasing from a deque invalidates its iterators, so the loop goes on from the one erase
    // returns and asks for end() anew each round.
    for (auto it = messages.begin(); it != messages.end();) {
        it = it->message.hwnd == window ? messages.erase(it) : it + 1;
    }
}

void setWindowFocus(HWND window, bool focused) {
    PlatformWindow* w = liveWindow(window);
    if (w == nullptr || w->focused == focused) {
        return;
    }
    // Recorded at once, while the procedure learns of the change only when the queued message is
    // dispatched.
    w->focused = focused;
    if (!focused) {
        // Keys held while the program goes to the background are not seen being released.
        releaseAllKeys();
    }
    queueMessage(window, WM_ACTIVATEAPP, focused ? TRUE : FALSE, 0);
}

}  // namespace win32_internal

void pumpWindowEvents() {
    win32_internal::beforeWindowEvents();
    win32_internal::takeSdlEvents();
    win32_internal::afterWindowEvents();
}

BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (message == nullptr) {
        return FALSE;
    }
    pumpWindowEvents();
    return takeMessage(message, window, filterMin, filterMax, removeFlags);
}

// Returns 0 for WM_QUIT, 1 for other messages and -1 for a null pointer. A loop that only tests
// for nonzero would treat -1 as a message.
BOOL GetMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax) {
    if (message == nullptr) {
        return -1;
    }
    while (true) {
        pumpWindowEvents();
        if (takeMessage(message, window, filterMin, filterMax, PM_REMOVE)) {
            return message->message == WM_QUIT ? 0 : 1;
        }
        // Reached only when nothing matches; the loop then pumps again, so messages added by the
        // hooks are also found.
        win32_internal::waitForSdlEvent();
    }
}

// Only reports whether this is a key message; no character message is queued.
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
    // Looked up again because the window may have been destroyed after its message was queued.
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

// A null window is accepted and queues a message that belongs to no window.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != nullptr && win32_internal::liveWindow(window) == nullptr) {
        return FALSE;
    }
    win32_internal::queueMessage(window, message, wParam, lParam);
    return TRUE;
}

// A second call before the quit is taken replaces the exit code.
void PostQuitMessage(int exitCode) {
    messageQueue().quitPosted = true;
    messageQueue().quitCode = exitCode;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        DestroyWindow(window);
        return 0;
    }
    if (message == WM_SYSKEYDOWN && wParam == VK_F4 && (lParam & KF_ALTDOWN_BIT) != 0) {
        // Sent through the window's own procedure, which can thus handle WM_CLOSE itself instead
        // of being destroyed here.
        SendMessageA(window, WM_CLOSE, 0, 0);
    }
    return 0;
}

void RegisterAcceleratorResource(HINSTANCE instance, WORD id, const ACCEL* entries, int count) {
    AcceleratorTable table;
    for (int i = 0; i < count; ++i) {
        table.entries.push_back(entries[i]);
    }
    // Registering the same id again replaces the entries in place, so handles already loaded see
    // the new ones.
    acceleratorResources()[{instance, id}] = table;
}

HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR tableName) {
    // Resource numbers travel in the pointer value itself, so anything above 0xFFFF is a real text
    // pointer.
    auto number = reinterpret_cast<std::uintptr_t>(tableName);
    if (number > 0xFFFF) {
        PLATFORM_UNSUPPORTED("LoadAcceleratorsA with a table named by text");
    }
    auto found = acceleratorResources().find({instance, static_cast<WORD>(number)});
    if (found == acceleratorResources().end()) {
        return nullptr;
    }
    // The handle is the address of the map's element, which stays put as more tables are added.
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
    const std::uint16_t modifiers = messageQueue().modifiersAtLastMessage;
    bool shift = (modifiers & win32_internal::kModShift) != 0;
    bool control = (modifiers & win32_internal::kModControl) != 0;
    for (const ACCEL& entry : accelerators->entries) {
        if ((entry.fVirt & FVIRTKEY) == 0) {
            PLATFORM_UNSUPPORTED("TranslateAcceleratorA with a character accelerator");
        }
        // Modifiers must match exactly: an entry for Alt+Enter is not taken with
        // Control+Alt+Enter.
        if (entry.key != message->wParam || ((entry.fVirt & FALT) != 0) != alt ||
            ((entry.fVirt & FSHIFT) != 0) != shift || ((entry.fVirt & FCONTROL) != 0) != control) {
            continue;
        }
        // The high word 1 marks the command as coming from an accelerator. It runs before this
        // call returns, and the 1 returned tells the caller not to dispatch the key too.
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
        return 1;
    }
    return 0;
}

// Empty in the game: no scripted input.
win32_internal::WindowHooks win32_internal::windowHooks;

void win32_internal::beforeWindowEvents() {
    if (windowHooks.beforeWindowEvents != nullptr) {
        windowHooks.beforeWindowEvents();
    }
}

void win32_internal::afterWindowEvents() {
    if (windowHooks.afterWindowEvents != nullptr) {
        windowHooks.afterWindowEvents();
    }
}
