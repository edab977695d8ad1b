// The program's C entry: the command line as Windows would pass it, then WinMain.
#include <malloc.h>

#include <string>

#include "platform/win32/win32.h"

int main(int argc, char** argv) {
    // Textures are megabytes each and change with every scene. Mapped on their own, a freed one
    // goes back to the system; glibc would otherwise raise this threshold once the first one is
    // freed and keep every later one in a heap that does not shrink.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            commandLine += ' ';
        }
        commandLine += argv[i];
    }
    return WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), SW_SHOWDEFAULT);
}
