// What the command-line tools share: their exit statuses, usage errors and the -C folder change.
#pragma once

#include <cstdio>
#include <string>

#include "platform/system/sjis.h"
#include "platform/win32/win32.h"

namespace command_line {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Prints "tool: message" and the usage text; returns the usage exit status.
inline int usageError(const char* tool, const std::string& message, const char* usage) {
    std::fprintf(stderr, "%s: %s\n%s", tool, message.c_str(), usage);
    return kExitUsage;
}

// The Shift-JIS form of a UTF-8 name or path given to a tool; false, after an error line that
// quotes it as given, when a character has no Shift-JIS form (it would be stored as "?").
inline bool toSjis(const std::string& utf8, std::string& sjis) {
    if (utf8ToSjisExactly(utf8, sjis))
        return true;
    std::fprintf(stderr, "Shift-JIS にできない文字があります > %s\n", utf8.c_str());
    return false;
}

// Makes the UTF-8 folder the working one (nothing to do when empty); false after saying why.
inline bool changeFolder(const char* tool, const std::string& folder) {
    std::string sjis;
    if (folder.empty())
        return true;
    if (!toSjis(folder, sjis))
        return false;
    if (SetCurrentDirectoryA(sjis.c_str()))
        return true;
    std::fprintf(stderr, "%s: cannot change to the folder %s\n", tool, folder.c_str());
    return false;
}

}  // namespace command_line
