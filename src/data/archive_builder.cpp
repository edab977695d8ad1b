// buildArchive: the packer that writes a package from loose files, for the tools; the game
// never calls it.
#include <cstring>
#include <limits>

#include "data/archive.h"
#include "data/file_utils.h"
#include "platform/system/sjis.h"

namespace {

bool writeEntryHeader(BinaryFile& file, const ArchiveEntry& entry) {
    return file.writeU32(entry.offset) && file.writeU32(entry.size) &&
           file.write(entry.name, sizeof entry.name) == sizeof entry.name;
}

}  // namespace

bool buildArchive(const std::string& outputPath, const std::vector<std::string>& names,
                  std::vector<std::string>& errors) {
    errors.clear();
    BinaryFile file;
    if (!file.open(outputPath.c_str(), BinaryFile::Mode::Create)) {
        return false;
    }
    bool written = file.writeU32(Archive::kFileHeaderSize) && file.writeU32(0);
    std::uint64_t totalSize = Archive::kFileHeaderSize;
    std::uint32_t entryCount = 0;
    ByteBuffer contents;
    for (const std::string& name : names) {
        // The reader's limit is 32 bytes with the terminator; the packer keeps one byte spare.
        if (name.size() >= Archive::kNameFieldSize - 1 || name.find('\0') != std::string::npos) {
            errors.push_back(utf8ToSjis("ファイル名が長すぎます > ") + name);
            continue;
        }
        if (!readFileToBuffer(name.c_str(), contents)) {
            errors.push_back(utf8ToSjis("ファイルが開けません > ") + name);
            continue;
        }
        // The total size field is 32 bits: a file that would overflow it cannot be stored.
        if (totalSize + Archive::kEntryHeaderSize + contents.size() >
            std::numeric_limits<std::uint32_t>::max()) {
            errors.push_back(utf8ToSjis("パッケージが大きすぎます > ") + name);
            continue;
        }
        ArchiveEntry entry;
        entry.offset = static_cast<std::uint32_t>(totalSize);
        entry.size = static_cast<std::uint32_t>(contents.size());
        std::memcpy(entry.name, name.data(), name.size());
        written = writeEntryHeader(file, entry) && written;
        written = file.write(contents.data(), contents.size()) == contents.size() && written;
        totalSize += Archive::kEntryHeaderSize + contents.size();
        ++entryCount;
    }
    written = file.seek(0) && written;
    written = file.writeU32(static_cast<std::uint32_t>(totalSize)) && written;
    written = file.writeU32(entryCount) && written;
    file.close();
    if (!written) {
        errors.push_back(utf8ToSjis("ファイルに書き込めません > ") + outputPath);
    }
    return errors.empty();
}
