// The shading kernels: a scalar loop for span tails and an SSE2 loop of four pixels, one
// instantiation per colour source, alpha source and blend; the resolving of the device state and
// the choice of loop (the wide ones where the processor has them).
#include "platform/rasterizer/d3d_shading.h"

#include <immintrin.h>

#include <algorithm>

#include "platform/common/unsupported.h"
#include "platform/rasterizer/d3d_shading_loops.h"

namespace soft3d {
namespace {

// Read once: useWideKernels is asked for every fetched row.
const ShadingLoops widestLoops = [] {
    __builtin_cpu_init();  // this runs among the static constructors
    // The tests run from the widest family down, since a processor with AVX-512 BW also reports
    // AVX2 and would stop at the narrower loops if that were asked first.
    if (__builtin_cpu_supports("avx512bw"))
        return ShadingLoops::Avx512;
    return __builtin_cpu_supports("avx2") ? ShadingLoops::Avx2 : ShadingLoops::Baseline;
}();
// Initialised after widestLoops because variables of one file are initialised in the order they
// are defined; placed above it, this would copy a value not yet computed. Only limitShadingLoops
// writes it afterwards, and every pick function reads it.
ShadingLoops activeLoops = widestLoops;

// round(x / 255) for x in 0 .. 65025.
inline std::uint32_t div255(std::uint32_t x) {
    // For x = 200 * 100 = 20000: 20128 + (20128 >> 8 = 78) = 20206, and 20206 >> 8 = 78, where
    // 20000 / 255 is 78.43. The top of the range, 65025, gives exactly 255, so a product with 255
    // returns the other factor unchanged.
    x += 128;
    return (x + (x >> 8)) >> 8;
}
inline std::uint32_t channel(std::uint32_t argb, int shift) {
    return (argb >> shift) & 0xFF;
}

// Ignores the top byte of both operands and leaves it zero in the result, so a caller can OR an
// alpha into it without masking first.
inline std::uint32_t modulateRgb(std::uint32_t texel, std::uint32_t k) {
    return (div255(channel(texel, 16) * channel(k, 16)) << 16) |
           (div255(channel(texel, 8) * channel(k, 8)) << 8) | div255((texel & 0xFF) * (k & 0xFF));
}

// Factors are on the 0..255 scale of the channels, with 255 standing for one, so that
// div255(channel * factor) stays inside the range div255 is exact for.
inline std::uint32_t factorValue(DWORD factor, std::uint32_t srcAlpha) {
    switch (factor) {
        case D3DBLEND_ZERO:
            return 0;
        case D3DBLEND_ONE:
            return 255;
        case D3DBLEND_SRCALPHA:
            return srcAlpha;
        default:
            return 255 - srcAlpha;  // D3DBLEND_INVSRCALPHA
    }
}

// Each term is rounded on its own before the sum, and the vector loop does the same, so folding
// both into one division would make the two disagree. With s = 200, d = 100, fs = 128 and fd = 127
// the terms are 100 and 50, giving 150. The clamp matters when the factors add up to more than
// 255, as with one and one, where the sum can reach 510.
inline std::uint32_t blendChannel(std::uint32_t s, std::uint32_t d, std::uint32_t fs,
                                  std::uint32_t fd) {
    return std::min<std::uint32_t>(255, div255(s * fs) + div255(d * fd));
}

// Blends one pixel whose source colour is in the low 24 bits of `src` and whose alpha `a` is
// 0..255. The kind is a template argument, so each instantiation keeps one branch; `shading` is
// read only for Generic, where the factors are known only at run time.
template <BlendKind kBlend>
inline std::uint32_t blendPixel(std::uint32_t src, std::uint32_t a, std::uint32_t dst,
                                const Shading& shading) {
    if constexpr (kBlend == BlendKind::Off) {
        return src | kOpaque;
    } else if constexpr (kBlend == BlendKind::AddOne) {
        // Multiplying by a factor of 255 would give the channels back unchanged, so this kind adds
        // them directly and only has to clamp.
        const std::uint32_t r = std::min<std::uint32_t>(255, channel(src, 16) + channel(dst, 16));
        const std::uint32_t g = std::min<std::uint32_t>(255, channel(src, 8) + channel(dst, 8));
        const std::uint32_t b = std::min<std::uint32_t>(255, (src & 0xFF) + (dst & 0xFF));
        return kOpaque | (r << 16) | (g << 8) | b;
    } else {
        // These start values are the Lerp weights. AddAlpha replaces just the destination weight,
        // Generic replaces both.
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

// Reference for the rounding of the vector loop and the handler of its leftovers. `texels` is
// dereferenced only where the colour or the alpha comes from the texture, so it may be null when
// both sources are constant; a count of 0 does nothing.
template <ColourSource kColour, ColourSource kAlpha, BlendKind kBlend>
void shadePixels(std::uint32_t* dst, const std::uint32_t* texels, int count, const Shading& s) {
    for (int i = 0; i < count; ++i) {
        std::uint32_t src = s.colourConstant;
        if constexpr (kColour == ColourSource::Texture ||
                      kColour == ColourSource::PremultipliedTexture) {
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
        // At alpha 0 and 255 the Lerp formula gives the destination colour or the source colour
        // exactly, so both ends skip the arithmetic. The skip at 0 also leaves the top byte of
        // dst[i] as it was, whereas a blended pixel gets 0xFF there.
        if constexpr (kBlend == BlendKind::Lerp) {
            if (a == 0)
                continue;
            if (a == 255) {
                dst[i] = src | kOpaque;
                continue;
            }
        } else if constexpr (kBlend == BlendKind::AddAlpha) {
            // With alpha 0 the source term is zero and the destination weight is one, so the
            // colour would not change. There is no shortcut for 255, because the destination is
            // still added.
            if (a == 0)
                continue;
        }
        // Handled here rather than in blendPixel, which would multiply the colour by alpha a
        // second time. A colour of 200 at alpha 128 is stored as 100; over a destination of 100
        // the Lerp gives 100 + div255(100 * 127) = 100 + 50 = 150, the same as from the
        // unmultiplied texel.
        if constexpr (kColour == ColourSource::PremultipliedTexture) {
            // src already holds round(colour * a / 255), which a factor of 255 leaves alone.
            const std::uint32_t fd = kBlend == BlendKind::Lerp ? 255 - a : 255;
            const std::uint32_t d = dst[i];
            dst[i] = kOpaque | (blendChannel(channel(src, 16), channel(d, 16), 255, fd) << 16) |
                     (blendChannel(channel(src, 8), channel(d, 8), 255, fd) << 8) |
                     blendChannel(src & 0xFF, d & 0xFF, 255, fd);
            continue;
        }
        dst[i] = blendPixel<kBlend>(src, a, dst[i], s);
    }
}

// Four pixels at once in SSE2, two pixels (B, G, R, A) per register of 16-bit lanes, with the
// same rounding as shadePixels: (v * 257) >> 16 equals (v + (v >> 8)) >> 8 for v = x + 128.
inline __m128i lanesDiv255(__m128i x) {
    // The largest product, 65025, becomes 65153 after adding 128 and still fits an unsigned 16-bit
    // lane. The high multiply must be the unsigned one, since lanes above 32767 would count as
    // negative in the signed form.
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}
inline __m128i broadcastAlpha(__m128i x) {
    // Lane 3 of each group of four is a pixel's alpha. The two shuffles cover the low and the high
    // pixel, as SSE2 has no single shuffle of 16-bit lanes across the register.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)),
                               _MM_SHUFFLE(3, 3, 3, 3));
}
// The vector counterpart of factorValue; the two switches must map the factors alike, or the tail
// of a span would differ from its body.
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
    // The 255 in the alpha lane lets a texel's alpha pass through the multiplication unchanged.
    __m128i colour;  // the constant colour or the colour multiplier (alpha lane 255)
    __m128i alpha;   // the constant alpha or the alpha multiplier, in every lane
};

// Shades two pixels and returns 16-bit lanes that may exceed 255: a sum of two terms reaches at
// most 510, which fits, and shadeFour clamps it when packing. The alpha lanes hold whatever the
// arithmetic leaves in them, as shadeFour overwrites them with 0xFF.
template <ColourSource kColour, ColourSource kAlpha, BlendKind kBlend>
inline __m128i shadeHalf(__m128i t, __m128i d, const Shading& s, const LaneConstants& k) {
    __m128i src = k.colour;
    if constexpr (kColour == ColourSource::Texture ||
                  kColour == ColourSource::PremultipliedTexture) {
        src = t;
    } else if constexpr (kColour == ColourSource::TextureTimesConstant) {
        src = lanesDiv255(_mm_mullo_epi16(t, k.colour));
    }
    __m128i a = k.alpha;
    if constexpr (kAlpha == ColourSource::Texture) {
        a = broadcastAlpha(t);
    } else if constexpr (kAlpha == ColourSource::TextureTimesConstant) {
        a = lanesDiv255(_mm_mullo_epi16(broadcastAlpha(t), k.alpha));
    }
    if constexpr (kBlend == BlendKind::Off) {
        return src;
    } else if constexpr (kBlend == BlendKind::AddOne) {
        return _mm_add_epi16(src, d);
    } else if constexpr (kBlend == BlendKind::Generic) {
        return _mm_add_epi16(lanesDiv255(_mm_mullo_epi16(src, factorLanes(s.sourceFactor, a))),
                             lanesDiv255(_mm_mullo_epi16(d, factorLanes(s.destFactor, a))));
    } else {
        // A premultiplied texel is already its source term.
        __m128i sourceTerm = src;
        if constexpr (kColour != ColourSource::PremultipliedTexture)
            sourceTerm = lanesDiv255(_mm_mullo_epi16(src, a));
        if constexpr (kBlend == BlendKind::Lerp) {
            const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), a);
            return _mm_add_epi16(sourceTerm, lanesDiv255(_mm_mullo_epi16(d, inverse)));
        } else {
            return _mm_add_epi16(sourceTerm, d);  // AddAlpha
        }
    }
}

// Shades exactly four pixels: load, widen to two halves of 16-bit lanes, shade each half, pack
// again. Both pointers may be unaligned, but a full 16 bytes must be accessible at `dst`, and at
// `texels` when a source is the texture.
template <ColourSource kColour, ColourSource kAlpha, BlendKind kBlend>
inline void shadeFour(std::uint32_t* dst, const std::uint32_t* texels, const Shading& s,
                      const LaneConstants& k) {
    const __m128i zero = _mm_setzero_si128();
    __m128i t = zero;
    if constexpr (kColour != ColourSource::Constant || kAlpha != ColourSource::Constant) {
        t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels));
        // A bit is set for each byte of a pixel whose alpha is zero, so 0xFFFF means that all four
        // alphas are zero.
        const int opaqueBits = _mm_movemask_epi8(
            _mm_cmpeq_epi32(_mm_and_si128(t, _mm_set1_epi32(static_cast<int>(kOpaque))), zero));
        // Transparent texels leave the pixels only when the alpha comes from them.
        if constexpr ((kBlend == BlendKind::Lerp || kBlend == BlendKind::AddAlpha) &&
                      kAlpha != ColourSource::Constant) {
            // Holds for TextureTimesConstant as well, since zero times the constant alpha is still
            // zero. One visible texel among the four sends the whole group through the blend,
            // where the others get weight 0.
            if (opaqueBits == 0xFFFF)
                return;  // all four texels transparent
        }
        // Limited to unmodified texture colour and alpha: a multiplier could change the colour or
        // lower an alpha of 255. The texels already carry 0xFF in their top byte, so they are
        // stored without the OR.
        if constexpr (kBlend == BlendKind::Lerp && kAlpha == ColourSource::Texture &&
                      kColour == ColourSource::Texture) {
            const __m128i alphas = _mm_and_si128(t, _mm_set1_epi32(static_cast<int>(kOpaque)));
            if (_mm_movemask_epi8(
                    _mm_cmpeq_epi32(alphas, _mm_set1_epi32(static_cast<int>(kOpaque)))) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), t);
                return;
            }
        }
    }
    __m128i d = zero;
    // Without blending the result doesn't depend on the destination, so the old pixels are not
    // read.
    if constexpr (kBlend != BlendKind::Off)
        d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    // Interleaving with zero turns each byte into a 16-bit lane. This half holds pixels 0 and 1,
    // the next holds 2 and 3, and packing low before high restores their order.
    const __m128i low = shadeHalf<kColour, kAlpha, kBlend>(_mm_unpacklo_epi8(t, zero),
                                                           _mm_unpacklo_epi8(d, zero), s, k);
    const __m128i high = shadeHalf<kColour, kAlpha, kBlend>(_mm_unpackhi_epi8(t, zero),
                                                            _mm_unpackhi_epi8(d, zero), s, k);
    // The unsigned saturating pack is the clamp to 255 that std::min does in the scalar loop.
    const __m128i packed =
        _mm_or_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(static_cast<int>(kOpaque)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), packed);
}

