// The shading kernels: a scalar loop for span tails, an SSE2 loop of four pixels and, where the
// processor has it, an AVX2 loop of eight; one instantiation per colour source, alpha source
// and blend.
#include "platform/d3d_shading.h"

#include <immintrin.h>

#include <algorithm>

#include "platform/unsupported.h"

namespace soft3d {
namespace {

// Turns a pixel state into a Shading and picks the kernel that blends a span of texels or
// constants over the target. resolveShading reduces the texture stage to a colour source, an alpha
// source and a blend kind; pickSpanFunction maps these three to a template instantiation, in which
// the choices cost nothing per pixel. The scalar, SSE2 and AVX2 kernels follow the same
// arithmetic, so a change to one must be made in all three. This flag is the shared state: it is
// read when a kernel is picked, so a pointer already held keeps its kernel.
bool baselineOnly = false;

// round(x / 255) for x in 0 .. 65025.
inline std::uint32_t div255(std::uint32_t x) {
    // Adding 128 rounds to nearest: 127 gives 0 and 128 gives (256 + 1) >> 8 = 1. For x = v * 255
    // the result is exactly v, so a factor of 255 leaves a channel unchanged.
    x += 128;
    return (x + (x >> 8)) >> 8;
}
inline std::uint32_t channel(std::uint32_t argb, int shift) {
    return (argb >> shift) & 0xFF;
}

// The alpha bits of the result are zero, since alpha is worked out separately. Channels of 128 and
// 128 give 64.
inline std::uint32_t modulateRgb(std::uint32_t texel, std::uint32_t k) {
    return (div255(channel(texel, 16) * channel(k, 16)) << 16) |
           (div255(channel(texel, 8) * channel(k, 8)) << 8) | div255((texel & 0xFF) * (k & 0xFF));
}

inline std::uint32_t factorValue(DWORD factor, std::uint32_t srcAlpha) {
    switch (factor) {
        case D3DBLEND_ZERO:
            return 0;
        case D3DBLEND_ONE:
            return 255;
        case D3DBLEND_SRCALPHA:
            return srcAlpha;
        // Also catches every value not listed above, so a new factor needs its own case here and
        // in factorLanes and wideFactor.
        default:
            return 255 - srcAlpha;  // D3DBLEND_INVSRCALPHA
    }
}

inline std::uint32_t blendChannel(std::uint32_t s, std::uint32_t d, std::uint32_t fs,
                                  std::uint32_t fd) {
    // The clamp matters when the factors add up to more than 255: with both at 255, channels 200
    // and 100 reach 300 and are stored as 255.
    return std::min<std::uint32_t>(255, div255(s * fs) + div255(d * fd));
}

template <BlendKind kBlend>
inline std::uint32_t blendPixel(std::uint32_t src, std::uint32_t a, std::uint32_t dst,
                                const Shading& shading) {
    if constexpr (kBlend == BlendKind::Off) {
        // Without blending neither the alpha nor the old pixel counts; the result is just marked
        // opaque.
        return src | kOpaque;
    } else if constexpr (kBlend == BlendKind::AddOne) {
        // Both factors are one, so the divisions drop out and source alpha has no effect.
        const std::uint32_t r = std::min<std::uint32_t>(255, channel(src, 16) + channel(dst, 16));
        const std::uint32_t g = std::min<std::uint32_t>(255, channel(src, 8) + channel(dst, 8));
        const std::uint32_t b = std::min<std::uint32_t>(255, (src & 0xFF) + (dst & 0xFF));
        return kOpaque | (r << 16) | (g << 8) | b;
    } else {
        // These are the Lerp factors; AddAlpha replaces one of them and Generic both.
        std::uint32_t fs = a;
        std::uint32_t fd = 255 - a;
        if constexpr (kBlend == BlendKind::AddAlpha) {
            fd = 255;
        } else if constexpr (kBlend == BlendKind::Generic) {
            fs = factorValue(shading.sourceFactor, a);
            fd = factorValue(shading.destFactor, a);
        }
        return kOpaque | (blendChannel(channel(src, 16), channel(dst, 16), fs, fd) << 16) |
               (blendChannel(channel(src, 8), channel(dst, 8), fs, fd) << 8) |
               blendChannel(src & 0xFF, dst & 0xFF, fs, fd);
    }
}

// The reference for the vector kernels, and the tail loop of shadeSpan. With constant sources
// `texels` is never read and may be null.
template <ColourSource kColour, ColourSource kAlpha, BlendKind kBlend>
void shadePixels(std::uint32_t* dst, const std::uint32_t* texels, int count, const Shading& s) {
    for (int i = 0; i < count; ++i) {
        std::uint32_t src = s.colourConstant;
        if constexpr (kColour == ColourSource::Texture) {
            src = texels[i] & 0xFFFFFF;
        } else if constexpr (kColour == ColourSource::TextureTimesConstant) {
            src = modulateRgb(texels[i], s.colourConstant);
        }
        std::uint32_t a = s.alphaConstant;
        if constexpr (kAlpha == ColourSource::Texture) {
            a = texels[i] >> 24;
        } else if constexpr (kAlpha == ColourSource::TextureTimesConstant) {
            a = div255((texels[i] >> 24) * s.alphaConstant);
        }
        if constexpr (kBlend == BlendKind::Lerp) {
            // Shortcuts only: at alpha 0 the formula gives back the old colour and at 255 the
            // source colour, because div255 is exact for multiples of 255.
            if (a == 0)
                continue;
            if (a == 255) {
                dst[i] = src | kOpaque;
                continue;
            }
        } else if constexpr (kBlend == BlendKind::AddAlpha) {
            // Alpha 0 adds nothing, but there is no shortcut for 255, as the old pixel still has
            // to be added.
            if (a == 0)
                continue;
        }
        dst[i] = blendPixel<kBlend>(src, a, dst[i], s);
    }
}

// Four pixels at once in SSE2, two pixels (B, G, R, A) per register of 16-bit lanes, with the
// same rounding as shadePixels: (v * 257) >> 16 equals (v + (v >> 8)) >> 8 for v = x + 128.
inline __m128i lanesDiv255(__m128i x) {
    // The largest product, 255 * 255 = 65025, becomes 65153 with the 128 added and still fits an
    // unsigned 16-bit lane. The high multiply must be the unsigned one, since such values would be
    // negative as signed lanes.
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}
inline __m128i broadcastAlpha(__m128i x) {
    // Alpha is lane 3 of each pixel. The low and high shuffles each move four lanes, one pixel
    // apiece, so both are needed.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)),
                               _MM_SHUFFLE(3, 3, 3, 3));
}
// The lane form of factorValue; the factor is the same for the whole draw, only the alpha differs
// by pixel.
inline __m128i factorLanes(DWORD factor, __m128i alpha) {
    switch (factor) {
        case D3DBLEND_ZERO:
            return _mm_setzero_si128();
        case D3DBLEND_ONE:
            return _mm_set1_epi16(255);
        case D3DBLEND_SRCALPHA:
            return alpha;
        default:
            return _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    }
}

// Per-draw constants of the vector loop, as two pixels of 16-bit lanes.
struct LaneConstants {
    __m128i colour;  // the constant colour or the colour multiplier (alpha lane 255)
    __m128i alpha;   // the constant alpha or the alpha multiplier, in every lane
};

// Works on lanes holding 0 to 255. The sums may reach 510 and are returned unclamped; the
// saturating pack in shadeFour brings them down to 255, as std::min does in the scalar code. The
// alpha lane of the result is meaningless, because the caller overwrites it.
template <ColourSource kColour, ColourSource kAlpha, BlendKind kBlend>
inline __m128i shadeHalf(__m128i t, __m128i d, const Shading& s, const LaneConstants& k) {
    __m128i src = k.colour;
    if constexpr (kColour == ColourSource::Texture) {
        src = t;
    } else if constexpr (kColour == ColourSource::TextureTimesConstant) {
        src = lanesDiv255(_mm_mullo_epi16(t, k.colour));
    }
    __m128i a = k.alpha;
    if constexpr (kAlpha == ColourSource::Texture) {
        // Spreading alpha over all lanes of its pixel lets one multiply scale blue, green and red
        // together.
        a = broadcastAlpha(t);
    } else if constexpr (kAlpha == ColourSource::TextureTimesConstant) {
        a = lanesDiv255(_mm_mullo_epi16(broadcastAlpha(t), k.alpha));
    }
    if constexpr (kBlend == BlendKind::Off) {
        return src;
    } else if constexpr (kBlend == BlendKind::AddOne) {
        return _mm_add_epi16(src, d);
    } else if constexpr (kBlend == BlendKind::Lerp) {
        const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), a);
        return _mm_add_epi16(lanesDiv255(_mm_mullo_epi16(src, a)),
                             lanesDiv255(_mm_mullo_epi16(d, inverse)));
    } else if constexpr (kBlend == BlendKind::AddAlpha) {
        return _mm_add_epi16(lanesDiv255(_mm_mullo_epi16(src, a)), d);
    } else {
        return _mm_add_epi16(lanesDiv255(_mm_mullo_epi16(src, factorLanes(s.sourceFactor, a))),
                             lanesDiv255(_mm_mullo_epi16(d, factorLanes(s.destFactor, a))));
    }
}

