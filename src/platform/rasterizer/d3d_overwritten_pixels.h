// The pixels of a band of rows that later calls overwrite whatever is under them, one bit a
// pixel: a call whose pixels all lie among them cannot be seen and need not be drawn.
// Platform-internal.
#pragma once

#include <cstdint>
#include <vector>

namespace soft3d {

struct ClipRect;

class OverwrittenPixels {
  public:
    // Rows top .. bottom - 1 of a buffer `width` pixels wide, none overwritten.
    void reset(int width, int top, int bottom);
    // Whether every pixel of the area (within the band) is overwritten; an empty area is.
    bool coversAll(const ClipRect& area) const;
    void add(const ClipRect& area);

  private:
    // The words of the area's rows and the bits of its first and last word.
    struct Span {
        int firstWord, lastWord;
        std::uint64_t firstBits, lastBits;
    };
    static Span spanOf(const ClipRect& area);

    int wordsPerRow_ = 0;
    int top_ = 0;
    std::vector<std::uint64_t> bits_;
};

}  // namespace soft3d
