// BinaryFile over the platform's CreateFileA family; large blocks go in 1 GiB pieces, as the
// calls count in 32 bits.
#include "data/binary_file.h"

#include <algorithm>

#include "platform/win32/win32.h"

namespace {

// The most bytes one ReadFile or WriteFile call is asked for. It fits a DWORD, so a 2.5 GiB block
// goes as pieces of 1, 1 and 0.5 GiB.
constexpr std::size_t kMaxPiece = std::size_t{1} << 30;

}  // namespace

BinaryFile::~BinaryFile() {
    close();
}

// Any earlier file is closed first, so a failed open leaves the object closed, not still on the
// old file.
bool BinaryFile::open(const char* path, Mode mode) {
    close();
    const bool reading = mode == Mode::Read;
    const HANDLE handle = CreateFileA(
        path, reading ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE, reading ? FILE_SHARE_READ : 0,
        nullptr, reading ? OPEN_EXISTING : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileA reports failure as INVALID_HANDLE_VALUE, which is not null; if it were stored,
    // isOpen() would give true.
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
        return false;
    }
    handle_ = handle;
    return true;
}

// The reset to null makes a second close, or the destructor after one, do nothing.
void BinaryFile::close() {
    if (handle_ != nullptr) {
        CloseHandle(handle_);
        handle_ = nullptr;
    }
}

std::size_t BinaryFile::read(void* out, std::size_t size) {
    if (handle_ == nullptr) {
        return 0;
    }
    auto* bytes = static_cast<std::uint8_t*>(out);
    std::size_t done = 0;
    while (done < size) {
        const auto piece = static_cast<DWORD>(std::min(size - done, kMaxPiece));
        DWORD count = 0;
        // A successful call with a count of 0 means the end of the file; without this test the
        // loop would not end there.
        if (!ReadFile(handle_, bytes + done, piece, &count, nullptr) || count == 0) {
            break;
        }
        done += count;
    }
    return done;
}

std::size_t BinaryFile::write(const void* data, std::size_t size) {
    if (handle_ == nullptr) {
        return 0;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t done = 0;
    while (done < size) {
        const auto piece = static_cast<DWORD>(std::min(size - done, kMaxPiece));
        DWORD count = 0;
        if (!WriteFile(handle_, bytes + done, piece, &count, nullptr) || count == 0) {
            break;
        }
        done += count;
    }
    return done;
}

// The platform lets the pointer go past the end, so true does not prove that bytes exist there.
// Archive compares its offsets with the file size for that reason.
bool BinaryFile::seek(std::int64_t position) {
    if (handle_ == nullptr || position < 0) {
        return false;
    }
    LARGE_INTEGER distance;
    distance.QuadPart = position;
    return SetFilePointerEx(handle_, distance, nullptr, FILE_BEGIN) != FALSE;
}

std::int64_t BinaryFile::position() {
    if (handle_ == nullptr) {
        return -1;
    }
    LARGE_INTEGER zero;
    zero.QuadPart = 0;
    LARGE_INTEGER current;
    current.QuadPart = 0;
    if (!SetFilePointerEx(handle_, zero, &current, FILE_CURRENT)) {
        return -1;
    }
    return current.QuadPart;
}

std::int64_t BinaryFile::length() {
    if (handle_ == nullptr) {
        return -1;
    }
    LARGE_INTEGER size;
    size.QuadPart = 0;
    if (!GetFileSizeEx(handle_, &size)) {
        return -1;
    }
    return size.QuadPart;
}

// `value` is set only when all four bytes arrive, but a short read still moves the position.
bool BinaryFile::readU32(std::uint32_t& value) {
    std::uint8_t bytes[4];
    if (read(bytes, sizeof bytes) != sizeof bytes) {
        return false;
    }
    // Each byte is widened before its shift, so a top byte of 0x80 or more stays clear of an int's
    // sign bit. Bytes 78 56 34 12 give 0x12345678.
    value = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
            std::uint32_t{bytes[3]} << 24;
    return true;
}

bool BinaryFile::writeU32(std::uint32_t value) {
    const std::uint8_t bytes[4] = {
        static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
        static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    return write(bytes, sizeof bytes) == sizeof bytes;
}