template <ColourSource kColour, ColourSource kAlpha, BlendKind kBlend>
inline void shadeFour(std::uint32_t* dst, const std::uint32_t* texels, const Shading& s,
                      const LaneConstants& k) {
    const __m128i zero = _mm_setzero_si128();
    __m128i t = zero;
    // When both sources are constant nothing is loaded, so the pointer is not read at all.
    if constexpr (kColour != ColourSource::Constant || kAlpha != ColourSource::Constant) {
        t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels));
        // Despite the name, the bits are set where a texel's alpha is zero: four bits per texel,
        // 0xFFFF when all four are transparent.
        const int opaqueBits = _mm_movemask_epi8(
            _mm_cmpeq_epi32(_mm_and_si128(t, _mm_set1_epi32(static_cast<int>(kOpaque))), zero));
        // Transparent texels leave the pixels only when the alpha comes from them.
        if constexpr ((kBlend == BlendKind::Lerp || kBlend == BlendKind::AddAlpha) &&
                      kAlpha != ColourSource::Constant) {
            if (opaqueBits == 0xFFFF)
                return;  // all four texels transparent
        }
        if constexpr (kBlend == BlendKind::Lerp && kAlpha == ColourSource::Texture &&
                      kColour == ColourSource::Texture) {
            const __m128i alphas = _mm_and_si128(t, _mm_set1_epi32(static_cast<int>(kOpaque)));
            if (_mm_movemask_epi8(
                    _mm_cmpeq_epi32(alphas, _mm_set1_epi32(static_cast<int>(kOpaque)))) == 0xFFFF) {
                // All four alphas are 255, so Lerp yields the texels themselves and their alpha
                // bits are already set. This holds only with no multiplier on colour or alpha,
                // hence the narrow condition.
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), t);
                return;
            }
        }
    }
    __m128i d = zero;
    // The target is read only when the blend needs it.
    if constexpr (kBlend != BlendKind::Off)
        d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    // Bytes widen to 16 bits by interleaving with zero, pixels 0 and 1 into low, 2 and 3 into
    // high. The pack below undoes this in the same order and clamps to 255.
    const __m128i low = shadeHalf<kColour, kAlpha, kBlend>(_mm_unpacklo_epi8(t, zero),
                                                           _mm_unpacklo_epi8(d, zero), s, k);
    const __m128i high = shadeHalf<kColour, kAlpha, kBlend>(_mm_unpackhi_epi8(t, zero),
                                                            _mm_unpackhi_epi8(d, zero), s, k);
    const __m128i packed =
        _mm_or_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(static_cast<int>(kOpaque)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), packed);
}

