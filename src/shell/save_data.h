// The 328-byte block kept between runs in "savedata.dat" beside the program: event pictures
// seen, controller bindings, worlds cleared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum class SaveSection : std::int32_t {
    Events = 0,         // 256 one-byte flags at offset 0
    KeyBindings = 1,    // eight {int32 device, int32 code} at offset 256
    WorldsCleared = 2,  // five one-byte flags at offset 320
};

class SaveData {
  public:
    static constexpr std::size_t kSize = 328;
    static constexpr std::size_t kEventsOffset = 0;
    static constexpr std::size_t kEventCount = 256;
    static constexpr std::size_t kKeyBindingsOffset = 256;
    static constexpr std::size_t kKeyBindingsSize = 64;
    static constexpr std::size_t kWorldsClearedOffset = 320;
    static constexpr std::size_t kWorldCount = 5;

    // The defaults, then "savedata.dat" of the program's folder when it is exactly 328 bytes.
    SaveData();
    // Writes the block back safely: the old file stays whole until the new one is complete.
    ~SaveData();
    SaveData(const SaveData&) = delete;
    SaveData& operator=(const SaveData&) = delete;

    // Flags: the stored byte (WorldsCleared beyond 4 gives 1). KeyBindings: copies `count`
    // bytes (at most 64) of the section to `destination` and gives 0.
    int get(SaveSection section, int index) const;
    int get(SaveSection section, int count, void* destination) const;
    // Flags: stores 1 for a non-zero value, else 0, and gives 1. KeyBindings: copies `count`
    // bytes (at most 64) from `source` to the section and gives 0.
    int set(SaveSection section, int index, int value);
    int set(SaveSection section, int count, const void* source);

    // Reads the file now; false (defaults kept) when it is missing or not 328 bytes.
    bool load();
    // Writes the file now; false when the new file could not be completed (the old one stays,
    // unless no temporary file could be made and the write in place failed midway).
    bool save() const;

    const std::uint8_t* bytes() const { return block; }
    // "savedata.dat" in the program's folder, Shift-JIS with backslashes.
    const std::string& path() const { return filePath; }

  private:
    void setDefaults();
    bool writeInPlace(const std::string& path) const;

    std::uint8_t block[kSize];
    std::string filePath;
};