inline __m128i pixelLanes(std::uint32_t argb) {
    return _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(argb)), _mm_setzero_si128());
}

// Runs groups of four and leaves the remaining 0 to 3 pixels to shadePixels. For a count of 11 the
// groups start at 0 and 4, and the tail shades pixels 8 to 10.
template <ColourSource kColour, ColourSource kAlpha, BlendKind kBlend>
void shadeSpan(std::uint32_t* dst, const std::uint32_t* texels, int count, const Shading& s) {
    if constexpr (kBlend == BlendKind::Off && kColour == ColourSource::Texture) {
        for (int i = 0; i < count; ++i)
            dst[i] = texels[i] | kOpaque;
        return;
    }
    const LaneConstants k{pixelLanes(s.colourConstant | kOpaque),
                          _mm_set1_epi16(static_cast<short>(s.alphaConstant))};
    // Keeps the pointer valid for untextured draws, where advancing a null pointer by i would be
    // undefined. With both sources constant shadeFour never loads from it, and shadePixels doesn't
    // touch its null either.
    static const std::uint32_t kNoTexels[4] = {};
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        shadeFour<kColour, kAlpha, kBlend>(dst + i, texels ? texels + i : kNoTexels, s, k);
    }
    shadePixels<kColour, kAlpha, kBlend>(dst + i, texels ? texels + i : nullptr, count - i, s);
}