inline __m128i pixelLanes(std::uint32_t argb) {
    // Gives the colour twice, in the order blue, green, red, alpha: 0xFF102030 becomes 0x30, 0x20,
    // 0x10, 0xFF in each pixel.
    return _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(argb)), _mm_setzero_si128());
}

template <ColourSource kColour, ColourSource kAlpha, BlendKind kBlend>
void shadeSpan(std::uint32_t* dst, const std::uint32_t* texels, int count, const Shading& s) {
    // An unblended texture colour is a copy with the alpha bits set, whatever the alpha source, so
    // no lanes are needed. This path reads `texels` without a null test.
    if constexpr (kBlend == BlendKind::Off && kColour == ColourSource::Texture) {
        for (int i = 0; i < count; ++i)
            dst[i] = texels[i] | kOpaque;
        return;
    }
    // Setting the alpha bits makes the multiplier's alpha lane 255. The alpha constant is at most
    // 255 and fits a signed 16-bit lane.
    const LaneConstants k{pixelLanes(s.colourConstant | kOpaque),
                          _mm_set1_epi16(static_cast<short>(s.alphaConstant))};
    static const std::uint32_t kNoTexels[4] = {};
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        // With no texels the placeholder avoids pointer arithmetic on null. A span of 10 runs this
        // twice and leaves 2 pixels for the scalar loop.
        shadeFour<kColour, kAlpha, kBlend>(dst + i, texels ? texels + i : kNoTexels, s, k);
    }
    shadePixels<kColour, kAlpha, kBlend>(dst + i, texels ? texels + i : nullptr, count - i, s);
}

