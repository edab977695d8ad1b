// An open file read and written as raw bytes through the platform's file calls, closed when it
// goes; the package reader, the texture table and the whole-file helpers share it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/common/win_types.h"

class BinaryFile {
  public:
    enum class Mode {
        Read,    // an existing file; other readers are allowed
        Create,  // created or cut to nothing, read and written, not shared
    };

    BinaryFile() = default;
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    bool open(const char* path, Mode mode);
    void close();
    bool isOpen() const { return handle_ != nullptr; }

    // The number of bytes read or written; less than `size` at the end of the file or on failure.
    std::size_t read(void* out, std::size_t size);
    std::size_t write(const void* data, std::size_t size);
    bool seek(std::int64_t position);
    // The current position, or -1 when it cannot be found.
    std::int64_t position();
    // The length in bytes; -1 when it cannot be found.
    std::int64_t length();

    // Little-endian 32-bit values, the integers of the game's own formats.
    bool readU32(std::uint32_t& value);
    bool writeU32(std::uint32_t value);

  private:
    HANDLE handle_ = nullptr;
};
