// Sound file reading and checking for the DirectMusic loader; every length is checked in 64-bit
// arithmetic against the bytes present.
#include "platform/dmusic/dmusic_files.h"

#include <cstring>

#include "platform/win32/win32.h"

namespace dmusic_files {
namespace {

// Assembles the value byte by byte, so it works at unaligned offsets and on a host of either byte
// order. The casts come before the shifts because a byte of 0x80 or more moved 24 places would not
// fit a signed int. The caller must have checked that four bytes are present.
std::uint32_t readLe32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t readLe16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// MIDI stores its numbers high byte first, WAV low byte first: the bytes 00 00 00 06 give 6 here
// and 0x06000000 in readLe32.
std::uint32_t readBe32(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

std::uint16_t readBe16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

// Compares exactly four bytes and no terminator, so the caller must hold at least four.
bool tagIs(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

constexpr std::uint16_t wavePcm = 1;
constexpr std::uint16_t waveFloat = 3;
constexpr std::uint16_t waveExtensible = 0xFFFE;

// Takes the chunk's body, not its eight-byte header. The size test has to stay first, as the reads
// below reach up to offset 15.
bool validFormatChunk(const std::uint8_t* chunk, std::uint64_t size) {
    if (size < 16) {
        return false;
    }
    std::uint16_t format = readLe16(chunk);
    std::uint16_t channels = readLe16(chunk + 2);
    std::uint32_t rate = readLe32(chunk + 4);
    std::uint16_t blockAlign = readLe16(chunk + 12);
    std::uint16_t bits = readLe16(chunk + 14);
    bool knownFormat = format == wavePcm || format == waveFloat || format == waveExtensible;
    return knownFormat && channels >= 1 && channels <= 8 && rate >= 1000 && rate <= 384000 &&
           blockAlign != 0 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
}

// Expects the caller to have matched "RIFF" already. The RIFF length at offset 4 is not consulted;
// the walk is bounded by the bytes present.
bool validWave(const std::uint8_t* data, std::uint64_t size) {
    if (size < 12 || !tagIs(data + 8, "WAVE")) {
        return false;
    }
    bool haveFormat = false;
    bool haveData = false;
    std::uint64_t offset = 12;
    while (offset + 8 <= size) {
        std::uint64_t chunkSize = readLe32(data + offset + 4);
        std::uint64_t body = offset + 8;
        // Both operands are 64-bit, so a declared size of 0xFFFFFFFF cannot wrap the sum round to
        // a small number and pass.
        if (body + chunkSize > size) {
            // A recorder writing to a pipe cannot come back for the sizes, so it declares the
            // largest (0x80000000, 0xFFFFFFFF): its sound is the bytes present, as the mixer
            // takes it. Any other chunk running past the end is damage.
            return tagIs(data + offset, "data") && haveFormat;
        }
        if (tagIs(data + offset, "fmt ")) {
            haveFormat = validFormatChunk(data + body, chunkSize);
            if (!haveFormat) {
                return false;
            }
        } else if (tagIs(data + offset, "data")) {
            // Sound data counts only once a valid format has been seen, so a file whose one "data"
            // chunk comes before "fmt " is rejected.
            haveData = haveFormat;
        }
        // RIFF pads odd chunks to an even length without counting the pad: a chunk of 5 bytes
        // whose body starts at 20 puts the next header at 26.
        offset = body + chunkSize + (chunkSize & 1);
    }
    return haveFormat && haveData;
}

// A variable-length quantity of at most four bytes.
bool readVarLen(const std::uint8_t* data, std::uint64_t end, std::uint64_t& pos,
                std::uint64_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (pos >= end) {
            return false;
        }
        std::uint8_t byte = data[pos++];
        // Seven bits per byte, highest first, with the top bit meaning that more follow: 0x81 0x48
        // gives (1 << 7) | 0x48 = 200.
        value = (value << 7) | (byte & 0x7F);
        if ((byte & 0x80) == 0) {
            return true;
        }
    }
    // The fourth byte still asked for another one. The limit keeps values at or below 0x0FFFFFFF.
    return false;
}

// Totals of one track: the sum of its delta times and the number of notes started. summarizeTrack
// adds to what is there, so pass a fresh one for each track.
struct TrackSummary {
    std::uint64_t ticks = 0;
    std::uint32_t notes = 0;
};

constexpr std::uint8_t metaEvent = 0xFF;
constexpr std::uint8_t metaEndOfTrack = 0x2F;
constexpr std::uint8_t metaTempo = 0x51;
constexpr std::uint8_t metaSmpteOffset = 0x54;
constexpr std::uint8_t metaTimeSignature = 0x58;
constexpr std::uint8_t metaKeySignature = 0x59;
constexpr std::uint8_t sysexEvent = 0xF0;
// The top bit of the header's division field; when it is clear, the field holds ticks per quarter
// note.
constexpr std::uint16_t smpteTiming = 0x8000;

// The meta events of fixed length: FluidSynth refuses a file with any other length for them.
bool metaLengthFits(std::uint8_t type, std::uint64_t length) {
    switch (type) {
        case metaEndOfTrack:
            return length == 0;
        case metaTempo:
            return length == 3;
        case metaSmpteOffset:
            return length == 5;
        case metaTimeSignature:
            return length == 4;
        case metaKeySignature:
            return length == 2;
        default:
            return true;
    }
}

// Walks every event of one track chunk; false when an event runs past the chunk or is not a
// file event.
bool summarizeTrack(const std::uint8_t* data, std::uint64_t pos, std::uint64_t end,
                    TrackSummary& summary) {
    std::uint8_t running = 0;
    while (pos < end) {
        std::uint64_t delta = 0;
        // A delta time must be followed by an event, so a track that ends straight after one is
        // refused before its status byte is read.
        if (!readVarLen(data, end, pos, delta) || pos >= end) {
            return false;
        }
        summary.ticks += delta;
        std::uint8_t status = data[pos];
        if (status == metaEvent) {
            if (pos + 2 > end) {
                return false;
            }
            std::uint8_t type = data[pos + 1];
            pos += 2;
            std::uint64_t length = 0;
            if (!readVarLen(data, end, pos, length) || pos + length > end) {
                return false;
            }
            if (!metaLengthFits(type, length)) {
                return false;
            }
            pos += length;
            // The walk stops here, so bytes left in the chunk after the end-of-track event are not
            // examined. The delta before that event has already been added to ticks.
            if (type == metaEndOfTrack) {
                return true;
            }
            continue;
        }
        if (status == sysexEvent) {
            ++pos;
            std::uint64_t length = 0;
            if (!readVarLen(data, end, pos, length) || pos + length > end) {
                return false;
            }
            pos += length;
            // FluidSynth keeps no running status over a system exclusive message.
            running = 0;
            continue;
        }
        if ((status & 0x80) != 0) {
            // Escaped (0xF7) and system common messages too are refused by FluidSynth.
            if (status >= 0xF0) {
                return false;
            }
            running = status;
            // Only an explicit status byte is stepped over. With running status the byte just read
            // is already the first data byte, so pos must stay on it.
            ++pos;
        } else if (running == 0) {
            // A data byte with no channel status to apply it to.
            return false;
        }
        std::uint8_t kind = running & 0xF0;
        // Program change and channel pressure carry one data byte, the other channel messages two.
        std::uint64_t dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        if (pos + dataBytes > end) {
            return false;
        }
        // A note-on with velocity 0 is a note-off. The track bytes 00 90 3C 40 60 3C 00 therefore
        // give one note and 96 ticks: the second event reuses status 0x90 with velocity 0.
        if (kind == 0x90 && data[pos + 1] != 0) {
            ++summary.notes;
        }
        pos += dataBytes;
    }
    return true;
}

// Calls `track` for every chunk after the header; false when a chunk runs past the bytes.
template <typename TrackFunction>
bool forEachChunk(const std::uint8_t* data, std::uint64_t size, TrackFunction track) {
    // Starts after the header's declared length rather than at a fixed 14, so a longer header is
    // skipped whole. The caller must have at least eight bytes.
    std::uint64_t offset = 8 + static_cast<std::uint64_t>(readBe32(data + 4));
    while (offset + 8 <= size) {
        std::uint64_t chunkSize = readBe32(data + offset + 4);
        if (offset + 8 + chunkSize > size) {
            return false;
        }
        // Chunks with other tags are stepped over. A false from `track` ends the walk and becomes
        // the result.
        if (tagIs(data + offset, "MTrk") && !track(offset + 8, offset + 8 + chunkSize)) {
            return false;
        }
        // Unlike RIFF, MIDI chunks have no pad byte after an odd length.
        offset += 8 + chunkSize;
    }
    return true;
}

bool validMidi(const std::uint8_t* data, std::uint64_t size) {
    // The smallest header is 14 bytes: tag, length and three 16-bit fields. The size is tested
    // first so that the length field is there to read.
    if (size < 14 || readBe32(data + 4) < 6) {
        return false;
    }
    std::uint64_t headerSize = readBe32(data + 4);
    if (8 + headerSize > size) {
        return false;
    }
    std::uint16_t format = readBe16(data + 8);
    std::uint16_t tracks = readBe16(data + 10);
    std::uint16_t division = readBe16(data + 12);
    // The synthesiser plays no SMPTE timing, and a file it refuses would keep its looping
    // player retrying for ever on the audio thread.
    if (format > 2 || tracks == 0 || division == 0 || (division & smpteTiming) != 0) {
        return false;
    }
    // It also reads as many track chunks as the header counts, so each must be present.
    int tracksFound = 0;
    bool whole = forEachChunk(data, size, [&](std::uint64_t begin, std::uint64_t end) {
        TrackSummary summary;
        ++tracksFound;
        return summarizeTrack(data, begin, end, summary);
    });
    // More tracks than the header counts are accepted, but the extra ones must also pass
    // summarizeTrack, since a bad one makes `whole` false.
    return whole && tracksFound >= tracks;
}

}  // namespace

// An empty file succeeds with no bytes, and classify then reports it as Unknown. On failure
// `bytes` is left empty, never partly filled.
bool readSoundFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(file, &size) != FALSE && size.QuadPart >= 0 &&
              static_cast<std::uint64_t>(size.QuadPart) <= maxSoundFileBytes;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        std::size_t filled = 0;
        while (ok && filled < bytes.size()) {
            DWORD got = 0;
            // The narrowing loses nothing, because the size was held to maxSoundFileBytes above.
            DWORD want = static_cast<DWORD>(bytes.size() - filled);
            // ReadFile may deliver less than was asked, hence the loop. Success with zero bytes
            // means the file ended before its reported size; treating that as failure also keeps
            // the loop from spinning.
            ok = ReadFile(file, bytes.data() + filled, want, &got, nullptr) != FALSE && got > 0;
            filled += got;
        }
    }
    CloseHandle(file);
    if (!ok) {
        bytes.clear();
    }
    return ok;
}

