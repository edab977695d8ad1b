// Shift-JIS byte rules, searches that step over double-byte characters, and small scanners.
#include "data/text_utils.h"

#include <climits>

// The gap between the two ranges holds the half-width katakana, A1 to DF, which are characters of
// a single byte.
bool isSjisLeadByte(std::uint8_t byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xF5);
}

// The range takes in the backslash (5C) and the ASCII letters, so a byte can be judged only by
// walking from the start of the text.
bool isSjisTrailByte(std::uint8_t byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

namespace {

// Calls visit(index) for every single byte of the text that equals `byte`, stepping over
// double-byte characters, until visit returns true; the terminator counts as a character.
template <typename Visit>
void forEachSjisMatch(const char* text, char byte, Visit visit) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text);
    const auto wanted = static_cast<std::uint8_t>(byte);
    for (int i = 0;; ++i) {
        const std::uint8_t current = bytes[i];
        // Looking one byte ahead stays inside the text, because a lead byte is not the terminator.
        // A zero is no trail byte either, so a lead byte at the very end is treated as a single
        // byte and the walk cannot step over the terminator.
        if (isSjisLeadByte(current) && isSjisTrailByte(bytes[i + 1])) {
            ++i;
            continue;
        }
        // Tested before the end check so that a search for 0 can match the terminator and yield
        // the text's length.
        if (current == wanted && visit(i)) {
            return;
        }
        if (current == 0) {
            return;
        }
    }
}

}  // namespace

int sjisIndexOf(const char* text, char byte) {
    int found = -1;
    forEachSjisMatch(text, byte, [&found](int index) {
        found = index;
        return true;
    });
    return found;
}

int sjisLastIndexOf(const char* text, char byte) {
    int found = -1;
    forEachSjisMatch(text, byte, [&found](int index) {
        found = index;
        // Returning false keeps the walk going, so each later match replaces the earlier one.
        return false;
    });
    return found;
}

std::string upperCaseAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 0x20);
        }
    }
    return upper;
}

int roundUpPowerOfTwo(int n) {
    int power = 1;
    // The second condition stops before the doubling could overflow: 2^30 is above INT_MAX / 2.
    // For n = 5 the steps are 1, 2, 4, 8; for n = 8 the loop also ends at 8.
    while (power < n && power <= INT_MAX / 2) {
        power *= 2;
    }
    return power;
}

const char* skipWhitespace(const char* text) {
    while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n') {
        ++text;
    }
    return *text == '\0' ? nullptr : text;
}

const char* skipBlanks(const char* text) {
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    return *text == '\0' ? nullptr : text;
}

// Unlike the two skippers above, this may return a pointer to the terminator: "a\n" gives the
// empty text after the break, not nullptr. A caller that loops over lines has to test for that.
const char* skipToNextLine(const char* text) {
    while (*text != '\r' && *text != '\n') {
        if (*text == '\0') {
            return nullptr;
        }
        ++text;
    }
    while (*text == '\r' || *text == '\n') {
        ++text;
    }
    return text;
}
