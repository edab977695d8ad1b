// The AVX2 span loops: the wide steps on eight pixels a register, for processors with AVX2.
#include <immintrin.h>

// Defined ahead of the wide steps header, which is compiled with it. The attribute enables AVX2
// for the marked functions alone, so the rest of the program can still be built for older
// processors; the marked ones must run only after the processor check.
#define WIDE_TARGET __attribute__((target("avx2")))

#include "platform/rasterizer/d3d_shading_wide_steps.h"

namespace soft3d {
namespace {

// The register operations that the wide templates take as a parameter, here for 256-bit registers.
// Avx512Ops offers the same names, so an operation added or changed for the shared steps has to be
// kept alike in both.
struct Avx2Ops {
    using Pixels = __m256i;
    using Lanes = __m256i;  // the lanes of a part group, all bits set in each
    static constexpr int kPixels = 8;

    WIDE_TARGET static Pixels zero() { return _mm256_setzero_si256(); }
    WIDE_TARGET static Pixels lanes16(int value) {
        return _mm256_set1_epi16(static_cast<short>(value));
    }
    WIDE_TARGET static Pixels lanes32(std::uint32_t value) {
        return _mm256_set1_epi32(static_cast<int>(value));
    }
    WIDE_TARGET static Pixels bitAnd(Pixels a, Pixels b) { return _mm256_and_si256(a, b); }
    WIDE_TARGET static Pixels bitOr(Pixels a, Pixels b) { return _mm256_or_si256(a, b); }
    WIDE_TARGET static Pixels bitOr3(Pixels a, Pixels b, Pixels c) {
        return _mm256_or_si256(_mm256_or_si256(a, b), c);
    }
    // Both shifts work inside each 16-bit lane: 0x1234 becomes 0x0012 to the right and 0x3400 to
    // the left, with nothing crossing into the neighbour.
    WIDE_TARGET static Pixels shiftRight16(Pixels a) { return _mm256_srli_epi16(a, 8); }
    WIDE_TARGET static Pixels shiftLeft16(Pixels a) { return _mm256_slli_epi16(a, 8); }
    WIDE_TARGET static Pixels add16(Pixels a, Pixels b) { return _mm256_add_epi16(a, b); }
    WIDE_TARGET static Pixels subtract16(Pixels a, Pixels b) { return _mm256_sub_epi16(a, b); }
    WIDE_TARGET static Pixels multiplyLow16(Pixels a, Pixels b) { return _mm256_mullo_epi16(a, b); }
    WIDE_TARGET static Pixels multiplyHigh16(Pixels a, Pixels b) {
        return _mm256_mulhi_epu16(a, b);
    }
    // Adds byte by byte and stops at 255, so 200 + 100 gives 255 and no carry reaches the next
    // channel.
    WIDE_TARGET static Pixels addSaturated8(Pixels a, Pixels b) { return _mm256_adds_epu8(a, b); }

    // Each pixel's alpha in both of its 16-bit lanes, by one byte shuffle.
    WIDE_TARGET static Pixels spreadAlpha(Pixels pixels) {
        // An index of -1 writes a zero byte, so the pixel 0x80402010 becomes 0x00800080. The
        // shuffle works within each 128-bit half, which is why the same indices appear twice
        // instead of going on to 16 and above.
        const __m256i alphaBytes =
            _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1, 3, -1, 3,
                             -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
        return _mm256_shuffle_epi8(pixels, alphaBytes);
    }
    // One test gives both: every alpha 0, every alpha 255.
    WIDE_TARGET static bool allClear(Pixels pixels) {
        // testz is true when no alpha bit is set in `pixels`, and testc below is true when none is
        // missing; the mask keeps the colour bits out of both tests.
        return _mm256_testz_si256(pixels, lanes32(kOpaque));
    }
    WIDE_TARGET static bool allOpaque(Pixels pixels) {
        return _mm256_testc_si256(pixels, lanes32(kOpaque));
    }

    WIDE_TARGET static Pixels load(const std::uint32_t* p) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    WIDE_TARGET static void store(std::uint32_t* p, Pixels v) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
    }
    WIDE_TARGET static Pixels backwards() { return _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0); }
    // last[0], last[-1], ... last[-7].
    WIDE_TARGET static Pixels loadReversed(const std::uint32_t* last) {
        // `last` is the highest address, so the load starts seven pixels below it and all eight
        // must be readable. The permutation crosses the 128-bit halves, which a byte shuffle could
        // not do.
        return _mm256_permutevar8x32_epi32(load(last - 7), backwards());
    }

    // Masked loads and stores touch nothing past the span.
    WIDE_TARGET static Lanes firstLanes(int count) {
        // A count of 3 sets lanes 0, 1 and 2; a count of 0 sets none, and 8 or more sets all of
        // them.
        return _mm256_cmpgt_epi32(_mm256_set1_epi32(count),
                                  _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    }
    WIDE_TARGET static Pixels loadPart(const std::uint32_t* p, Lanes lanes) {
        return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), lanes);
    }
    WIDE_TARGET static void storePart(std::uint32_t* p, Lanes lanes, Pixels v) {
        _mm256_maskstore_epi32(reinterpret_cast<int*>(p), lanes, v);
    }
    // last[0], last[-1], ... last[1 - count], zeros after them.
    WIDE_TARGET static Pixels loadReversedPart(const std::uint32_t* last, int count) {
        // The pixels wanted sit at the top of the register before the reversal. For a count of 3
        // the comparison with 7, 6, ... 0 sets lanes 5, 6 and 7, which load last[-2] to last[0];
        // the permutation then brings last[0] to lane 0. The lower addresses are masked out and
        // never read.
        const Lanes fromEnd = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), backwards());
        return _mm256_permutevar8x32_epi32(loadPart(last - 7, fromEnd), backwards());
    }
};

}  // namespace

SpanFunction pickAvx2SpanFunction(const Shading& s) {
    return selectSpanFunction<WideRows<Avx2Ops, false>>(s);
}

SpanFunction pickAvx2ReversedSpanFunction(const Shading& s) {
    return selectSpanFunction<WideRows<Avx2Ops, true>>(s);
}

BlockFunction pickAvx2BlockFunction(const Shading& s, bool reversed) {
    // The direction is a template argument of the loops, so the run-time flag is settled here once
    // instead of inside them.
    return reversed ? selectSpanFunction<WideBlocks<Avx2Ops, true>>(s)
                    : selectSpanFunction<WideBlocks<Avx2Ops, false>>(s);
}

void multiplyChannelsAvx2(std::uint32_t* out, const std::uint32_t* texels, int count,
                          std::uint32_t factors, bool premultiply) {
    if (premultiply) {
        multiplyChannels<Avx2Ops, true>(out, texels, count, factors);
    } else {
        multiplyChannels<Avx2Ops, false>(out, texels, count, factors);
    }
}

}  // namespace soft3d
