// MessageBoxA through SDL's message box (win32_sdl.cpp), with the Shift-JIS texts shown in UTF-8;
// without a display the box goes to stderr (and to the tests' record) and is answered at once.
#include <cstdio>
#include <string>

#include "platform/common/hook_point.h"
#include "platform/common/unsupported.h"
#include "platform/system/sjis.h"
#include "platform/win32/win32.h"
#include "platform/win32/win32_internal.h"
#include "platform/win32/window_backend.h"

namespace {

// The button a box of this type answers with when nobody is there to press one.
int firstButtonOf(UINT type) {
    switch (type & 0x0F) {
        case MB_OK:
        case MB_OKCANCEL:
            return IDOK;
        case MB_YESNO:
            return IDYES;
        default:
            PLATFORM_UNSUPPORTED("MessageBoxA with buttons other than OK, OK/Cancel, Yes/No");
    }
}

}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    std::int64_t failure = 0;
    if (hook_points::shouldFail("MessageBoxA", &failure)) {
        return static_cast<int>(failure);
    }
    std::string textUtf8 = sjisToUtf8(text != nullptr ? text : "");
    // Windows titles a box without caption "Error".
    std::string captionUtf8 = caption != nullptr ? sjisToUtf8(caption) : "Error";
    int firstButton = firstButtonOf(type);

    if (platformHeadless()) {
        std::fprintf(stderr, "[%s] %s\n", captionUtf8.c_str(), textUtf8.c_str());
        int answer =
            win32_internal::headlessMessageBoxAnswer(textUtf8, captionUtf8, type, owner != nullptr);
        return answer != 0 ? answer : firstButton;
    }

    int pressed = win32_internal::showSdlMessageBox(owner, textUtf8, captionUtf8, type);
    if (pressed < 0) {
        std::fprintf(stderr, "[%s] %s\n", captionUtf8.c_str(), textUtf8.c_str());
        return 0;
    }
    return pressed;
}

// The game's form: every box without a display takes its first button.
int win32_internal::headlessMessageBoxAnswer(const std::string& textUtf8,
                                             const std::string& captionUtf8, UINT type,
                                             bool hadOwner) {
    if (windowHooks.headlessMessageBoxAnswer == nullptr) {
        return 0;
    }
    return windowHooks.headlessMessageBoxAnswer(textUtf8, captionUtf8, type, hadOwner);
}
