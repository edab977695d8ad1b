// Reading and writing the replay text files.
#include "replay_file.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "input/direct_input.h"

namespace replay {

namespace {

// Turns a Recording into text and back. format writes the stage and end lines, then packs equal
// neighbouring masks into runs wrapped at kLineWidth; parse reads line by line, handing the end
// line to parseEnd and each run to parseRun. Both directions share the kLetters table, so a
// button's letter cannot differ between them. The rules on ranges and frame counts are enforced in
// parse, which readFile feeds with the whole text; format writes what it is given unchecked.
constexpr std::size_t kLineWidth = 96;
// Far more than any stage takes (an hour of play); a bigger count is a damaged file.
constexpr std::int64_t kMostFrames = 60 * 60 * 60;

struct ButtonLetter {
    char letter;
    Button button;
};
// The order here is the order of the letters in a written run, so Right with Attack gives "RA";
// maskOf takes the letters in any order.
constexpr ButtonLetter kLetters[] = {
    {'U', Button::Up},     {'D', Button::Down}, {'L', Button::Left}, {'R', Button::Right},
    {'A', Button::Attack}, {'J', Button::Jump}, {'G', Button::Guard}};

std::string lettersOf(std::uint8_t mask) {
    std::string letters;
    for (const ButtonLetter& entry : kLetters) {
        if ((mask & buttonMask(entry.button)) != 0) {
            letters += entry.letter;
        }
    }
    // A frame without buttons still needs a mark, because parseRun refuses a bare count.
    return letters.empty() ? "-" : letters;
}

// "-" counts only when it stands alone; in a longer text it is not in the table and is refused. On
// false, *mask may already hold the letters before the bad one.
bool maskOf(const std::string& letters, std::uint8_t* mask) {
    *mask = 0;
    if (letters == "-") {
        return true;
    }
    if (letters.empty()) {
        return false;
    }
    for (const char c : letters) {
        const auto* entry = std::find_if(std::begin(kLetters), std::end(kLetters),
                                         [c](const ButtonLetter& e) { return e.letter == c; });
        if (entry == std::end(kLetters)) {
            return false;
        }
        *mask |= static_cast<std::uint8_t>(buttonMask(entry->button));
    }
    return true;
}

// "12RA": a count of frames, then the buttons.
bool parseRun(const std::string& token, std::vector<std::uint8_t>* buttons, std::string* error) {
    // For "12RA" this is 2, the index of the first letter; 0 means there is no count and npos that
    // there are no buttons. At most seven digits pass, so std::stoll below cannot overflow and
    // throw.
    const std::size_t digits = token.find_first_not_of("0123456789");
    std::uint8_t mask = 0;
    if (digits == 0 || digits == std::string::npos || digits > 7 ||
        !maskOf(token.substr(digits), &mask)) {
        *error = "bad button run \"" + token + "\"";
        return false;
    }
    const std::int64_t count = std::stoll(token.substr(0, digits));
    // The limit holds for all runs together and is tested before the insert, so a damaged count
    // cannot blow up the vector: 9999999 has few enough digits but is above 216000.
    if (count == 0 || static_cast<std::int64_t>(buttons->size()) + count > kMostFrames) {
        *error = "bad frame count in \"" + token + "\"";
        return false;
    }
    buttons->insert(buttons->end(), static_cast<std::size_t>(count), mask);
    return true;
}

bool parseEnd(std::istringstream& fields, EndState* end) {
    std::string frames, score, hero, hp, hash, hashText;
    // Once one extraction fails the later ones fail too, so a single test after the chain covers
    // every field.
    fields >> frames >> end->frames >> score >> end->score >> hero >> end->heroX >> end->heroY >>
        hp >> end->hitPoints >> hash >> hashText;
    if (!fields || frames != "frames" || score != "score" || hero != "hero" || hp != "hp" ||
        hash != "hash" || hashText.size() != 16 ||
        hashText.find_first_not_of("0123456789abcdef") != std::string::npos) {
        return false;
    }
    std::string rest;
    // Cannot throw: the text was just checked to be exactly 16 lowercase hex digits, which fill 64
    // bits.
    end->frameHash = std::stoull(hashText, nullptr, 16);
    return !(fields >> rest);
}

}  // namespace

// The recorder compares a run with its playback through this, so a field added to EndState has to
// be added here to count.
bool EndState::operator==(const EndState& other) const {
    return frames == other.frames && score == other.score && heroX == other.heroX &&
           heroY == other.heroY && hitPoints == other.hitPoints && frameHash == other.frameHash;
}

std::string describe(const EndState& end) {
    // Five numbers of at most 11 characters, 16 hash digits and the fixed words make 125
    // characters at most.
    char text[160];
    std::snprintf(text, sizeof text,
                  "%d frames, score %d, hero at (%d, %d) with %d hit points, frame %016" PRIx64,
                  end.frames, end.score, end.heroX, end.heroY, end.hitPoints, end.frameHash);
    return text;
}

std::uint64_t frameHash(const std::vector<std::uint32_t>& pixels) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint32_t pixel : pixels) {
        // Takes each pixel's lowest byte first by shifting, so the hash does not depend on the
        // machine's byte order.
        for (int shift = 0; shift < 32; shift += 8) {
            hash = (hash ^ ((pixel >> shift) & 0xFF)) * 1099511628211ull;
        }
    }
    return hash;
}

