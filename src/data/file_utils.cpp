// Whole-file reading and writing, file length and path resolution over BinaryFile and the
// platform's file search.
#include "data/file_utils.h"

#include <limits>

#include "data/binary_file.h"
#include "data/text_utils.h"
#include "platform/win32/win32.h"

std::int64_t fileLength(BinaryFile& file) {
    return file.length();
}

namespace {

// Opens the file for reading and gives its length, or -1 when it cannot be opened or measured.
std::int64_t openForWholeRead(const char* path, BinaryFile& file) {
    if (!file.open(path, BinaryFile::Mode::Read)) {
        return -1;
    }
    const std::int64_t length = fileLength(file);
    // The sign is tested first because -1 cast to unsigned would still pass the limit where size_t
    // has 64 bits. The limit matters where it has 32: a 5 GiB file is refused instead of being cut
    // to 1 GiB.
    if (length < 0 ||
        static_cast<std::uint64_t>(length) > std::numeric_limits<std::size_t>::max()) {
        return -1;
    }
    return length;
}

}  // namespace

std::unique_ptr<std::uint8_t[]> readWholeFile(const char* path, std::size_t& size) {
    BinaryFile file;
    const std::int64_t length = openForWholeRead(path, file);
    if (length < 0) {
        return nullptr;
    }
    const auto byteCount = static_cast<std::size_t>(length);
    if (byteCount == 0) {
        size = 0;
        return nullptr;
    }
    auto data = std::make_unique<std::uint8_t[]>(byteCount);
    // `size` is still untouched here, so a short read looks like a failed open to the caller,
    // while an empty file sets it to 0.
    if (file.read(data.get(), byteCount) != byteCount) {
        return nullptr;
    }
    size = byteCount;
    return data;
}

bool readFileToBuffer(const char* path, ByteBuffer& out) {
    out.clear();
    BinaryFile file;
    const std::int64_t length = openForWholeRead(path, file);
    if (length < 0) {
        return false;
    }
    // An empty file succeeds: zero bytes are wanted and zero are read.
    out.resize(static_cast<std::size_t>(length));
    if (file.read(out.data(), out.size()) != out.size()) {
        out.clear();
        return false;
    }
    return true;
}

bool writeWholeFile(const char* path, std::size_t size, const void* data) {
    BinaryFile file;
    if (!file.open(path, BinaryFile::Mode::Create)) {
        return false;
    }
    return file.write(data, size) == size;
}

// Resolves the parent by recursion, then asks the file system for the last component's stored
// name. For "c:\data\a.txt" the calls go down to "c:", which has no separator and is returned as
// given. The search passes over second bytes of double-byte characters, as these may equal a
// backslash.
std::string resolvePath(const std::string& path) {
    const int separator = sjisLastIndexOf(path.c_str(), '\\');
    if (separator < 0) {
        return path;
    }
    const std::string parent = resolvePath(path.substr(0, static_cast<std::size_t>(separator)));
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(path.c_str(), &found);
    // When a parent is missing this search fails as well, so the outermost call also gives an
    // empty text.
    if (search == INVALID_HANDLE_VALUE) {
        return std::string();
    }
    FindClose(search);
    return parent + '\\' + found.cFileName;
}
