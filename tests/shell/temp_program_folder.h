// A fresh temporary folder that the platform reports as the program's own, so that files the
// shell keeps beside the program land there.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/win32/win32_test_hooks.h"

namespace shell_test {

// Makes a folder from `pattern` (ending in XXXXXX) and sets the module path to "<folder>\ZUR".
// Returns the folder, or "" when it cannot be made.
inline std::string makeProgramFolder(std::string pattern) {
    if (mkdtemp(pattern.data()) == nullptr) {
        return "";
    }
    std::string program = pattern + "/ZUR";
    for (char& c : program) {
        if (c == '/') {
            c = '\\';
        }
    }
    win32_hooks::setModuleFileName(program);
    return pattern;
}

inline void removeFolder(const std::string& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace shell_test
