// Feeds arbitrary bytes to the sound file checks that stand before the mixer: classifying a file
// as WAV or MIDI and walking a MIDI file's events must neither crash nor read outside the bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/dmusic/dmusic_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly `size` bytes, so that a read past the end is caught.
    std::vector<std::uint8_t> bytes(data, data + size);
    dmusic_files::classify(bytes.data(), bytes.size());
    dmusic_files::midiIsAudible(bytes.data(), bytes.size());
    return 0;
}
