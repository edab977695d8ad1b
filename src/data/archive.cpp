// Archive: reads a package's directory once, then single stored files by name. Every size and
// offset is checked in 64-bit arithmetic against the bytes the file holds.
#include "data/archive.h"

#include <cstring>

#include "data/file_utils.h"
#include "data/text_utils.h"

namespace {

std::uint8_t foldCase(std::uint8_t byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<std::uint8_t>(byte + 0x20) : byte;
}

}  // namespace

// Compares as lstrcmpiA does for the names a package holds: letters without regard to case,
// double-byte characters exactly (their second bytes are not letters).
int compareNamesIgnoringCase(const char* a, const char* b) {
    const auto* left = reinterpret_cast<const std::uint8_t*>(a);
    const auto* right = reinterpret_cast<const std::uint8_t*>(b);
    for (std::size_t i = 0;; ++i) {
        const bool doubleByte = isSjisLeadByte(left[i]) && isSjisTrailByte(left[i + 1]);
        const std::uint8_t l = doubleByte ? left[i] : foldCase(left[i]);
        const std::uint8_t r = doubleByte ? right[i] : foldCase(right[i]);
        if (l != r) {
            return l < r ? -1 : 1;
        }
        if (l == 0) {
            return 0;
        }
        if (doubleByte) {
            ++i;
            if (left[i] != right[i]) {
                return left[i] < right[i] ? -1 : 1;
            }
        }
    }
}

bool ArchiveEntryOrder::operator()(const ArchiveEntry& a, const ArchiveEntry& b) const {
    return compareNamesIgnoringCase(a.name, b.name) > 0;
}

Archive::Archive() = default;

Archive::~Archive() {
    close();
}

void Archive::close() {
    path.clear();
    entries.clear();
    fileSize = 0;
    file.close();
}

namespace {

bool readEntryHeader(BinaryFile& file, ArchiveEntry& entry) {
    if (!file.readU32(entry.offset) || !file.readU32(entry.size)) {
        return false;
    }
    return file.read(entry.name, sizeof entry.name) == sizeof entry.name;
}

bool nameIsTerminated(const ArchiveEntry& entry) {
    return std::memchr(entry.name, '\0', sizeof entry.name) != nullptr;
}

}  // namespace

int Archive::open(const char* packagePath) {
    close();
    if (!file.open(packagePath, BinaryFile::Mode::Read)) {
        return NotOpen;
    }
    std::uint32_t totalSize = 0;
    std::uint32_t entryCount = 0;
    const std::int64_t length = fileLength(file);
    const bool headerRead = file.readU32(totalSize) && file.readU32(entryCount);
    // Every entry needs at least its header, so a count the file cannot hold is damage too.
    if (!headerRead || length != totalSize ||
        kFileHeaderSize + std::uint64_t{entryCount} * kEntryHeaderSize > totalSize) {
        close();
        return BadPackage;
    }
    std::uint64_t position = kFileHeaderSize;
    for (std::uint32_t i = 0; i < entryCount; ++i) {
        ArchiveEntry entry;
        if (!readEntryHeader(file, entry) || !nameIsTerminated(entry)) {
            close();
            return BadPackage;
        }
        position += kEntryHeaderSize + std::uint64_t{entry.size};
        if (position > totalSize || !file.seek(static_cast<std::int64_t>(position))) {
            close();
            return BadPackage;
        }
        entries.insert(entry);
    }
    file.seek(0);
    path = packagePath;
    fileSize = totalSize;
    return Ok;
}

int Archive::read(const char* name, ByteBuffer& out) {
    if (!file.isOpen()) {
        return NotOpen;
    }
    const std::size_t nameLength = strnlen(name, kNameFieldSize);
    if (nameLength >= kNameFieldSize) {
        return NoSuchEntry;
    }
    ArchiveEntry key;
    std::memcpy(key.name, name, nameLength);
    const auto found = entries.find(key);
    if (found == entries.end()) {
        return NoSuchEntry;
    }
    const std::uint64_t start = std::uint64_t{found->offset} + kEntryHeaderSize;
    // Stored offsets are not trusted: bytes the package does not hold are not read, and the
    // buffer is never sized beyond them.
    if (found->size == 0 || start + found->size > fileSize) {
        out.clear();
        return ShortRead;
    }
    out.resize(found->size);
    if (!file.seek(static_cast<std::int64_t>(start))) {
        return BadPackage;
    }
    if (file.read(out.data(), out.size()) != out.size()) {
        out.clear();
        return ShortRead;
    }
    return Ok;
}
