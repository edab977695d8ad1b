// The music description and a format-0 Standard MIDI file writer. Notes are "C5:2" (name,
// optional # or b, octave, length in eighth notes) or "r:2" for a rest; drums are one character
// an eighth note: k kick, s snare, h closed hat, o open hat, . nothing.
#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

#include "audio.h"
#include "source_text.h"

namespace content {

namespace {

// Reads music descriptions into pieces and turns a piece into the bytes of a one-track MIDI file.
// parseMusic only sorts lines into voices and drums; the notes themselves are checked later, in
// buildMidi. That function collects events at absolute ticks, voice by voice and then the drums,
// sorts them into one time line, and writes them with the delays between neighbours. Failures are
// reported through error, with false from the parser and an empty vector from the builder.
constexpr int kTicksPerEighth = 240;  // division 480 per quarter note

// A MIDI message at an absolute time, counted from the start of the piece. Program changes share
// order 0 with note-offs, so an instrument is set before a first note at tick 0.
struct Event {
    int tick;
    int order;  // note-offs before note-ons at the same tick
    std::vector<std::uint8_t> bytes;
};

// Writes seven bits per byte, high group first, with the top bit set on all but the last byte.
// Groups come off low end first, hence the stack: 240 is stored as 0x70, 0x81 and goes out as 81
// 70. Five slots are enough for 32 bits.
void putVarLen(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t stack[5];
    int n = 0;
    stack[n++] = value & 0x7F;
    while (value >>= 7)
        stack[n++] = static_cast<std::uint8_t>((value & 0x7F) | 0x80);
    while (n)
        out.push_back(stack[--n]);
}

// Succeeds for notes within 0 to 127. The letter may be in either case, but a flat must be a small
// b.
bool noteNumber(const std::string& name, int& note) {
    static const std::map<char, int> steps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                              {'G', 7}, {'A', 9}, {'B', 11}};
    if (name.empty())
        return false;
    auto step = steps.find(static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
    if (step == steps.end())
        return false;
    std::size_t i = 1;
    int value = step->second;
    if (i < name.size() && name[i] == '#')
        ++value, ++i;
    else if (i < name.size() && name[i] == 'b')
        --value, ++i;
    // A digit has to follow, so a missing or negative octave is refused.
    if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i])))
        return false;
    // Octaves count so that C5 is 0 + 12 * 6 = 72; Bb4 is 10 + 12 * 5 = 70.
    note = value + 12 * (std::atoi(name.c_str() + i) + 1);
    return note >= 0 && note <= 127;
}

}  // namespace

bool parseMusic(const std::string& path, std::vector<MusicPiece>& pieces, std::string& error) {
    std::vector<std::string> lines;
    if (!readSourceLines(path, lines, error))
        return false;
    for (const std::string& text : lines) {
        // Comments begin with ';' since '#' marks a sharp in note names.
        std::istringstream line(stripComment(text, ';'));
        std::string word;
        if (!(line >> word))
            continue;
        if (word == "piece") {
            MusicPiece piece;
            // The tempo must be above zero because buildMidi divides by it.
            if (!(line >> piece.file >> piece.tempo) || piece.tempo <= 0) {
                error = path + ": piece needs a file name and a tempo";
                return false;
            }
            pieces.push_back(piece);
            continue;
        }
        if (pieces.empty()) {
            error = path + ": " + word + " before the first piece";
            return false;
        }
        std::string rest;
        std::getline(line, rest);
        // Each voice line becomes a voice of its own, while drum lines are joined, so a long drum
        // part can run over several lines. Both belong to the latest piece.
        if (word == "voice")
            pieces.back().voices.push_back(rest);
        else if (word == "drums")
            pieces.back().drums += rest;
        else {
            error = path + ": unknown line " + word;
            return false;
        }
    }
    return true;
}

