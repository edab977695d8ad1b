// The SDL side of windows and messages: SDL's video, the windows and the cursor, SDL's events
// taken into the message queue, the keyboard state by SDL scancode, and message boxes.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/common/unsupported.h"
#include "platform/win32/win32.h"
#include "platform/win32/win32_internal.h"
#include "platform/win32/win32_keymap.h"
#include "platform/win32/window_backend.h"

namespace {

// The virtual key of an SDL scancode, 0 when the game has none.
UINT virtualKeyOfScancode(SDL_Scancode scancode) {
    for (const win32_internal::KeyMapping& mapping : win32_internal::kKeyMap) {
        if (mapping.scancode == scancode) {
            return mapping.virtualKey;
        }
    }
    return 0;
}

// The flag closeQueued spans one drain of SDL's queue. A window close sets it, so an SDL_QUIT that
// follows in the same drain adds no second WM_CLOSE.
void translateSdlEvent(const SDL_Event& event, bool& closeQueued) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            SDL_Scancode code = event.key.keysym.scancode;
            bool down = event.type == SDL_KEYDOWN;
            // The bounds keep the write inside the SDL_NUM_SCANCODES entries of the array. The
            // held state is written before the key map and the window are consulted, so it also
            // follows keys that have no virtual key and keys pressed while no window exists.
            if (code > SDL_SCANCODE_UNKNOWN && code < SDL_NUM_SCANCODES) {
                win32_internal::heldKeys()[code] = down ? 1 : 0;
            }
            UINT vk = virtualKeyOfScancode(code);
            HWND window = win32_internal::windowOfSdlId(event.key.windowID);
            // A key event that names no live window falls back to the main window. With no main
            // window either, only the held state changes and no message is queued.
            if (window == nullptr) {
                window = mainPlatformWindow();
            }
            if (vk != 0 && window != nullptr) {
                // The Alt key's own events are passed with the last argument false, since SDL's
                // modifier state can already include KMOD_ALT while Alt itself is going down.
                win32_internal::queueKeyMessage(
                    window, vk, down, event.key.repeat != 0,
                    (event.key.keysym.mod & KMOD_ALT) != 0 && vk != VK_MENU);
            }
            break;
        }
        case SDL_WINDOWEVENT: {
            HWND window = win32_internal::windowOfSdlId(event.window.windowID);
            // Events can still arrive for a window that was destroyed, because its SDL window is
            // only hidden. The lookup skips destroyed records, so such events end here.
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

std::vector<SDL_MessageBoxButtonData> buttonsOf(UINT type) {
    // The low four bits of the type select the buttons and the next four the icon. MB_YESNO |
    // MB_ICONERROR is 0x14: 0x04 picks Yes/No here and 0x10 picks the error icon in sdlFlagsOf.
    switch (type & 0x0F) {
        case MB_OK:
            // Return and Escape both answer IDOK here. Each list keeps its escape button last, and
            // showSdlMessageBox relies on that order when the box is closed without a button.
            return {
                {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                 IDOK, "OK"}};
        case MB_OKCANCEL:
            return {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"},
                    {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"}};
        case MB_YESNO:
            return {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"},
                    {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"}};
        default:
            PLATFORM_UNSUPPORTED("MessageBoxA with buttons other than OK, OK/Cancel, Yes/No");
    }
}

Uint32 sdlFlagsOf(UINT type) {
    switch (type & 0xF0) {
        case MB_ICONERROR:
            return SDL_MESSAGEBOX_ERROR;
        case MB_ICONWARNING:
            return SDL_MESSAGEBOX_WARNING;
        // Question, information and plain boxes all share the information icon.
        default:
            return SDL_MESSAGEBOX_INFORMATION;
    }
}

}  // namespace

namespace win32_internal {

SDL_Window* createSdlWindow(const std::string& titleUtf8, const POINT* clientPosition,
                            const SdlWindowLook& look) {
    int x = clientPosition != nullptr ? clientPosition->x : SDL_WINDOWPOS_UNDEFINED;
    // A null position leaves the placement to SDL; otherwise the point is the corner of the client
    // area, not of the frame.
    int y = clientPosition != nullptr ? clientPosition->y : SDL_WINDOWPOS_UNDEFINED;
    // The window starts hidden whatever its look, and showSdlWindow makes it appear later, so
    // WM_CREATE is handled before anything is on the screen.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (look.fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    } else if (!look.framed) {
        flags |= SDL_WINDOW_BORDERLESS;
    }
    return SDL_CreateWindow(titleUtf8.c_str(), x, y, look.clientWidth, look.clientHeight, flags);
}

void applySdlWindowLook(SDL_Window* window, const SdlWindowLook& look) {
    if (window == nullptr) {
        return;
    }
    if (look.fullScreen) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        // Full screen has to be left first: SDL does not change the border of a window that is
        // still full screen.
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowBordered(window, look.framed ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowSize(window, look.clientWidth, look.clientHeight);
    }
}

void showSdlWindow(SDL_Window* window, bool shown) {
    if (window == nullptr) {
        return;
    }
    if (shown) {
        SDL_ShowWindow(window);
        SDL_RaiseWindow(window);
    } else {
        SDL_HideWindow(window);
    }
}

void resizeSdlWindow(SDL_Window* window, int clientWidth, int clientHeight) {
    if (window != nullptr) {
        SDL_SetWindowSize(window, clientWidth, clientHeight);
    }
}

void moveSdlWindow(SDL_Window* window, int clientX, int clientY) {
    if (window != nullptr) {
        SDL_SetWindowPosition(window, clientX, clientY);
    }
}

void sdlWindowPixelSize(SDL_Window* window, int* width, int* height) {
    // With a null window both outputs keep their values. windowDrawableSize depends on this, as it
    // fills them with the stored client size before the call.
    if (window != nullptr) {
        SDL_GetWindowSizeInPixels(window, width, height);
    }
}

std::uint32_t sdlWindowId(SDL_Window* window) {
    return window != nullptr ? SDL_GetWindowID(window) : 0;
}

void showSdlCursor(bool shown) {
    // SDL has no cursor to switch before video starts. The wish is not lost, because ShowCursor
    // keeps its counter and ensureSdlVideo applies it after the start.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    }
}

void takeSdlEvents() {
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        bool closeQueued = false;
        SDL_Event event;
        // The loop runs until SDL has nothing left, so one call moves the whole backlog into the
        // message queue in SDL's order.
        while (SDL_PollEvent(&event) != 0) {
            translateSdlEvent(event, closeQueued);
        }
    }
}

void waitForSdlEvent() {
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        // The null event pointer leaves the event in SDL's queue, where the next takeSdlEvents
        // finds it. The 10 ms limit gives control back to the caller even when SDL stays silent.
        SDL_WaitEventTimeout(nullptr, 10);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void releaseAllKeys() {
    // Only the state array is cleared; no key-up messages are queued for the keys that were held.
    std::fill(heldKeys(), heldKeys() + SDL_NUM_SCANCODES, 0);
}

std::uint16_t heldModifiers() {
    const std::uint8_t* keyboard = heldKeys();
    std::uint16_t mods = 0;
    // Left and right keys count as one modifier, so releasing one while the other is held keeps
    // the bit set.
    if (keyboard[SDL_SCANCODE_LSHIFT] || keyboard[SDL_SCANCODE_RSHIFT])
        mods |= kModShift;
    if (keyboard[SDL_SCANCODE_LCTRL] || keyboard[SDL_SCANCODE_RCTRL])
        mods |= kModControl;
    if (keyboard[SDL_SCANCODE_LALT] || keyboard[SDL_SCANCODE_RALT])
        mods |= kModAlt;
    return mods;
}

int showSdlMessageBox(HWND owner, const std::string& textUtf8, const std::string& captionUtf8,
                      UINT type) {
    // The box borrows pointers into this vector and into both strings, so the vector has to stay
    // alive and unchanged until SDL_ShowMessageBox returns.
    std::vector<SDL_MessageBoxButtonData> buttons = buttonsOf(type);
    SDL_MessageBoxData box{};
    box.flags = sdlFlagsOf(type);
    box.window = sdlWindowOf(owner);
    box.title = captionUtf8.c_str();
    box.message = textUtf8.c_str();
    box.numbuttons = static_cast<int>(buttons.size());
    box.buttons = buttons.data();
    // The ids used here are all positive, while SDL reports -1 for a box closed without a button.
    // Closing a Yes/No box therefore gives IDNO, the last entry of its list.
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        return -1;
    }
    // Closing the box without a button counts as its escape button.
    return pressed > 0 ? pressed : buttons.back().buttonid;
}

}  // namespace win32_internal

bool ensureSdlVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        return true;
    }
    // Without this hint SDL adds its own SDL_QUIT when the last window is closed. Here a close is
    // only a WM_CLOSE that the window procedure may answer as it likes.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return false;
    }
    // The cursor may have been hidden before there was a display to hide it on.
    win32_internal::showSdlCursor(win32_internal::windowTable().cursorCounter >= 0);
    return true;
}

std::uint8_t* win32_internal::heldKeys() {
    // One zero-filled array serves SDL's events, scripted keys and windowKeyboardState. It is
    // static, so the pointer stays valid for the whole run and shows later changes.
    static std::uint8_t keys[SDL_NUM_SCANCODES] = {};
    return keys;
}

const std::uint8_t* windowKeyboardState() {
    return win32_internal::heldKeys();
}
