// MessageBoxA through SDL's message box, with the Shift-JIS texts shown in UTF-8; without a
// display the box goes to stderr (and to the tests' record) and is answered at once.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/common/hook_point.h"
#include "platform/common/unsupported.h"
#include "platform/system/sjis.h"
#include "platform/win32/win32.h"
#include "platform/win32/win32_internal.h"
#include "platform/win32/window_backend.h"

namespace {

struct ButtonSet {
    std::vector<SDL_MessageBoxButtonData> buttons;
    int firstId;
};

ButtonSet buttonsOf(UINT type) {
    switch (type & 0x0F) {
        case MB_OK:
            return {
                {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                  IDOK, "OK"}},
                IDOK};
        case MB_OKCANCEL:
            return {{{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"},
                     {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"}},
                    IDOK};
        case MB_YESNO:
            return {{{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"},
                     {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"}},
                    IDYES};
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
        default:
            return SDL_MESSAGEBOX_INFORMATION;
    }
}

}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    std::int64_t failure = 0;
    if (platform_hooks::shouldFail("MessageBoxA", &failure)) {
        return static_cast<int>(failure);
    }
    std::string textUtf8 = sjisToUtf8(text != nullptr ? text : "");
    // Windows titles a box without caption "Error".
    std::string captionUtf8 = caption != nullptr ? sjisToUtf8(caption) : "Error";
    ButtonSet set = buttonsOf(type);

    if (platformHeadless()) {
        std::fprintf(stderr, "[%s] %s\n", captionUtf8.c_str(), textUtf8.c_str());
        int answer =
            win32_internal::headlessMessageBoxAnswer(textUtf8, captionUtf8, type, owner != nullptr);
        return answer != 0 ? answer : set.firstId;
    }

    SDL_MessageBoxData box{};
    box.flags = sdlFlagsOf(type);
    box.window = sdlWindowOf(owner);
    box.title = captionUtf8.c_str();
    box.message = textUtf8.c_str();
    box.numbuttons = static_cast<int>(set.buttons.size());
    box.buttons = set.buttons.data();
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        std::fprintf(stderr, "[%s] %s\n", captionUtf8.c_str(), textUtf8.c_str());
        return 0;
    }
    // Closing the box without a button counts as its escape button.
    return pressed > 0 ? pressed : set.buttons.back().buttonid;
}

// The game's form of the hook point: every box without a display takes its first button.
PLATFORM_HOOK_POINT int win32_internal::headlessMessageBoxAnswer(const std::string&,
                                                                 const std::string&, UINT, bool) {
    return 0;
}