// The argument that pickSpanFunction gives to selectSpanFunction: `row` is one shadeSpan
// instantiation for each combination of colour source, alpha source and blend.
struct BaselineLoops {
    using Function = SpanFunction;
    template <ColourSource kColour, ColourSource kAlpha, BlendKind kBlend>
    static constexpr SpanFunction row = shadeSpan<kColour, kAlpha, kBlend>;
};

std::uint32_t multiplyRgb(std::uint32_t a, std::uint32_t b) {
    return modulateRgb(a, b);
}

// One stage-0 operation over {texture, diffuse}: how many texture factors and the product of
// the diffuse factors (per channel; `white` when none).
struct StageTerm {
    int textureFactors = 0;
    std::uint32_t constant = 0;
};

// Reduces a stage to a count of texture factors and one constant, for colour or alpha depending on
// `rgb`. Modulating the texture with a diffuse alpha of 128 gives {1, 128}; selecting the texture
// alone gives {1, 255}; modulating diffuse with itself gives {0, 64}.
StageTerm resolveStage(DWORD op, DWORD arg1, DWORD arg2, std::uint32_t diffuse, std::uint32_t white,
                       bool rgb) {
    auto product = [&](std::uint32_t a, std::uint32_t b) {
        return rgb ? multiplyRgb(a, b) : div255(a * b);
    };
    // Starting from `white` works because it is neutral: div255(255 * x) is x, so the first
    // diffuse factor enters without a rounding loss.
    StageTerm term{0, white};
    auto addArg = [&](DWORD arg) {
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
    if (term.textureFactors > 1) {
        PLATFORM_UNSUPPORTED("texture stage combining the texture with itself");
    }
    if (term.textureFactors == 0)
        return ColourSource::Constant;
    // A white multiplier changes nothing, so it is dropped here. This also opens the cheaper paths
    // that ask for a plain Texture source, such as copiesTexels and the opaque shortcut in
    // shadeFour.
    return term.constant == white ? ColourSource::Texture : ColourSource::TextureTimesConstant;
}

}  // namespace

