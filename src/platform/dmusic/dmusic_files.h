// Platform-internal: reading the sound files that the DirectMusic loader opens, and telling a
// standard MIDI file or a PCM WAV file from a damaged one before the mixer sees its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dmusic_files {

enum class SoundFileKind { Unknown, Wave, Midi };

// No sound file of the game comes near this; bigger files are refused unread.
constexpr std::uint64_t maxSoundFileBytes = 64u * 1024u * 1024u;

// Reads the whole file (a Shift-JIS Windows path); false when it is missing, unreadable or
// larger than maxSoundFileBytes.
bool readSoundFile(const std::string& path, std::vector<std::uint8_t>& bytes);

// What the bytes are: a RIFF WAVE file with a PCM or float "fmt " chunk and a "data" chunk (one
// that runs past the end, as a recording's streaming size does, being the bytes present), or a
// standard MIDI file timed in ticks per quarter note whose header and every track chunk it
// counts lie within the bytes, with only the events FluidSynth loads. Anything else, including
// other truncated chunks, is Unknown: a looping FluidSynth player retries a piece it cannot load
// for ever, holding the audio device.
SoundFileKind classify(const std::uint8_t* data, std::size_t size);

// True for a standard MIDI file that plays at least one note over a length of more than zero
// ticks. A looping piece without length would keep the synthesiser restarting it for ever, so
// such a file is played as silence.
bool midiIsAudible(const std::uint8_t* data, std::size_t size);

// UTF-16 to UTF-8, stopping at the first zero; unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(const char16_t* text);

}  // namespace dmusic_files
