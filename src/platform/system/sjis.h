// Conversion between the game's Shift-JIS texts (code page 932) and UTF-8, at the edges where a
// text meets SDL, the terminal or a source literal.
#pragma once

#include <string>
#include <string_view>

// Shift-JIS bytes from UTF-8 text; characters without a Shift-JIS form become '?'.
std::string utf8ToSjis(std::string_view utf8);

// The same, for names that must arrive unchanged: false when a character has no Shift-JIS form
// (or the UTF-8 is broken), `sjis` then holding the '?' form.
bool utf8ToSjisExactly(std::string_view utf8, std::string& sjis);

// UTF-8 text from Shift-JIS bytes; bytes that do not decode become U+FFFD.
std::string sjisToUtf8(std::string_view sjis);