// Eight pixels at once where the processor has AVX2: the steps of shadeFour on 256-bit
// registers (unpacking and packing work within each 128-bit half, so pixel order is kept).
__attribute__((target("avx2"))) inline __m256i wideDiv255(__m256i x) {
    // The same bounds as in lanesDiv255 apply: inputs up to 65025, unsigned high multiply.
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}
__attribute__((target("avx2"))) inline __m256i wideBroadcastAlpha(__m256i x) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)),
                                  _MM_SHUFFLE(3, 3, 3, 3));
}
// Must give the same values as factorLanes and factorValue, or a picture would depend on the
// processor it is drawn on.
__attribute__((target("avx2"))) inline __m256i wideFactor(DWORD factor, __m256i alpha) {
    switch (factor) {
        case D3DBLEND_ZERO:
            return _mm256_setzero_si256();
        case D3DBLEND_ONE:
            return _mm256_set1_epi16(255);
        case D3DBLEND_SRCALPHA:
            return alpha;
        default:
            return _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    }
}

// Four pixels of lanes per register, laid out as in LaneConstants, with both 128-bit halves alike.
struct WideConstants {
    __m256i colour;
    __m256i alpha;
};

// As in shadeHalf, sums up to 510 are left for the caller's pack to clamp, and the alpha lane is
// not a usable result.
template <ColourSource kColour, ColourSource kAlpha, BlendKind kBlend>
__attribute__((target("avx2"))) inline __m256i shadeWideHalf(__m256i t, __m256i d, const Shading& s,
                                                             const WideConstants& k) {
    __m256i src = k.colour;
    if constexpr (kColour == ColourSource::Texture) {
        src = t;
    } else if constexpr (kColour == ColourSource::TextureTimesConstant) {
        src = wideDiv255(_mm256_mullo_epi16(t, k.colour));
    }
    __m256i a = k.alpha;
    if constexpr (kAlpha == ColourSource::Texture) {
        a = wideBroadcastAlpha(t);
    } else if constexpr (kAlpha == ColourSource::TextureTimesConstant) {
        a = wideDiv255(_mm256_mullo_epi16(wideBroadcastAlpha(t), k.alpha));
    }
    if constexpr (kBlend == BlendKind::Off) {
        return src;
    } else if constexpr (kBlend == BlendKind::AddOne) {
        return _mm256_add_epi16(src, d);
    } else if constexpr (kBlend == BlendKind::Lerp) {
        const __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
        return _mm256_add_epi16(wideDiv255(_mm256_mullo_epi16(src, a)),
                                wideDiv255(_mm256_mullo_epi16(d, inverse)));
    } else if constexpr (kBlend == BlendKind::AddAlpha) {
        return _mm256_add_epi16(wideDiv255(_mm256_mullo_epi16(src, a)), d);
    } else {
        return _mm256_add_epi16(wideDiv255(_mm256_mullo_epi16(src, wideFactor(s.sourceFactor, a))),
                                wideDiv255(_mm256_mullo_epi16(d, wideFactor(s.destFactor, a))));
    }
}

