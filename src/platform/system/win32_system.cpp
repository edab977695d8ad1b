// The program's module path, the working directory and code-page conversion to UTF-16.
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "platform/common/hook_point.h"
#include "platform/common/unsupported.h"
#include "platform/system/host_path.h"
#include "platform/system/sjis.h"
#include "platform/win32/win32.h"
#include "platform/win32/win32_internal.h"

// The header states the limit as a plain number so that it needs no POSIX header; this stops the
// build if the two ever differ.
static_assert(HOST_PATH_MAX == PATH_MAX, "host path buffers follow the host's limit");

namespace {

// A pointer made from a constant: it serves as a token to hand out, and nothing here reads through
// it.
PlatformInstance* const kProgramModule = reinterpret_cast<PlatformInstance*>(0x00400000);
// An override is returned as it stands, so it must already be Shift-JIS with backslashes; the path
// from /proc is converted. An empty result means the path could not be found.
std::string programPathAnsi() {
    std::string scripted = win32_internal::moduleFileNameOverride();
    if (!scripted.empty()) {
        return scripted;
    }
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0) {
        return std::string();
    }
    return host_path::toAnsi(std::string(buffer, static_cast<std::size_t>(length)));
}

// Copies with a terminator, bounded by `size`; the Windows results of the path calls.
DWORD copyBounded(const std::string& text, LPSTR buffer, DWORD size) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    // One byte is kept for the terminator: with size 5, "abcdefg" is cut to "abcd" and 4 is
    // returned.
    std::size_t copied = text.size() < size ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<DWORD>(copied);
}

// Characters from 0x10000 up need a surrogate pair. U+1F600 becomes 0xF600 after the subtraction;
// its upper ten bits (0x3D) give 0xD83D and its lower ten (0x200) give 0xDE00.
void appendUtf16(std::u16string& out, char32_t c) {
    if (c >= 0x10000) {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(c));
    }
}

// UTF-8 to UTF-16; malformed sequences become U+FFFD.
std::u16string utf16Of(const std::string& utf8) {
    std::u16string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = lead < 0x80    ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 0;
        // Length 0 marks a stray continuation byte; the second test catches a sequence cut off by
        // the end of the text, before its bytes are read.
        if (length == 0 || i + length > utf8.size()) {
            appendUtf16(out, 0xFFFD);
            ++i;
            continue;
        }
        // The mask removes the length marker from the lead byte. For E3 81 82 it leaves 3, and the
        // two following bytes add six bits each: 0xC1, then 0x3042.
        char32_t c = length == 1 ? lead : (lead & (0xFF >> (length + 1)));
        bool valid = true;
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = valid && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        appendUtf16(out, valid ? c : 0xFFFD);
        // After a malformed sequence only the lead byte is skipped, so the text behind it
        // survives: E3 41 42 gives U+FFFD, 'A', 'B'.
        i += valid ? length : 1;
    }
    return out;
}

}  // namespace

HMODULE GetModuleHandleA(LPCSTR moduleName) {
    if (moduleName != nullptr) {
        PLATFORM_UNSUPPORTED("GetModuleHandleA of another module");
    }
    return kProgramModule;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
    (void)module;
    std::int64_t failure = 0;
    if (hook_points::shouldFail("GetModuleFileNameA", &failure)) {
        return 0;
    }
    std::string path = programPathAnsi();
    if (path.empty() || buffer == nullptr || size == 0) {
        return 0;
    }
    DWORD copied = copyBounded(path, buffer, size);
    // The result tells a cut path from a complete one: a 10-byte path with size 10 stores 9 bytes
    // and returns 10, while with size 11 it returns 10 with the whole path stored.
    return path.size() < size ? copied : size;
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
    std::int64_t failure = 0;
    if (hook_points::shouldFail("GetCurrentDirectoryA", &failure)) {
        return 0;
    }
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof(cwd)) == nullptr) {
        return 0;
    }
    std::string path = host_path::toAnsi(cwd);
    // The size is measured on the converted Shift-JIS text, which can differ in length from the
    // host path. A null buffer asks for the size needed.
    if (path.size() + 1 > size || buffer == nullptr) {
        return static_cast<DWORD>(path.size() + 1);
    }
    return copyBounded(path, buffer, size);
}

BOOL SetCurrentDirectoryA(LPCSTR path) {
    std::int64_t failure = 0;
    if (hook_points::shouldFail("SetCurrentDirectoryA", &failure) || path == nullptr ||
        path[0] == '\0') {
        return FALSE;
    }
    // The working directory belongs to the whole process, so relative paths in later file calls
    // start from the new folder.
    return chdir(host_path::fromAnsi(path).c_str()) == 0 ? TRUE : FALSE;
}

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR source, int sourceLength,
                        LPWSTR destination, int destinationSize) {
    (void)flags;
    if (source == nullptr || sourceLength < -1 || destinationSize < 0) {
        return 0;
    }
    // With -1 the terminator is converted and counted, so "A" gives 2. An explicit length is taken
    // literally: zero bytes inside are kept and no terminator is added.
    std::size_t length =
        sourceLength == -1 ? std::strlen(source) + 1 : static_cast<std::size_t>(sourceLength);
    std::string bytes(source, length);
    std::string utf8;
    if (codePage == CP_ACP || codePage == 1 || codePage == 932) {
        utf8 = sjisToUtf8(bytes);
    } else if (codePage == CP_UTF8) {
        utf8 = bytes;
    } else {
        PLATFORM_UNSUPPORTED("MultiByteToWideChar with a code page other than 932 or UTF-8");
    }
    // Converted in full even for a size query, so the size reported and the size later written
    // agree. Sizes count UTF-16 units; a surrogate pair counts as 2.
    std::u16string wide = utf16Of(utf8);
    if (destinationSize == 0) {
        return static_cast<int>(wide.size());
    }
    if (destination == nullptr || wide.size() > static_cast<std::size_t>(destinationSize)) {
        return 0;
    }
    std::memcpy(destination, wide.data(), wide.size() * sizeof(char16_t));
    return static_cast<int>(wide.size());
}

// Empty in the game: the program's own path, the steady clock, no call watched.
win32_internal::SystemHooks win32_internal::systemHooks;

// An empty string stands for "no override" and sends programPathAnsi to the real path.
std::string win32_internal::moduleFileNameOverride() {
    if (systemHooks.moduleFileNameOverride == nullptr) {
        return std::string();
    }
    return systemHooks.moduleFileNameOverride();
}
