// Reader of the package files "ZUR.pack" and "ZUR.stg": an 8-byte header {total size, entry
// count}, then per stored file a 40-byte ArchiveEntry followed by its bytes; and the packer.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "data/binary_file.h"
#include "data/byte_buffer.h"

struct ArchiveEntry {
    std::uint32_t offset = 0;  // position of this header in the package; bytes follow at +40
    std::uint32_t size = 0;
    char name[32] = {};  // zero-terminated
};

// Names compared with ASCII letters folded to one case; negative, 0 or positive.
int compareNamesIgnoringCase(const char* a, const char* b);

// Entries ordered by name without regard to case, descending, as the package directory keeps
// them; names that compare equal are one entry.
struct ArchiveEntryOrder {
    bool operator()(const ArchiveEntry& a, const ArchiveEntry& b) const;
};

class Archive {
  public:
    static constexpr std::uint32_t kFileHeaderSize = 8;
    static constexpr std::uint32_t kEntryHeaderSize = 40;
    static constexpr std::size_t kNameFieldSize = 32;

    // Results of open and read.
    enum Result : int {
        Ok = 0,
        NotOpen = 1,      // open: cannot open the file; read: no package open
        BadPackage = 2,   // open: size or header damaged; read: cannot seek to the bytes
        NoSuchEntry = 3,  // read: name of 32 or more characters, or not stored
        ShortRead = 4,    // read: the stored bytes were not read whole (also size 0)
    };

    Archive();
    virtual ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // Closes whatever was open and reads the directory of the package at path.
    int open(const char* packagePath);
    void close();
    // One stored file, whole, into out.
    int read(const char* name, ByteBuffer& out);

    bool isOpen() const { return file.isOpen(); }
    const std::set<ArchiveEntry, ArchiveEntryOrder>& directory() const { return entries; }

  private:
    BinaryFile file;
    std::string path;
    std::set<ArchiveEntry, ArchiveEntryOrder> entries;
    std::uint64_t fileSize = 0;
};

// The game's image package, open for the whole run.
extern Archive packArchive;

// Opens packArchive on the file; on failure warns "パッケージを開けませんでした" and gives false.
bool openArchive(const char* fileName);
void closeArchive();

// Writes a package at outputPath from the files named in `names` (paths relative to the working
// directory, stored under those names). `errors` is emptied, then gets one Shift-JIS line per
// file not stored; true when every file was stored. The package is written in either case.
bool buildArchive(const std::string& outputPath, const std::vector<std::string>& names,
                  std::vector<std::string>& errors);
