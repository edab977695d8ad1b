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

// Makes the UTF-8 folder the working one (nothing to do when empty); false after saying why.
inline bool changeFolder(const char* tool, const std::string& folder) {
    if (folder.empty() || SetCurrentDirectoryA(utf8ToSjis(folder).c_str()))
        return true;
    std::fprintf(stderr, "%s: cannot change to the folder %s\n", tool, folder.c_str());
    return false;
}

}  // namespace command_line
