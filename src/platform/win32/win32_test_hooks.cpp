// The Win32 test doubles: scripted input for the message queue, the record and answers of
// headless message boxes, the manual clock, the scripted program path and the file-call
// observer, set in the hook tables of win32_internal.h.
#include "platform/win32/win32_test_hooks.h"

#include <SDL.h>

#include <deque>

#include "platform/win32/win32_internal.h"
#include "platform/win32/win32_keymap.h"
#include "platform/win32/window_backend.h"

namespace {

// One flat record serves all kinds, and each kind reads only its own fields. Focus has no field of
// its own and uses `down`: true for gained, false for lost.
struct ScriptedEvent {
    enum class Kind { Key, Message, Focus, Close } kind;
    UINT virtualKey = 0;
    bool down = false;
    bool alt = false;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// The win32_hooks functions append at the back and deliverScriptedEvents takes from the front, so
// keys, messages, focus changes and closing keep their relative order.
std::deque<ScriptedEvent> script;
std::function<void()> pumpHook;

std::vector<win32_hooks::MessageBoxRecord> records;
int scriptedAnswer = 0;

bool manualClock = false;
DWORD manualNow = 0;
std::vector<UINT> periods;

std::string moduleOverride;
std::function<void(const char*)> fileCallHook;

// Every window destroyed (their SDL windows only hidden) and every class gone.
void forgetAllWindows() {
    win32_internal::WindowTable& table = win32_internal::windowTable();
    for (auto& w : table.windows) {
        win32_internal::showSdlWindow(w->sdl, false);
        // The records stay in the table, marked as destroyed, so old handles are still recognised
        // and refused by liveWindow. Unlike DestroyWindow, this sends no WM_DESTROY to the window
        // procedures.
        w->destroyed = true;
    }
    // RegisterClassA refuses a name that is already present, so the classes must go before a next
    // test can register the same ones.
    table.classes.clear();
}

// No message waiting, no key held and none of SDL's events left.
void resetMessageQueue() {
    win32_internal::messageQueue() = win32_internal::MessageQueue{};
    win32_internal::releaseAllKeys();
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        // Pumping first brings events still waiting in the system into SDL's queue, so that the
        // flush removes them too instead of letting them turn up later.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

void resetCursor() {
    win32_internal::windowTable().cursorCounter = 0;
    win32_internal::showSdlCursor(true);
}

// The key typed as if on the keyboard: held in the keyboard state and queued for `window`.
void queueTypedKey(HWND window, UINT virtualKey, bool down, bool alt) {
    // The first mapping of the virtual key decides which scancode is marked as held. A key without
    // a mapping changes no state, but its message is queued all the same.
    for (const win32_internal::KeyMapping& mapping : win32_internal::kKeyMap) {
        if (mapping.virtualKey == virtualKey) {
            win32_internal::heldKeys()[mapping.scancode] = down ? 1 : 0;
            break;
        }
    }
    win32_internal::queueKeyMessage(window, virtualKey, down, false, alt);
}

void scriptKey(UINT virtualKey, bool down, bool alt) {
    ScriptedEvent event{ScriptedEvent::Kind::Key};
    event.virtualKey = virtualKey;
    event.down = down;
    event.alt = alt;
    script.push_back(event);
}

void runPumpHook() {
    if (pumpHook) {
        // The hook runs from a copy because it may call setPumpHook itself, which would otherwise
        // destroy the function while it is still running.
        auto hook = pumpHook;
        hook();
    }
}

// Scripted events go to the main window after SDL's events, in order.
void deliverScriptedEvents() {
    HWND window = mainPlatformWindow();
    // Without a window the script is kept, so input scripted before the window is created is
    // delivered by a later pass.
    if (window == nullptr) {
        return;
    }
    while (!script.empty()) {
        // The event is copied and removed before it is acted on, so the script no longer holds it
        // if handling it leads back here.
        ScriptedEvent event = script.front();
        script.pop_front();
        switch (event.kind) {
            case ScriptedEvent::Kind::Key:
                queueTypedKey(window, event.virtualKey, event.down, event.alt);
                break;
            case ScriptedEvent::Kind::Message:
                win32_internal::queueMessage(window, event.message, event.wParam, event.lParam);
                break;
            case ScriptedEvent::Kind::Focus:
                win32_internal::setWindowFocus(window, event.down);
                break;
            case ScriptedEvent::Kind::Close:
                win32_internal::queueMessage(window, WM_CLOSE, 0, 0);
                break;
        }
    }
}

int recordMessageBox(const std::string& textUtf8, const std::string& captionUtf8, UINT type,
                     bool hadOwner) {
    records.push_back({textUtf8, captionUtf8, type, hadOwner});
    // The same answer is given to each box until setMessageBoxAnswer or resetWindowing changes it.
    return scriptedAnswer;
}

void watchFileCall(const char* call) {
    if (fileCallHook) {
        fileCallHook(call);
    }
}

std::string scriptedModuleFileName() {
    return moduleOverride;
}

void recordTimerPeriod(UINT period) {
    periods.push_back(period);
}

DWORD clockNow() {
    // On the manual clock, time moves only by request: useManualClock(1000), a Sleep of 16 and
    // advanceClock(4) make this return 1020.
    return manualClock ? manualNow : win32_internal::steadyClockMs();
}

void clockSleep(DWORD milliseconds) {
    if (manualClock) {
        manualNow += milliseconds;
        return;
    }
    win32_internal::steadySleep(milliseconds);
}

// The queue, the boxes, the files and the clock run the doubles from the start of the tests on.
struct Installer {
    // The constructor of this namespace-scope object puts the doubles into the hook tables, so
    // tests need no set-up call. Until something is scripted they change little: the clock falls
    // through to the steady one, and empty hooks are skipped.
    Installer() {
        win32_internal::WindowHooks& window = win32_internal::windowHooks;
        window.beforeWindowEvents = runPumpHook;
        window.afterWindowEvents = deliverScriptedEvents;
        window.headlessMessageBoxAnswer = recordMessageBox;
        win32_internal::SystemHooks& system = win32_internal::systemHooks;
        system.noteFileCall = watchFileCall;
        system.moduleFileNameOverride = scriptedModuleFileName;
        system.noteTimerPeriod = recordTimerPeriod;
        system.timeGetTime = clockNow;
        system.sleep = clockSleep;
    }
} installer;

}  // namespace

namespace win32_hooks {

void pressKey(UINT virtualKey, bool alt) {
    scriptKey(virtualKey, true, alt);
}

void releaseKey(UINT virtualKey, bool alt) {
    scriptKey(virtualKey, false, alt);
}

void tapKey(UINT virtualKey, bool alt) {
    // Both halves are usually delivered in the same pass, after which the keyboard state shows the
    // key as released. Code that polls the state can miss a tap; code that reads the messages sees
    // both.
    pressKey(virtualKey, alt);
    releaseKey(virtualKey, alt);
}

void postWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    ScriptedEvent event{ScriptedEvent::Kind::Message};
    event.message = message;
    event.wParam = wParam;
    event.lParam = lParam;
    script.push_back(event);
}

void setFocus(bool focused) {
    ScriptedEvent event{ScriptedEvent::Kind::Focus};
    event.down = focused;
    script.push_back(event);
}

void closeWindow() {
    script.push_back(ScriptedEvent{ScriptedEvent::Kind::Close});
}

void setPumpHook(std::function<void()> hook) {
    pumpHook = std::move(hook);
}

void useManualClock(DWORD startMs) {
    manualClock = true;
    manualNow = startMs;
}

void advanceClock(DWORD milliseconds) {
    // While the real clock is in use this has no visible effect, and useManualClock overwrites the
    // sum with its own start value.
    manualNow += milliseconds;
}

void useRealClock() {
    manualClock = false;
}

bool manualClockInUse() {
    return manualClock;
}

const std::vector<UINT>& timerPeriodsRequested() {
    return periods;
}

const std::vector<MessageBoxRecord>& messageBoxes() {
    // The reference is to the live list: later boxes appear in it, and clearMessageBoxes empties
    // it under the caller.
    return records;
}

void clearMessageBoxes() {
    records.clear();
}

void setMessageBoxAnswer(int answer) {
    scriptedAnswer = answer;
}

void setModuleFileName(const std::string& path) {
    moduleOverride = path;
}

int cursorDisplayCount() {
    return win32_internal::windowTable().cursorCounter;
}

std::string windowTitleUtf8(HWND window) {
    PlatformWindow* w = win32_internal::liveWindow(window);
    // An unknown or destroyed window gives an empty title.
    if (w == nullptr || w->sdl == nullptr) {
        return std::string();
    }
    return SDL_GetWindowTitle(w->sdl);
}

void windowClientSize(HWND window, int* width, int* height) {
    windowDrawableSize(window, width, height);
}

void setFileCallHook(std::function<void(const char* call)> hook) {
    fileCallHook = std::move(hook);
}

void resetWindowing() {
    // Windows are hidden before the queues are emptied, since hiding can itself produce SDL events
    // such as a lost focus, which must not reach the next test.
    forgetAllWindows();
    script.clear();
    pumpHook = nullptr;
    resetMessageQueue();
    records.clear();
    scriptedAnswer = 0;
    resetCursor();
    manualClock = false;
    manualNow = 0;
    periods.clear();
    moduleOverride.clear();
}

}  // namespace win32_hooks
