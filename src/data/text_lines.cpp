// TextLines: a text file split into its non-empty lines, as the text tables are read.
#include <cstring>

#include "data/file_utils.h"
#include "data/text_utils.h"

TextLines::TextLines() = default;

TextLines::~TextLines() = default;

bool TextLines::load(const char* path) {
    std::size_t size = 0;
    const std::unique_ptr<std::uint8_t[]> data = readWholeFile(path, size);
    if (!data) {
        return false;
    }
    appendLines(data.get(), size);
    return true;
}

// Each turn stores the text up to a break, then skips the whole run of breaks, so CR LF and blank
// lines count as one separator. "a\r\n\r\nb\n" gives "a" and "b"; "\r\na" gives "" and "a". A size
// of 0 would add one empty line, but load returns before that for an empty file.
void TextLines::appendLines(const std::uint8_t* data, std::size_t size) {
    const auto isBreak = [](std::uint8_t byte) { return byte == '\r' || byte == '\n'; };
    std::size_t start = 0;
    std::size_t position = 0;
    for (;;) {
        while (position < size && !isBreak(data[position])) {
            ++position;
        }
        lines_.emplace_back(reinterpret_cast<const char*>(data) + start, position - start);
        if (position == size) {
            return;
        }
        while (position < size && isBreak(data[position])) {
            ++position;
        }
        // Breaks at the very end start no new line, so a final line feed adds no empty entry.
        if (position == size) {
            return;
        }
        start = position;
    }
}

const char* TextLines::line(std::size_t index) const {
    // The pointer belongs to the stored string; appending more lines may move the strings and end
    // its validity.
    return index < lines_.size() ? lines_[index].c_str() : nullptr;
}

bool TextLines::save(const char* path) const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += '\n';
    }
    return writeWholeFile(path, text.size(), text.data());
}

bool TextLines::field(std::size_t lineIndex, std::size_t fieldIndex, std::string& out) const {
    const char* text = line(lineIndex);
    if (text == nullptr) {
        return false;
    }
    // Passes one comma more than `fieldIndex`, so the text before the first comma is not reachable
    // as a field. In "tex,7,0" field 0 is "7" and field 1 is "0"; field 2 finds no third comma and
    // gives false, leaving `out` unchanged.
    for (std::size_t comma = 0; comma <= fieldIndex; ++comma) {
        const int index = sjisIndexOf(text, ',');
        if (index < 0) {
            return false;
        }
        text += index + 1;
    }
    const int end = sjisIndexOf(text, ',');
    // With no further comma the field runs to the end of the line. It may be empty: "tex," has an
    // empty field 0 and still gives true.
    out.assign(text, end < 0 ? std::strlen(text) : static_cast<std::size_t>(end));
    return true;
}
