// The program's folder from its module path, cut at the last backslash that is not the second
// byte of a Shift-JIS character.
#include "shell/program_folder.h"

#include <vector>

#include "data/text_utils.h"
#include "platform/win32/win32.h"

std::string programFolder() {
    std::vector<char> path(HOST_PATH_MAX, '\0');
    DWORD length = GetModuleFileNameA(nullptr, path.data(), HOST_PATH_MAX);
    // A path that filled the buffer was cut short: its folder would be another one.
    if (length == 0 || length >= HOST_PATH_MAX) {
        return std::string();
    }
    int separator = sjisLastIndexOf(path.data(), '\\');
    if (separator < 0) {
        return std::string();
    }
    path[separator] = '\0';
    return path.data();
}
