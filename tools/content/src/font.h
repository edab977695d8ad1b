// A small 5 by 7 pixel bitmap font (capital letters, digits, a few signs) for menu words.
#pragma once

#include <string>

#include "canvas.h"

namespace content {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;

// Width in pixels of `text` at `scale`, one scaled pixel of space between letters.
int textWidth(const std::string& text, int scale);
// Draws `text` with its top-left corner at (x, y); lower-case letters print as capitals and
// characters the font lacks as blanks.
void drawText(Canvas& canvas, const std::string& text, int x, int y, int scale, Colour colour);
// The same, centred on the canvas, with a dark outline.
void drawCentredLabel(Canvas& canvas, const std::string& text, int scale, Colour colour);

}  // namespace content