std::vector<std::uint8_t> buildMidi(const MusicPiece& piece, std::string& error) {
    std::vector<Event> events;
    for (const std::string& voice : piece.voices) {
        std::istringstream in(voice);
        int channel = 0, program = 0, velocity = 0;
        std::string colon;
        // The colon is read as a word by itself, so a space must follow it, as in "0 80 100 :
        // C5:2".
        if (!(in >> channel >> program >> velocity >> colon) || colon != ":" || channel < 0 ||
            channel > 15 || program < 0 || program > 127 || velocity < 1 || velocity > 127) {
            error = piece.file + ": voice needs channel program velocity :";
            return {};
        }
        events.push_back(
            {0,
             0,
             {static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(program)}});
        // Each voice starts again at tick 0, which makes voices sound together and not one after
        // another.
        int tick = 0;
        for (std::string token; in >> token;) {
            std::size_t sep = token.find(':');
            // A token without a colon lasts one eighth. Text that atoi cannot read gives 0 and is
            // refused below, so a note has a length of at least one eighth.
            int length = sep == std::string::npos ? 1 : std::atoi(token.c_str() + sep + 1);
            std::string name = token.substr(0, sep);
            if (length <= 0) {
                error = piece.file + ": bad length in " + token;
                return {};
            }
            int duration = length * kTicksPerEighth;
            int note = 0;
            if (name != "r") {
                if (!noteNumber(name, note)) {
                    error = piece.file + ": bad note " + token;
                    return {};
                }
                auto n = static_cast<std::uint8_t>(note);
                events.push_back({tick,
                                  1,
                                  {static_cast<std::uint8_t>(0x90 | channel), n,
                                   static_cast<std::uint8_t>(velocity)}});
                // The note ends 10 ticks before its time is up, so that the same pitch played
                // twice in a row is heard as two notes. The shortest note still sounds for 230
                // ticks.
                events.push_back(
                    {tick + duration - 10, 0, {static_cast<std::uint8_t>(0x80 | channel), n, 0}});
            }
            tick += duration;
        }
    }
    int tick = 0;
    for (char c : piece.drums) {
        int note = c == 'k' ? 36 : c == 's' ? 38 : c == 'h' ? 42 : c == 'o' ? 46 : -1;
        // Spaces take no time and can be used to group beats. Other characters without a drum,
        // such as '.', pass an eighth in silence.
        if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        if (note >= 0) {
            auto n = static_cast<std::uint8_t>(note);
            // 0x99 and 0x89 address the tenth channel, which General MIDI keeps for percussion.
            // The note-off at 60 ticks falls well before the next step at 240.
            events.push_back({tick, 1, {0x99, n, 100}});
            events.push_back({tick + 60, 0, {0x89, n, 0}});
        }
        tick += kTicksPerEighth;
    }
    // Voices were added one after another, so times jump back and forth until sorted; the delays
    // below need ticks that never fall. A stable sort keeps events of equal tick and order as they
    // were added.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    // Starts from the length of the drum part, so silent steps at its end count. A rest at the end
    // of a voice leaves no event and does not lengthen the piece.
    int end = tick;
    for (const Event& e : events)
        end = std::max(end, e.tick);

    std::vector<std::uint8_t> track;
    std::uint32_t microsPerBeat = 60000000u / static_cast<std::uint32_t>(piece.tempo);
    // The tempo comes first, with a delay of 0, as three bytes of microseconds per quarter note: a
    // tempo of 120 gives 500000, or 07 A1 20.
    track.insert(
        track.end(),
        {0x00, 0xFF, 0x51, 0x03, static_cast<std::uint8_t>(microsPerBeat >> 16),
         static_cast<std::uint8_t>(microsPerBeat >> 8), static_cast<std::uint8_t>(microsPerBeat)});
    int last = 0;
    for (const Event& e : events) {
        putVarLen(track, static_cast<std::uint32_t>(e.tick - last));
        track.insert(track.end(), e.bytes.begin(), e.bytes.end());
        last = e.tick;
    }
    putVarLen(track, static_cast<std::uint32_t>(std::max(0, end - last)));
    track.insert(track.end(), {0xFF, 0x2F, 0x00});

    // Header of length 6: format 0, one track, and 0x01E0 = 480 ticks per quarter note, which must
    // stay twice kTicksPerEighth.
    std::vector<std::uint8_t> out = {'M', 'T', 'h', 'd',  0,    0,   0,   6,   0,
                                     0,   0,   1,   0x01, 0xE0, 'M', 'T', 'r', 'k'};
    auto size = static_cast<std::uint32_t>(track.size());
    // The track length goes out as four bytes, highest first. It covers the end marker too, so the
    // track has to be complete before this point.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(size >> shift));
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

}  // namespace content