// Eight texels from `texels` on, or with kReversed from `texels` back (a mirrored row).
template <bool kReversed>
__attribute__((target("avx2"))) inline __m256i loadEight(const std::uint32_t* texels) {
    if constexpr (kReversed) {
        // Loads the eight texels that end at `texels` and turns them round. _mm256_set_epi32 lists
        // the highest lane first, so lane 0 takes index 7, which is texels[0], and lane 7 takes
        // texels[-7].
        return _mm256_permutevar8x32_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels - 7)),
            _mm256_set_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    } else {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels));
    }
}

template <ColourSource kColour, ColourSource kAlpha, BlendKind kBlend, bool kReversed = false>
__attribute__((target("avx2"))) inline void shadeEight(std::uint32_t* dst,
                                                       const std::uint32_t* texels,
                                                       const Shading& s, const WideConstants& k) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaque));
    __m256i t = zero;
    if constexpr (kColour != ColourSource::Constant || kAlpha != ColourSource::Constant) {
        // Any mirroring is undone by the load, so everything after it sees texels in target order.
        t = loadEight<kReversed>(texels);
        const __m256i alphas = _mm256_and_si256(t, opaque);
        if constexpr ((kBlend == BlendKind::Lerp || kBlend == BlendKind::AddAlpha) &&
                      kAlpha != ColourSource::Constant) {
            // The byte mask has 32 bits here, so all set reads as -1, where the four-pixel code
            // compares with 0xFFFF.
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, zero)) == -1)
                return;
        }
        if constexpr (kBlend == BlendKind::Lerp && kAlpha == ColourSource::Texture &&
                      kColour == ColourSource::Texture) {
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, opaque)) == -1) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), t);
                return;
            }
        }
    }
    __m256i d = zero;
    if constexpr (kBlend != BlendKind::Off) {
        d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst));
    }
    // Low holds pixels 0, 1, 4 and 5, high holds 2, 3, 6 and 7. Packing also works within each
    // half, which puts them back as 0 to 7 without a permute.
    const __m256i low = shadeWideHalf<kColour, kAlpha, kBlend>(_mm256_unpacklo_epi8(t, zero),
                                                               _mm256_unpacklo_epi8(d, zero), s, k);
    const __m256i high = shadeWideHalf<kColour, kAlpha, kBlend>(
        _mm256_unpackhi_epi8(t, zero), _mm256_unpackhi_epi8(d, zero), s, k);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst),
                        _mm256_or_si256(_mm256_packus_epi16(low, high), opaque));
}

// The last `rest` (< 8) pixels of a span through shadeEight: the lanes past the span shade
// zeros and are never stored, and each lane's result depends on its own texel and pixel only,
// so the stored pixels are those shadePixels gives. Texels are read from texels[0] up or, with
// kReversed, from texels[0] down.
template <ColourSource kColour, ColourSource kAlpha, BlendKind kBlend, bool kReversed = false>
__attribute__((target("avx2"))) inline void shadeTail(std::uint32_t* dst,
                                                      const std::uint32_t* texels, int rest,
                                                      const Shading& s, const WideConstants& k) {
    if (rest == 0)
        return;
    // A lane is selected when rest exceeds its index: rest 3 sets lanes 0, 1 and 2. Masked loads
    // and stores do not touch memory in the other lanes, so nothing beyond the span is read or
    // written.
    const __m256i inSpan =
        _mm256_cmpgt_epi32(_mm256_set1_epi32(rest), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    // Stays all zero when `texels` is null, which is the case of constant sources.
    alignas(32) std::uint32_t tail[8] = {};
    alignas(32) std::uint32_t pixels[8];
    if (texels) {
        if constexpr (kReversed) {
            // Copied one by one because the masked load only runs upward. The copy is in target
            // order, so shadeEight is called below without kReversed.
            for (int j = 0; j < rest; ++j)
                tail[j] = texels[-j];
        } else {
            _mm256_store_si256(reinterpret_cast<__m256i*>(tail),
                               _mm256_maskload_epi32(reinterpret_cast<const int*>(texels), inSpan));
        }
    }
    // Preloaded even without blending: if shadeEight returns early it stores nothing, and the
    // masked store then writes the old pixels back.
    _mm256_store_si256(reinterpret_cast<__m256i*>(pixels),
                       _mm256_maskload_epi32(reinterpret_cast<const int*>(dst), inSpan));
    shadeEight<kColour, kAlpha, kBlend>(pixels, tail, s, k);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(dst), inSpan,
                           _mm256_load_si256(reinterpret_cast<const __m256i*>(pixels)));
}

