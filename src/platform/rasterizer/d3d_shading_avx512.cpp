// The AVX-512 span loops: the wide steps on sixteen pixels a register, for processors with
// AVX-512 BW (on this machine's cores about a quarter faster than the AVX2 loops).
#include <immintrin.h>

#define WIDE_TARGET __attribute__((target("avx2,avx512f,avx512bw")))

#include "platform/rasterizer/d3d_shading_wide_steps.h"

namespace soft3d {
namespace {

struct Avx512Ops {
    using Pixels = __m512i;
    using Lanes = __mmask16;  // the lanes of a part group
    static constexpr int kPixels = 16;

    WIDE_TARGET static Pixels zero() { return _mm512_setzero_si512(); }
    WIDE_TARGET static Pixels lanes16(int value) {
        return _mm512_set1_epi16(static_cast<short>(value));
    }
    WIDE_TARGET static Pixels lanes32(std::uint32_t value) {
        return _mm512_set1_epi32(static_cast<int>(value));
    }
    WIDE_TARGET static Pixels bitAnd(Pixels a, Pixels b) { return _mm512_and_si512(a, b); }
    WIDE_TARGET static Pixels bitOr(Pixels a, Pixels b) { return _mm512_or_si512(a, b); }
    // a | b | c in one ternary-logic step (0xFE: every input combination but all zeros).
    WIDE_TARGET static Pixels bitOr3(Pixels a, Pixels b, Pixels c) {
        return _mm512_ternarylogic_epi32(a, b, c, 0xFE);
    }
    WIDE_TARGET static Pixels shiftRight16(Pixels a) { return _mm512_srli_epi16(a, 8); }
    WIDE_TARGET static Pixels shiftLeft16(Pixels a) { return _mm512_slli_epi16(a, 8); }
    WIDE_TARGET static Pixels add16(Pixels a, Pixels b) { return _mm512_add_epi16(a, b); }
    WIDE_TARGET static Pixels subtract16(Pixels a, Pixels b) { return _mm512_sub_epi16(a, b); }
    WIDE_TARGET static Pixels multiplyLow16(Pixels a, Pixels b) { return _mm512_mullo_epi16(a, b); }
    WIDE_TARGET static Pixels multiplyHigh16(Pixels a, Pixels b) {
        return _mm512_mulhi_epu16(a, b);
    }
    WIDE_TARGET static Pixels addSaturated8(Pixels a, Pixels b) { return _mm512_adds_epu8(a, b); }

    // Each pixel's alpha in both of its 16-bit lanes, by one byte shuffle (bytes 3, 7, 11 and
    // 15 of each 128-bit quarter into the low byte of both halves of their pixel).
    WIDE_TARGET static Pixels spreadAlpha(Pixels pixels) {
        const __m512i alphaBytes =
            _mm512_set4_epi32(static_cast<int>(0xFF0FFF0Fu), static_cast<int>(0xFF0BFF0Bu),
                              static_cast<int>(0xFF07FF07u), static_cast<int>(0xFF03FF03u));
        return _mm512_shuffle_epi8(pixels, alphaBytes);
    }
    WIDE_TARGET static bool allClear(Pixels pixels) {
        return _mm512_test_epi32_mask(pixels, lanes32(kOpaque)) == 0;
    }
    WIDE_TARGET static bool allOpaque(Pixels pixels) {
        return _mm512_cmpge_epu32_mask(pixels, lanes32(kOpaque)) == 0xFFFF;
    }

    WIDE_TARGET static Pixels load(const std::uint32_t* p) { return _mm512_loadu_si512(p); }
    WIDE_TARGET static void store(std::uint32_t* p, Pixels v) { _mm512_storeu_si512(p, v); }
    WIDE_TARGET static Pixels reversed(Pixels v) {
        const __m512i backwards =
            _mm512_setr_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
        return _mm512_maskz_permutexvar_epi32(0xFFFF, backwards, v);
    }
    // last[0], last[-1], ... last[-15].
    WIDE_TARGET static Pixels loadReversed(const std::uint32_t* last) {
        return reversed(load(last - 15));
    }

    // Masked loads and stores touch nothing past the span.
    WIDE_TARGET static Lanes firstLanes(int count) { return static_cast<Lanes>((1u << count) - 1); }
    WIDE_TARGET static Pixels loadPart(const std::uint32_t* p, Lanes lanes) {
        return _mm512_maskz_loadu_epi32(lanes, p);
    }
    WIDE_TARGET static void storePart(std::uint32_t* p, Lanes lanes, Pixels v) {
        _mm512_mask_storeu_epi32(p, lanes, v);
    }
    // last[0], last[-1], ... last[1 - count], zeros after them.
    WIDE_TARGET static Pixels loadReversedPart(const std::uint32_t* last, int count) {
        return reversed(loadPart(last - 15, static_cast<Lanes>(0xFFFFu << (16 - count))));
    }
};

}  // namespace

SpanFunction pickAvx512SpanFunction(const Shading& s) {
    return selectSpanFunction<WideRows<Avx512Ops, false>>(s);
}

SpanFunction pickAvx512ReversedSpanFunction(const Shading& s) {
    return selectSpanFunction<WideRows<Avx512Ops, true>>(s);
}

BlockFunction pickAvx512BlockFunction(const Shading& s, bool reversed) {
    return reversed ? selectSpanFunction<WideBlocks<Avx512Ops, true>>(s)
                    : selectSpanFunction<WideBlocks<Avx512Ops, false>>(s);
}

void multiplyChannelsAvx512(std::uint32_t* out, const std::uint32_t* texels, int count,
                            std::uint32_t factors, bool premultiply) {
    if (premultiply) {
        multiplyChannels<Avx512Ops, true>(out, texels, count, factors);
    } else {
        multiplyChannels<Avx512Ops, false>(out, texels, count, factors);
    }
}

}  // namespace soft3d
