// Overwritten pixels: rows of 64-bit words, tested and set a word at a time.
#include "platform/rasterizer/d3d_overwritten_pixels.h"

#include <algorithm>

#include "platform/rasterizer/d3d_rasterizer.h"

namespace soft3d {

// Must run before the other methods for each band: they index rows relative to top_, and the
// assign clears the bits left by the previous band.
void OverwrittenPixels::reset(int width, int top, int bottom) {
    wordsPerRow_ = (width + 63) / 64;
    top_ = top;
    bits_.assign(static_cast<std::size_t>(wordsPerRow_) * std::max(bottom - top, 0), 0);
}

// The area must not be empty; both callers return early for one.
OverwrittenPixels::Span OverwrittenPixels::spanOf(const ClipRect& area) {
    const int last = area.right - 1;
    const std::uint64_t all = ~std::uint64_t(0);
    // For left 70 and right 130, last is 129: words 1 to 2, bits 6 and up of the first, bits 0 and
    // 1 of the last.
    Span s{area.left >> 6, last >> 6, all << (area.left & 63), all >> (63 - (last & 63))};
    // Within one word both masks must hold: columns 3 to 5 give 0x38.
    if (s.firstWord == s.lastWord)
        s.firstBits = s.lastBits = s.firstBits & s.lastBits;
    return s;
}

bool OverwrittenPixels::coversAll(const ClipRect& area) const {
    if (area.left >= area.right || area.top >= area.bottom)
        return true;
    const Span s = spanOf(area);
    for (int y = area.top; y < area.bottom; ++y) {
        // Nothing checks y here, so the caller clips the area to the band first, as markHidden
        // does.
        const std::uint64_t* row = bits_.data() + static_cast<std::size_t>(y - top_) * wordsPerRow_;
        if ((row[s.firstWord] & s.firstBits) != s.firstBits ||
            (row[s.lastWord] & s.lastBits) != s.lastBits) {
            return false;
        }
        for (int w = s.firstWord + 1; w < s.lastWord; ++w) {
            if (row[w] != ~std::uint64_t(0))
                return false;
        }
    }
    return true;
}

void OverwrittenPixels::add(const ClipRect& area) {
    if (area.left >= area.right || area.top >= area.bottom)
        return;
    const Span s = spanOf(area);
    for (int y = area.top; y < area.bottom; ++y) {
        std::uint64_t* row = bits_.data() + static_cast<std::size_t>(y - top_) * wordsPerRow_;
        // The end words are ORed to keep neighbouring pixels added earlier; the words between are
        // covered whole and simply set.
        row[s.firstWord] |= s.firstBits;
        row[s.lastWord] |= s.lastBits;
        for (int w = s.firstWord + 1; w < s.lastWord; ++w)
            row[w] = ~std::uint64_t(0);
    }
}

}  // namespace soft3d