template <ColourSource kColour, ColourSource kAlpha, BlendKind kBlend>
__attribute__((target("avx2"))) void shadeSpanWide(std::uint32_t* dst, const std::uint32_t* texels,
                                                   int count, const Shading& s) {
    // The same copy path as in shadeSpan; copiesTexels reports exactly these cases and must change
    // along with it.
    if constexpr (kBlend == BlendKind::Off && kColour == ColourSource::Texture) {
        for (int i = 0; i < count; ++i) {
            dst[i] = texels[i] | kOpaque;
        }
        return;
    }
    // The two-pixel constant is repeated in both halves, since unpacked texels are handled per
    // half.
    const WideConstants k{_mm256_broadcastsi128_si256(pixelLanes(s.colourConstant | kOpaque)),
                          _mm256_set1_epi16(static_cast<short>(s.alphaConstant))};
    static const std::uint32_t kNoTexels[8] = {};
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        shadeEight<kColour, kAlpha, kBlend>(dst + i, texels ? texels + i : kNoTexels, s, k);
    }
    // A span of 10 takes one step of eight and a masked tail of 2; a tail of 0 returns at once.
    shadeTail<kColour, kAlpha, kBlend>(dst + i, texels ? texels + i : nullptr, count - i, s, k);
}

// A mirrored row shaded as it is read: texels[0], texels[-1], ... go to dst[0], dst[1], ...,
// the same texels a reversed fetch would hand to shadeSpanWide, through the same loops.
template <ColourSource kColour, ColourSource kAlpha, BlendKind kBlend>
__attribute__((target("avx2"))) void shadeReversedSpanWide(std::uint32_t* dst,
                                                           const std::uint32_t* texels, int count,
                                                           const Shading& s) {
    // `texels` points at the first texel to show, and the count - 1 texels before it must be
    // readable too. It has no null path.
    const WideConstants k{_mm256_broadcastsi128_si256(pixelLanes(s.colourConstant | kOpaque)),
                          _mm256_set1_epi16(static_cast<short>(s.alphaConstant))};
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        // The source moves down as the target moves up: for a count of 10, this step reads
        // texels[0] to texels[-7] and the tail texels[-8] and texels[-9].
        shadeEight<kColour, kAlpha, kBlend, true>(dst + i, texels - i, s, k);
    }
    shadeTail<kColour, kAlpha, kBlend, true>(dst + i, texels - i, count - i, s, k);
}

template <ColourSource kColour, ColourSource kAlpha, BlendKind kBlend>
SpanFunction spanFunction() {
    // The processor test happens here, once per pick and not per span.
    return useWideKernels() ? shadeSpanWide<kColour, kAlpha, kBlend>
                            : shadeSpan<kColour, kAlpha, kBlend>;
}

// Each pick function turns one run-time value into a template argument and passes the rest on, so
// every combination is instantiated. The default branches stand for the last enumerator.
template <ColourSource kColour, ColourSource kAlpha>
SpanFunction pickBlend(BlendKind blend) {
    switch (blend) {
        case BlendKind::Off:
            return spanFunction<kColour, kAlpha, BlendKind::Off>();
        case BlendKind::Lerp:
            return spanFunction<kColour, kAlpha, BlendKind::Lerp>();
        case BlendKind::AddOne:
            return spanFunction<kColour, kAlpha, BlendKind::AddOne>();
        case BlendKind::AddAlpha:
            return spanFunction<kColour, kAlpha, BlendKind::AddAlpha>();
        default:
            return spanFunction<kColour, kAlpha, BlendKind::Generic>();
    }
}