ShadingLoops widestShadingLoops() {
    return widestLoops;
}

ShadingLoops activeShadingLoops() {
    return activeLoops;
}

// std::min relies on ShadingLoops being declared from narrowest to widest, and it keeps a request
// from selecting loops the processor lacks. Function pointers picked earlier keep their old loops;
// only later picks follow the new limit.
void limitShadingLoops(ShadingLoops widest) {
    activeLoops = std::min(widest, widestLoops);
}

void useBaselineShading(bool baseline) {
    limitShadingLoops(baseline ? ShadingLoops::Baseline : widestLoops);
}

bool useWideKernels() {
    return activeLoops != ShadingLoops::Baseline;
}

// The alpha source isn't compared, because with blending off the alpha is never used.
bool copiesTexels(const Shading& s) {
    return s.blend == BlendKind::Off && s.colour == ColourSource::Texture;
}

namespace {

// Untextured shading (and a texture stage that uses only the diffuse colour) reads no texels.
bool readsTexels(const Shading& s) {
    return s.colour != ColourSource::Constant || s.alpha != ColourSource::Constant;
}

}  // namespace

// Shading that reads no texels looks the same in both directions, so it needs no reversed form.
// Callers must be ready for null, which is also the answer for plain copies and for the baseline.
SpanFunction pickReversedSpanFunction(const Shading& s) {
    if (copiesTexels(s) || !readsTexels(s))
        return nullptr;
    switch (activeLoops) {
        case ShadingLoops::Avx512:
            return pickAvx512ReversedSpanFunction(s);
        case ShadingLoops::Avx2:
            return pickAvx2ReversedSpanFunction(s);
        default:
            return nullptr;
    }
}