std::string format(const Recording& recording, const std::string& note) {
    std::ostringstream out;
    std::istringstream noteLines(note);
    for (std::string line; std::getline(noteLines, line);) {
        out << "# " << line << '\n';
    }
    const EndState& end = recording.end;
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016" PRIx64, end.frameHash);
    out << "stage " << recording.world << ' ' << recording.stage << '\n'
        << "end frames " << end.frames << " score " << end.score << " hero " << end.heroX << ' '
        << end.heroY << " hp " << end.hitPoints << " hash " << hash << '\n'
        << "buttons\n";
    std::string line;
    for (std::size_t i = 0; i < recording.buttons.size();) {
        std::size_t next = i;
        // Finds the end of the run starting at i: two frames of nothing and three of Right become
        // "2-" and "3R".
        while (next < recording.buttons.size() && recording.buttons[next] == recording.buttons[i]) {
            ++next;
        }
        const std::string run = std::to_string(next - i) + lettersOf(recording.buttons[i]);
        // The 1 is the space before the run. A run is moved whole to the next line, never split.
        if (!line.empty() && line.size() + 1 + run.size() > kLineWidth) {
            out << line << '\n';
            line.clear();
        }
        line += (line.empty() ? "" : " ") + run;
        i = next;
    }
    if (!line.empty()) {
        out << line << '\n';
    }
    return out.str();
}

// Resets *recording and fills it as the lines are read, so after a false it may hold part of the
// text.
bool parse(const std::string& text, Recording* recording, std::string* error) {
    *recording = Recording{};
    std::istringstream lines(text);
    bool sawStage = false, sawEnd = false, inButtons = false;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const std::string where = "line " + std::to_string(number) + ": ";
        // Skipped lines are still counted, so the number in an error matches the line in a text
        // editor.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        // After the "buttons" line everything is read as runs, so the stage and end lines have to
        // come before it.
        if (inButtons) {
            for (std::string token; fields >> token;) {
                if (!parseRun(token, &recording->buttons, error)) {
                    *error = where + *error;
                    return false;
                }
            }
            continue;
        }
        std::string key, rest;
        fields >> key;
        if (key == "stage") {
            fields >> recording->world >> recording->stage;
            // The stream is tested before looking for a trailing field, since that last read is
            // meant to fail and leaves the stream failed.
            sawStage = fields && !(fields >> rest) && recording->world >= 1 &&
                       recording->world <= 5 && recording->stage >= 1 && recording->stage <= 5;
            if (!sawStage) {
                *error = where + "expected \"stage WORLD STAGE\" (1 to 5 each)";
                return false;
            }
        } else if (key == "end") {
            sawEnd = parseEnd(fields, &recording->end);
            if (!sawEnd) {
                *error = where + "expected \"end frames N score N hero X Y hp N hash HEX16\"";
                return false;
            }
        } else if (key == "buttons" && !(fields >> rest)) {
            inButtons = true;
        } else {
            *error = where + "unknown line \"" + line + "\"";
            return false;
        }
    }
    if (!sawStage || !sawEnd || !inButtons) {
        *error = "a recording needs its stage, end and buttons lines";
        return false;
    }
    // Catches a lost or altered run that is well formed by itself. An empty buttons block passes
    // only with "frames 0", and a negative frame count never does.
    if (static_cast<std::int64_t>(recording->buttons.size()) != recording->end.frames) {
        *error = "the buttons cover " + std::to_string(recording->buttons.size()) +
                 " frames, the end state says " + std::to_string(recording->end.frames);
        return false;
    }
    return true;
}

bool readFile(const std::filesystem::path& path, Recording* recording, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot open " + path.string();
        return false;
    }
    // Stream buffer iterators keep the line breaks, which parse needs to tell the lines apart.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse(text, recording, error);
}

bool writeFile(const std::filesystem::path& path, const Recording& recording,
               const std::string& note) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << format(recording, note);
    // Flushing first makes an error in writing the buffered text show in the result; a failed open
    // also ends up false here.
    return static_cast<bool>(out.flush());
}

std::vector<std::filesystem::path> listRecordings(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".replay") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting keeps the list the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace replay