template <ColourSource kColour>
SpanFunction pickAlpha(ColourSource alpha, BlendKind blend) {
    switch (alpha) {
        case ColourSource::Constant:
            return pickBlend<kColour, ColourSource::Constant>(blend);
        case ColourSource::Texture:
            return pickBlend<kColour, ColourSource::Texture>(blend);
        default:
            return pickBlend<kColour, ColourSource::TextureTimesConstant>(blend);
    }
}

std::uint32_t multiplyRgb(std::uint32_t a, std::uint32_t b) {
    return modulateRgb(a, b);
}

// One stage-0 operation over {texture, diffuse}: how many texture factors and the product of
// the diffuse factors (per channel; `white` when none).
struct StageTerm {
    int textureFactors = 0;
    std::uint32_t constant = 0;
};

StageTerm resolveStage(DWORD op, DWORD arg1, DWORD arg2, std::uint32_t diffuse, std::uint32_t white,
                       bool rgb) {
    // Colour is multiplied per channel, alpha as a single value from 0 to 255.
    auto product = [&](std::uint32_t a, std::uint32_t b) {
        return rgb ? multiplyRgb(a, b) : div255(a * b);
    };
    // Starts from white, the neutral element: multiplying by 255 gives the other value back
    // exactly, so one diffuse argument leaves the diffuse itself.
    StageTerm term{0, white};
    auto addArg = [&](DWORD arg) {
        // Everything but TEXTURE counts as diffuse. That includes CURRENT, which in the first
        // stage has no earlier result to refer to.
        if (arg == D3DTA_TEXTURE) {
            ++term.textureFactors;
        } else {
            term.constant = product(term.constant, diffuse);
        }
    };
    switch (op) {
        case D3DTOP_SELECTARG1:
            addArg(arg1);
            break;
        case D3DTOP_SELECTARG2:
            addArg(arg2);
            break;
        case D3DTOP_MODULATE:
            // With TEXTURE and DIFFUSE this gives one texture factor and the diffuse as constant;
            // with DIFFUSE twice, no texture factor and the diffuse squared.
            addArg(arg1);
            addArg(arg2);
            break;
        default:
            addArg(D3DTA_DIFFUSE);
            break;  // disabled: the diffuse value passes
    }
    return term;
}

ColourSource sourceOf(const StageTerm& term, std::uint32_t white) {
    // The kernels multiply a texel by a constant only, so a squared texture has no ColourSource.
    if (term.textureFactors > 1) {
        PLATFORM_UNSUPPORTED("texture stage combining the texture with itself");
    }
    if (term.textureFactors == 0)
        return ColourSource::Constant;
    // A white multiplier changes nothing, so it is dropped; this is what opens the copy and opaque
    // shortcuts to modulated draws with a white diffuse.
    return term.constant == white ? ColourSource::Texture : ColourSource::TextureTimesConstant;
}

}  // namespace

void useBaselineShading(bool baseline) {
    baselineOnly = baseline;
}

bool useWideKernels() {
    // Asked of the processor once, on the first call, while baselineOnly is read on each call and
    // can be switched between picks.
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    return hasAvx2 && !baselineOnly;
}

bool copiesTexels(const Shading& s) {
    // Alpha plays no part, since without blending it never reaches the target.
    return s.blend == BlendKind::Off && s.colour == ColourSource::Texture;
}

