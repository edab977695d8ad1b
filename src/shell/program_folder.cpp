// The program's folder from its module path, cut at the last backslash that is not the second
// byte of a Shift-JIS character.
#include "shell/program_folder.h"

#include "data/text_utils.h"
#include "platform/win32/win32.h"

std::string programFolder() {
    char path[MAX_PATH] = {};
    if (GetModuleFileNameA(nullptr, path, MAX_PATH) == 0) {
        return std::string();
    }
    int separator = sjisLastIndexOf(path, '\\');
    if (separator < 0) {
        return std::string();
    }
    path[separator] = '\0';
    return path;
}
