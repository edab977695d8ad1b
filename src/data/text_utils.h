// Shift-JIS aware byte tests and searches, the line reader for text tables, and small string
// scanners. Texts are code page 932 byte strings whose second bytes may equal ',' or '\'.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

bool isSjisLeadByte(std::uint8_t byte);
bool isSjisTrailByte(std::uint8_t byte);

// Index of the first single byte equal to `byte` in the zero-terminated text, never comparing
// the second byte of a double-byte character; the text's length for 0, -1 when absent.
int sjisIndexOf(const char* text, char byte);
// The same walk, giving the index of the last match.
int sjisLastIndexOf(const char* text, char byte);

// Bytes a to z become A to Z, also where they are second bytes of double-byte characters, so
// that texture-set names made by the converter and looked up by the game agree.
std::string upperCaseAscii(std::string_view text);

// The lines of a text file without their line breaks; empty lines vanish (but a leading break
// gives an empty line 0). Lines are undecoded Shift-JIS byte strings.
class TextLines {
  public:
    TextLines();
    ~TextLines();

    // Appends the lines of the file; false, appending nothing, when it cannot be read or is empty.
    bool load(const char* path);
    // Splits `data` by the same rules as `load`.
    void appendLines(const std::uint8_t* data, std::size_t size);
    // Line `index` as a zero-terminated text, nullptr past the last line.
    const char* line(std::size_t index) const;
    std::size_t count() const { return lines_.size(); }
    // Writes every line followed by a line feed; false when the file cannot be created.
    bool save(const char* path) const;
    // The text after `fieldIndex` + 1 commas of the line, up to the next comma or the line's end.
    bool field(std::size_t lineIndex, std::size_t fieldIndex, std::string& out) const;

  private:
    std::vector<std::string> lines_;
};

// The smallest power of two not below n; 1 for n below 1, and the largest int power (2^30)
// for n above it.
int roundUpPowerOfTwo(int n);

// Past spaces, tabs, CR and LF; nullptr when the terminator comes next.
const char* skipWhitespace(const char* text);
// Past spaces and tabs only; nullptr when the terminator comes next.
const char* skipBlanks(const char* text);
// To the first CR or LF, then past the run of line breaks; nullptr when no break comes.
const char* skipToNextLine(const char* text);