// Unlike pickReversedSpanFunction this doesn't turn plain copies away, and constant shading is
// refused only in the reversed form.
BlockFunction pickBlockFunction(const Shading& s, bool reversed) {
    if (reversed && !readsTexels(s))
        return nullptr;
    switch (activeLoops) {
        case ShadingLoops::Avx512:
            return pickAvx512BlockFunction(s, reversed);
        case ShadingLoops::Avx2:
            return pickAvx2BlockFunction(s, reversed);
        default:
            return nullptr;
    }
}

void multiplyChannels(std::uint32_t* out, const std::uint32_t* texels, int count,
                      std::uint32_t factors, bool premultiply) {
    switch (activeLoops) {
        case ShadingLoops::Avx512:
            multiplyChannelsAvx512(out, texels, count, factors, premultiply);
            return;
        case ShadingLoops::Avx2:
            multiplyChannelsAvx2(out, texels, count, factors, premultiply);
            return;
        default:
            for (int i = 0; i < count; ++i) {
                const std::uint32_t a = div255((texels[i] >> 24) * (factors >> 24));
                const std::uint32_t colour = modulateRgb(texels[i], factors);
                // Multiplying by 0x010101 repeats the alpha in all three colour channels, so 128
                // becomes 0x808080 and modulateRgb can apply it. The colour is already rounded
                // once by then, and the order of these two roundings is part of the result.
                out[i] = (a << 24) | (premultiply ? modulateRgb(colour, a * 0x010101u) : colour);
            }
    }
}

SpanFunction pickSpanFunction(const Shading& s) {
    switch (activeLoops) {
        case ShadingLoops::Avx512:
            return pickAvx512SpanFunction(s);
        case ShadingLoops::Avx2:
            return pickAvx2SpanFunction(s);
        default:
            return selectSpanFunction<BaselineLoops>(s);
    }
}

// Turns the device state into the sources, constants and blend kind that the pick functions select
// by. `diffuse` is ARGB; without a texture the stage operations are ignored and its colour and
// alpha become the constants directly.
Shading resolveShading(const PixelState& state, bool textured, std::uint32_t diffuse) {
    Shading s;
    if (!textured) {
        s.colour = ColourSource::Constant;
        s.alpha = ColourSource::Constant;
        s.colourConstant = diffuse & 0xFFFFFF;
        s.alphaConstant = diffuse >> 24;
    } else {
        const StageTerm colour = resolveStage(state.colorOp, state.colorArg1, state.colorArg2,
                                              diffuse & 0xFFFFFF, 0xFFFFFF, true);
        const StageTerm alpha = resolveStage(state.alphaOp, state.alphaArg1, state.alphaArg2,
                                             diffuse >> 24, 255, false);
        s.colour = sourceOf(colour, 0xFFFFFF);
        s.alpha = sourceOf(alpha, 255);
        if (state.premultiplied && s.colour == ColourSource::Texture)
            s.colour = ColourSource::PremultipliedTexture;
        s.colourConstant = colour.constant;
        s.alphaConstant = alpha.constant;
    }
    // Disabled blending is tested first, so the factors in the state don't matter then. Three
    // common pairs get their own kernels; another pair, such as ONE with INVSRCALPHA, becomes
    // Generic and is the one case that carries its factors along.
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
