// "savedata.dat": read whole when it is exactly 328 bytes, written through a temporary file beside
// the file (a symbolic link's target) that replaces it only once it is complete on the disk.
#include "shell/save_data.h"

#include <cstring>
#include <vector>

#include "platform/win32/win32.h"
#include "shell/program_folder.h"

namespace {

// Holds the whole save as one byte block in memory, which get and set read and change without
// touching the disk. The constructor works out the path, fills in the defaults and lets load
// overwrite them; the destructor calls save. Between those two points, a change reaches the file
// only through an explicit save.
constexpr const char* kFileName = "savedata.dat";
constexpr const char* kTemporarySuffix = ".tmp";

// Gives nullptr for KeyBindings and for an index outside the section, negative ones included. The
// callers rely on this as their range check.
std::uint8_t* flagAt(std::uint8_t* block, SaveSection section, int index) {
    if (section == SaveSection::Events && index >= 0 &&
        static_cast<std::size_t>(index) < SaveData::kEventCount) {
        return block + SaveData::kEventsOffset + index;
    }
    if (section == SaveSection::WorldsCleared && index >= 0 &&
        static_cast<std::size_t>(index) < SaveData::kWorldCount) {
        return block + SaveData::kWorldsClearedOffset + index;
    }
    return nullptr;
}

// Limits a caller's byte count to the section: -1 gives 0, 16 gives 16 (two bindings), 100 gives
// 64. Without the limit a copy could run into the world flags behind it.
std::size_t bindingBytes(int count) {
    if (count <= 0) {
        return 0;
    }
    return static_cast<std::size_t>(count) < SaveData::kKeyBindingsSize
               ? static_cast<std::size_t>(count)
               : SaveData::kKeyBindingsSize;
}

// Writes the bytes, flushes them to the disk and closes the file; true only when all of it worked.
bool writeFlushAndClose(HANDLE file, const std::uint8_t* data, std::size_t size) {
    DWORD written = 0;
    const bool complete = WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) &&
                          written == size && FlushFileBuffers(file);
    return CloseHandle(file) && complete;
}

// The path of the open file with its links resolved; empty when it cannot be had whole.
std::string finalPathOf(HANDLE file) {
    std::vector<char> path(HOST_PATH_MAX, '\0');
    DWORD length = GetFinalPathNameByHandleA(file, path.data(), HOST_PATH_MAX, 0);
    if (length == 0 || length >= HOST_PATH_MAX) {
        return std::string();
    }
    return std::string(path.data(), length);
}

}  // namespace

SaveData::SaveData() {
    std::string folder = programFolder();
    // With no known folder the bare name is used, which Windows resolves against the current
    // directory.
    filePath = folder.empty() ? kFileName : folder + "\\" + kFileName;
    // Must come before load, which leaves the block untouched when it fails.
    setDefaults();
    load();
}

SaveData::~SaveData() {
    save();
}

void SaveData::setDefaults() {
    std::memset(block, 0, sizeof(block));
    for (std::int32_t i = 0; i < 8; ++i) {
        // Binding i starts as device 1, code i, each written low byte first whatever the machine's
        // byte order. Binding 3 lies at 256 + 3 * 8 = 280 and holds 1 0 0 0 3 0 0 0.
        std::int32_t entry[2] = {1, i};
        for (int k = 0; k < 2; ++k) {
            std::uint32_t value = static_cast<std::uint32_t>(entry[k]);
            std::uint8_t* at = block + kKeyBindingsOffset + i * 8 + k * 4;
            at[0] = static_cast<std::uint8_t>(value);
            at[1] = static_cast<std::uint8_t>(value >> 8);
            at[2] = static_cast<std::uint8_t>(value >> 16);
            at[3] = static_cast<std::uint8_t>(value >> 24);
        }
    }
}

bool SaveData::load() {
    HANDLE file = CreateFileA(filePath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    LARGE_INTEGER length;
    bool loaded = false;
    if (GetFileSizeEx(file, &length) && length.QuadPart == static_cast<std::int64_t>(kSize)) {
        // Read into a separate buffer, so a short or failed read cannot leave the block half
        // replaced.
        std::uint8_t bytes[kSize];
        DWORD read = 0;
        // Only a whole block replaces the defaults.
        if (ReadFile(file, bytes, kSize, &read, nullptr) && read == kSize) {
            std::memcpy(block, bytes, kSize);
            loaded = true;
        }
    }
    CloseHandle(file);
    return loaded;
}

bool SaveData::save() const {
    // The file as it is now: its final path (through a symbolic link, the file the link names)
    // and its permission bits for the new file.
    HANDLE current = CreateFileA(filePath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    std::string target = current != INVALID_HANDLE_VALUE ? finalPathOf(current) : std::string();
    if (target.empty()) {
        target = filePath;
    }
    std::string temporary = target + kTemporarySuffix;
    HANDLE file =
        CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL, current != INVALID_HANDLE_VALUE ? current : nullptr);
    bool complete = false;
    if (file == INVALID_HANDLE_VALUE) {
        // A folder that takes no new file may still hold a file that can be written: losing
        // the run's progress would be worse than a write that is not atomic.
        complete = writeInPlace(target);
    } else {
        complete = writeFlushAndClose(file, block, kSize);
        if (complete) {
            complete = MoveFileExA(temporary.c_str(), target.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        }
        if (!complete) {
            DeleteFileA(temporary.c_str());
        }
    }
    if (current != INVALID_HANDLE_VALUE) {
        CloseHandle(current);
    }
    return complete;
}

bool SaveData::writeInPlace(const std::string& path) const {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    return writeFlushAndClose(file, block, kSize);
}

int SaveData::get(SaveSection section, int index) const {
    // A world number outside 0 to 4 reads as cleared, whereas an event number out of range reads
    // as 0.
    if (section == SaveSection::WorldsCleared &&
        (index < 0 || static_cast<std::size_t>(index) >= kWorldCount)) {
        return 1;
    }
    // The cast only lets the const getter share flagAt; nothing is written through the pointer.
    const std::uint8_t* flag = flagAt(const_cast<std::uint8_t*>(block), section, index);
    return flag != nullptr ? *flag : 0;
}

int SaveData::get(SaveSection section, int count, void* destination) const {
    if (section != SaveSection::KeyBindings) {
        // For the flag sections `count` is the index, and `destination` is not used.
        return get(section, count);
    }
    if (destination != nullptr) {
        std::memcpy(destination, block + kKeyBindingsOffset, bindingBytes(count));
    }
    return 0;
}

int SaveData::set(SaveSection section, int index, int value) {
    if (section == SaveSection::KeyBindings) {
        return 0;
    }
    // An index out of range is ignored, yet the result is still 1: it tells the kind of section,
    // not whether a flag was stored.
    if (std::uint8_t* flag = flagAt(block, section, index)) {
        *flag = value != 0 ? 1 : 0;
    }
    return 1;
}

int SaveData::set(SaveSection section, int count, const void* source) {
    if (section != SaveSection::KeyBindings) {
        // For flags the pointer itself is the value: non-null stores 1, null stores 0, and what it
        // points to is not read.
        return set(section, count, source != nullptr ? 1 : 0);
    }
    if (source != nullptr) {
        std::memcpy(block + kKeyBindingsOffset, source, bindingBytes(count));
    }
    return 0;
}