// The tag picks the validator, and a file that fails it ends as Unknown. Four bytes are enough for
// the tag tests; the validators check for their own longer headers.
SoundFileKind classify(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < 4) {
        return SoundFileKind::Unknown;
    }
    if (tagIs(data, "RIFF") && validWave(data, size)) {
        return SoundFileKind::Wave;
    }
    if (tagIs(data, "MThd") && validMidi(data, size)) {
        return SoundFileKind::Midi;
    }
    return SoundFileKind::Unknown;
}

bool midiIsAudible(const std::uint8_t* data, std::size_t size) {
    // This check must come first: it proves that the header and tracks can be walked, which is why
    // the results of forEachChunk and summarizeTrack are ignored below.
    if (classify(data, size) != SoundFileKind::Midi) {
        return false;
    }
    std::uint64_t notes = 0;
    std::uint64_t longest = 0;
    forEachChunk(data, size, [&](std::uint64_t begin, std::uint64_t end) {
        TrackSummary summary;
        summarizeTrack(data, begin, end, summary);
        notes += summary.notes;
        // Notes are added up over the tracks, but the length is that of the longest one. A tempo
        // track without notes can thus supply the length.
        longest = summary.ticks > longest ? summary.ticks : longest;
        return true;
    });
    return notes > 0 && longest > 0;
}

std::string utf16ToUtf8(const char16_t* text) {
    std::string out;
    if (text == nullptr) {
        return out;
    }
    for (std::size_t i = 0; text[i] != 0; ++i) {
        std::uint32_t code = text[i];
        // Looking one unit ahead stays within the string: text[i] is not zero, so text[i + 1] is
        // at worst the terminator, which fails the range test.
        if (code >= 0xD800 && code <= 0xDBFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Each half of the pair supplies ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600, written below as F0 9F 98 80.
            code = 0x10000 + ((code - 0xD800) << 10) +
                   (static_cast<std::uint32_t>(text[i + 1]) - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

}  // namespace dmusic_files
