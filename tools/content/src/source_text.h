// Reading the plain-text source descriptions: the whole file as lines, and comments cut off.
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace content {

// False, with "cannot read <path>" in `error`, when the file cannot be opened.
inline bool readSourceLines(const std::string& path, std::vector<std::string>& lines,
                            std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    for (std::string text; std::getline(in, text);) {
        lines.push_back(text);
    }
    return true;
}

// The text before the first `marker`.
inline std::string stripComment(std::string text, char marker = '#') {
    std::size_t hash = text.find(marker);
    if (hash != std::string::npos)
        text.erase(hash);
    return text;
}

}  // namespace content