// Names the AVX2 kernels directly, so it may be reached only after useWideKernels has returned
// true, as pickReversedSpanFunction makes sure.
template <ColourSource kColour, ColourSource kAlpha>
SpanFunction pickReversedBlend(BlendKind blend) {
    switch (blend) {
        case BlendKind::Off:
            return shadeReversedSpanWide<kColour, kAlpha, BlendKind::Off>;
        case BlendKind::Lerp:
            return shadeReversedSpanWide<kColour, kAlpha, BlendKind::Lerp>;
        case BlendKind::AddOne:
            return shadeReversedSpanWide<kColour, kAlpha, BlendKind::AddOne>;
        case BlendKind::AddAlpha:
            return shadeReversedSpanWide<kColour, kAlpha, BlendKind::AddAlpha>;
        default:
            return shadeReversedSpanWide<kColour, kAlpha, BlendKind::Generic>;
    }
}

template <ColourSource kColour>
SpanFunction pickReversedAlpha(const Shading& s) {
    switch (s.alpha) {
        case ColourSource::Constant:
            return pickReversedBlend<kColour, ColourSource::Constant>(s.blend);
        case ColourSource::Texture:
            return pickReversedBlend<kColour, ColourSource::Texture>(s.blend);
        default:
            return pickReversedBlend<kColour, ColourSource::TextureTimesConstant>(s.blend);
    }
}

SpanFunction pickReversedSpanFunction(const Shading& s) {
    // A null result means there is no mirrored kernel for this shading, and the caller must test
    // for it before use.
    if (!useWideKernels() || copiesTexels(s))
        return nullptr;
    switch (s.colour) {
        case ColourSource::Constant:
            return nullptr;  // untextured: nothing is read
        case ColourSource::Texture:
            return pickReversedAlpha<ColourSource::Texture>(s);
        default:
            return pickReversedAlpha<ColourSource::TextureTimesConstant>(s);
    }
}

SpanFunction pickSpanFunction(const Shading& s) {
    switch (s.colour) {
        case ColourSource::Constant:
            return pickAlpha<ColourSource::Constant>(s.alpha, s.blend);
        case ColourSource::Texture:
            return pickAlpha<ColourSource::Texture>(s.alpha, s.blend);
        default:
            return pickAlpha<ColourSource::TextureTimesConstant>(s.alpha, s.blend);
    }
}

Shading resolveShading(const PixelState& state, bool textured, std::uint32_t diffuse) {
    Shading s;
    if (!textured) {
        s.colour = ColourSource::Constant;
        s.alpha = ColourSource::Constant;
        // The kernels expect a colour constant without alpha bits and an alpha constant from 0 to
        // 255.
        s.colourConstant = diffuse & 0xFFFFFF;
        s.alphaConstant = diffuse >> 24;
    } else {
        // Colour and alpha are resolved apart, as the stage has separate operations for them; one
        // may use the texture while the other is constant.
        const StageTerm colour = resolveStage(state.colorOp, state.colorArg1, state.colorArg2,
                                              diffuse & 0xFFFFFF, 0xFFFFFF, true);
        const StageTerm alpha = resolveStage(state.alphaOp, state.alphaArg1, state.alphaArg2,
                                             diffuse >> 24, 255, false);
        s.colour = sourceOf(colour, 0xFFFFFF);
        s.alpha = sourceOf(alpha, 255);
        s.colourConstant = colour.constant;
        s.alphaConstant = alpha.constant;
    }
    // The factor pairs with a kernel of their own are matched first. Any other pair goes to
    // Generic, the one kind that reads sourceFactor and destFactor, so they are set only there.
    if (!state.blendEnabled) {
        s.blend = BlendKind::Off;
    } else if (state.sourceBlend == D3DBLEND_SRCALPHA && state.destBlend == D3DBLEND_INVSRCALPHA) {
        s.blend = BlendKind::Lerp;
    } else if (state.sourceBlend == D3DBLEND_ONE && state.destBlend == D3DBLEND_ONE) {
        s.blend = BlendKind::AddOne;
    } else if (state.sourceBlend == D3DBLEND_SRCALPHA && state.destBlend == D3DBLEND_ONE) {
        s.blend = BlendKind::AddAlpha;
    } else {
        s.blend = BlendKind::Generic;
        s.sourceFactor = state.sourceBlend;
        s.destFactor = state.destBlend;
    }
    return s;
}

}  // namespace soft3d
