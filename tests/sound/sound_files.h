// Tiny sound files made by the tests: a PCM WAV of a short tone and a one-note standard MIDI
// file, byte by byte, and the damaged forms the loaders must refuse.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace sound_files {

inline void putLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

inline void putBe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

inline void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

// 16-bit mono PCM at 22050 Hz, `frames` samples of a square wave.
inline std::vector<std::uint8_t> wave(std::uint32_t frames = 441) {
    std::vector<std::uint8_t> out;
    std::uint32_t dataBytes = frames * 2;
    putTag(out, "RIFF");
    putLe(out, 4 + 8 + 16 + 8 + dataBytes, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLe(out, 16, 4);
    putLe(out, 1, 2);          // PCM
    putLe(out, 1, 2);          // mono
    putLe(out, 22050, 4);      // rate
    putLe(out, 22050 * 2, 4);  // bytes a second
    putLe(out, 2, 2);          // block
    putLe(out, 16, 2);         // bits
    putTag(out, "data");
    putLe(out, dataBytes, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        putLe(out, (i / 25) % 2 == 0 ? 0x2000 : 0xE000, 2);
    }
    return out;
}

// Format 0, one track: program change, one note on and off, end of track.
inline std::vector<std::uint8_t> midi() {
    std::vector<std::uint8_t> track = {0x00, 0xC0, 0x00, 0x00, 0x90, 0x3C, 0x64, 0x60,
                                       0x80, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00};
    std::vector<std::uint8_t> out;
    putTag(out, "MThd");
    putBe(out, 6, 4);
    putBe(out, 0, 2);
    putBe(out, 1, 2);
    putBe(out, 96, 2);
    putTag(out, "MTrk");
    putBe(out, static_cast<std::uint32_t>(track.size()), 4);
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

inline void write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

}  // namespace sound_files
