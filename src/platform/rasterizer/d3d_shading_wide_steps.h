// The steps of the wide span loops, written once for every register width: each loop file
// defines WIDE_TARGET (its target attribute) and a struct of register operations (Avx2Ops,
// Avx512Ops), then includes this file and instantiates the loops with that struct.
#pragma once

#include <cstdint>

#include "platform/rasterizer/d3d_shading_loops.h"

#ifndef WIDE_TARGET
#error "define WIDE_TARGET before including d3d_shading_wide_steps.h"
#endif

namespace soft3d {
namespace {  // every loop file has its own instantiations

// A group of pixels, one per 32-bit lane, as channels in 16-bit lanes.
template <class W>
struct Channels {
    typename W::Pixels even;  // blue and red
    typename W::Pixels odd;   // green and alpha
};

template <class W>
WIDE_TARGET inline Channels<W> split(typename W::Pixels pixels) {
    return {W::bitAnd(pixels, W::lanes16(0xFF)), W::shiftRight16(pixels)};
}

// Back to pixels; every even lane holds at most 255 and the odd lanes give their low byte.
template <class W>
WIDE_TARGET inline typename W::Pixels join(const Channels<W>& c) {
    return W::bitOr(c.even, W::shiftLeft16(c.odd));
}

// join, with `bits` set in every pixel as well.
template <class W>
WIDE_TARGET inline typename W::Pixels join(const Channels<W>& c, typename W::Pixels bits) {
    return W::bitOr3(c.even, W::shiftLeft16(c.odd), bits);
}

// round(x * y / 255) in every lane, as the scalar loop rounds: (v * 257) >> 16 equals
// (v + (v >> 8)) >> 8 for v = x * y + 128.
template <class W>
WIDE_TARGET inline typename W::Pixels product(typename W::Pixels x, typename W::Pixels y) {
    return W::multiplyHigh16(W::add16(W::multiplyLow16(x, y), W::lanes16(128)), W::lanes16(257));
}

template <class W>
WIDE_TARGET inline Channels<W> scaled(const Channels<W>& c, typename W::Pixels factor) {
    return {product<W>(c.even, factor), product<W>(c.odd, factor)};
}

template <class W>
WIDE_TARGET inline Channels<W> scaled(const Channels<W>& c, const Channels<W>& factor) {
    return {product<W>(c.even, factor.even), product<W>(c.odd, factor.odd)};
}

template <class W>
WIDE_TARGET inline typename W::Pixels inverse(typename W::Pixels alpha) {
    return W::subtract16(W::lanes16(255), alpha);
}

// One term of a blend, packed: the channels times a blend factor.
template <class W>
WIDE_TARGET inline typename W::Pixels blendTerm(const Channels<W>& c, DWORD factor,
                                                typename W::Pixels alpha) {
    switch (factor) {
        case D3DBLEND_ZERO:
            return W::zero();
        case D3DBLEND_ONE:
            return join<W>(c);
        case D3DBLEND_SRCALPHA:
            return join<W>(scaled<W>(c, alpha));
        default:
            return join<W>(scaled<W>(c, inverse<W>(alpha)));
    }
}

// Per-draw values of the loops; a loop builds only those it reads.
template <class W>
struct WideConstants {
    Channels<W> colour;               // the constant colour or the colour multiplier
    typename W::Pixels colourPixels;  // the constant colour, packed
    typename W::Pixels alpha;         // the constant alpha or the alpha multiplier, every lane
    typename W::Pixels inverseAlpha;  // 255 - the constant alpha
    typename W::Pixels sourceTerm;    // the constant colour times the constant alpha, packed
};

template <class W>
WIDE_TARGET inline WideConstants<W> wideConstants(const Shading& s) {
    WideConstants<W> k;
    k.colourPixels = W::lanes32(s.colourConstant);
    k.colour = split<W>(k.colourPixels);
    k.alpha = W::lanes16(static_cast<int>(s.alphaConstant));
    k.inverseAlpha = inverse<W>(k.alpha);
    k.sourceTerm = join<W>(scaled<W>(k.colour, k.alpha));
    return k;
}

// The shaded pixels of a group, the unused byte set, from its texels and its pixels.
template <class W, ColourSource kColour, ColourSource kAlpha, BlendKind kBlend>
WIDE_TARGET inline typename W::Pixels shadeGroup(typename W::Pixels t, typename W::Pixels d,
                                                 const Shading& s, const WideConstants<W>& k) {
    using Pixels = typename W::Pixels;
    const Pixels opaque = W::lanes32(kOpaque);
    if constexpr (kColour == ColourSource::PremultipliedTexture) {
        // The source's part of the blend is the texel itself: Lerp adds the destination's part,
        // round(d * (255 - a) / 255), which leaves every channel at most 255 (see below); the
        // opaque shortcuts (Off for Lerp, AddOne for AddAlpha) and AddAlpha take the texel as it
        // is. The alpha byte's sum is covered by the unused byte.
        if constexpr (kBlend == BlendKind::Off) {
            return W::bitOr(t, opaque);
        } else if constexpr (kBlend == BlendKind::Lerp) {
            const Pixels dest = join<W>(scaled<W>(split<W>(d), inverse<W>(W::spreadAlpha(t))));
            return W::bitOr(W::addSaturated8(t, dest), opaque);
        } else {
            return W::bitOr(W::addSaturated8(t, d), opaque);
        }
    } else if constexpr (kBlend == BlendKind::Off || kBlend == BlendKind::AddOne) {
        Pixels colour = k.colourPixels;
        if constexpr (kColour == ColourSource::Texture) {
            colour = t;
        } else if constexpr (kColour == ColourSource::TextureTimesConstant) {
            colour = join<W>(scaled<W>(split<W>(t), k.colour));
        }
        if constexpr (kBlend == BlendKind::AddOne) {
            colour = W::addSaturated8(colour, d);
        }
        return W::bitOr(colour, opaque);
    } else {
        Channels<W> colour = k.colour;
        if constexpr (kColour == ColourSource::Texture) {
            colour = split<W>(t);
        } else if constexpr (kColour == ColourSource::TextureTimesConstant) {
            colour = scaled<W>(split<W>(t), k.colour);
        }
        Pixels a = k.alpha;
        if constexpr (kAlpha == ColourSource::Texture) {
            a = W::spreadAlpha(t);
        } else if constexpr (kAlpha == ColourSource::TextureTimesConstant) {
            a = product<W>(W::spreadAlpha(t), k.alpha);
        }
        if constexpr (kBlend == BlendKind::Lerp && kAlpha != ColourSource::Constant) {
            // round(s * a / 255) + round(d * (255 - a) / 255) is at most round(255 * a / 255) +
            // round(255 * (255 - a) / 255) = 255, so the channels add without saturating and
            // are joined once.
            const Channels<W> source = scaled<W>(colour, a);
            const Channels<W> dest = scaled<W>(split<W>(d), inverse<W>(a));
            return join<W>({W::add16(source.even, dest.even), W::add16(source.odd, dest.odd)},
                           opaque);
        }
        Pixels sourceTerm;
        Pixels destTerm;
        if constexpr (kBlend == BlendKind::Generic) {
            sourceTerm = blendTerm<W>(colour, s.sourceFactor, a);
            destTerm = blendTerm<W>(split<W>(d), s.destFactor, a);
        } else {
            if constexpr (kColour == ColourSource::Constant && kAlpha == ColourSource::Constant) {
                sourceTerm = k.sourceTerm;
            } else {
                sourceTerm = join<W>(scaled<W>(colour, a));
            }
            if constexpr (kBlend == BlendKind::AddAlpha) {
                destTerm = d;
            } else if constexpr (kAlpha == ColourSource::Constant) {
                destTerm = join<W>(scaled<W>(split<W>(d), k.inverseAlpha));
            } else {
                destTerm = join<W>(scaled<W>(split<W>(d), inverse<W>(a)));
            }
        }
        // Saturating byte sums: the blend's min(255, source + dest) per channel.
        return W::bitOr(W::addSaturated8(sourceTerm, destTerm), opaque);
    }
}

// A span, texels read forwards or (kReversed, a mirrored row) from texels[0] backwards. The
// last pixels take the same step with masked loads and stores: each lane depends on its own
// texel and pixel only, and the lanes past the span are never stored.
template <class W, ColourSource kColour, ColourSource kAlpha, BlendKind kBlend, bool kReversed>
WIDE_TARGET inline void shadeRowWith(std::uint32_t* dst, const std::uint32_t* texels, int count,
                                     const Shading& s, const WideConstants<W>& k) {
    using Pixels = typename W::Pixels;
    constexpr int kGroup = W::kPixels;
    constexpr bool kTextured =
        kColour != ColourSource::Constant || kAlpha != ColourSource::Constant;
    // Transparent texels leave the pixels only when the alpha comes from them.
    constexpr bool kSkipsClear = (kBlend == BlendKind::Lerp || kBlend == BlendKind::AddAlpha) &&
                                 kAlpha != ColourSource::Constant;
    // Opaque texels make the blend a plain one: Lerp gives the colour, AddAlpha adds it.
    constexpr bool kSkipsOpaque = (kBlend == BlendKind::Lerp || kBlend == BlendKind::AddAlpha) &&
                                  kAlpha == ColourSource::Texture;
    constexpr BlendKind kOpaqueBlend =
        kBlend == BlendKind::Lerp ? BlendKind::Off : BlendKind::AddOne;
    int i = 0;
    for (; i + kGroup <= count; i += kGroup) {
        Pixels t = W::zero();
        if constexpr (kTextured) {
            t = kReversed ? W::loadReversed(texels - i) : W::load(texels + i);
            if constexpr (kSkipsClear) {
                if (W::allClear(t))
                    continue;
            }
            if constexpr (kSkipsOpaque) {
                if (W::allOpaque(t)) {
                    const Pixels d = kOpaqueBlend == BlendKind::Off ? W::zero() : W::load(dst + i);
                    W::store(dst + i, shadeGroup<W, kColour, kAlpha, kOpaqueBlend>(t, d, s, k));
                    continue;
                }
            }
        }
        Pixels d = W::zero();
        if constexpr (kBlend != BlendKind::Off) {
            d = W::load(dst + i);
        }
        W::store(dst + i, shadeGroup<W, kColour, kAlpha, kBlend>(t, d, s, k));
    }
    const int rest = count - i;
    if (rest == 0)
        return;
    const auto inSpan = W::firstLanes(rest);
    Pixels t = W::zero();
    if constexpr (kTextured) {
        t = kReversed ? W::loadReversedPart(texels - i, rest) : W::loadPart(texels + i, inSpan);
    }
    Pixels d = W::zero();
    if constexpr (kBlend != BlendKind::Off) {
        d = W::loadPart(dst + i, inSpan);
    }
    W::storePart(dst + i, inSpan, shadeGroup<W, kColour, kAlpha, kBlend>(t, d, s, k));
}

template <class W, ColourSource kColour, ColourSource kAlpha, BlendKind kBlend, bool kReversed>
WIDE_TARGET void shadeRow(std::uint32_t* dst, const std::uint32_t* texels, int count,
                          const Shading& s) {
    shadeRowWith<W, kColour, kAlpha, kBlend, kReversed>(dst, texels, count, s, wideConstants<W>(s));
}

// Rows of a quad with the constants built once.
template <class W, ColourSource kColour, ColourSource kAlpha, BlendKind kBlend, bool kReversed>
WIDE_TARGET void shadeBlock(std::uint32_t* dst, int pitch, const std::uint32_t* texels,
                            int texelPitch, int count, int rows, const Shading& s) {
    const WideConstants<W> k = wideConstants<W>(s);
    for (int r = 0; r < rows; ++r, dst += pitch) {
        shadeRowWith<W, kColour, kAlpha, kBlend, kReversed>(dst, texels, count, s, k);
        if (texels)
            texels += texelPitch;
    }
}

// The texels with every channel times the matching channel of k; kPremultiply: each colour
// channel of that times its alpha as well (the alpha lanes times 255, which keeps them).
template <class W, bool kPremultiply>
WIDE_TARGET inline typename W::Pixels multiplied(typename W::Pixels texels, const Channels<W>& k) {
    const Channels<W> product = scaled<W>(split<W>(texels), k);
    if constexpr (!kPremultiply) {
        return join<W>(product);
    } else {
        const typename W::Pixels alpha = W::spreadAlpha(join<W>(product));
        const typename W::Pixels keepAlpha =
            W::bitOr(W::bitAnd(alpha, W::lanes32(0x0000FFFFu)), W::lanes32(0x00FF0000u));
        return join<W>(scaled<W>(product, Channels<W>{alpha, keepAlpha}));
    }
}

template <class W, bool kPremultiply>
WIDE_TARGET void multiplyChannels(std::uint32_t* out, const std::uint32_t* texels, int count,
                                  std::uint32_t factors) {
    const Channels<W> k = split<W>(W::lanes32(factors));
    int i = 0;
    for (; i + W::kPixels <= count; i += W::kPixels)
        W::store(out + i, multiplied<W, kPremultiply>(W::load(texels + i), k));
    if (i < count) {
        const auto inSpan = W::firstLanes(count - i);
        W::storePart(out + i, inSpan,
                     multiplied<W, kPremultiply>(W::loadPart(texels + i, inSpan), k));
    }
}

template <class W, bool kReversed>
struct WideRows {
    using Function = SpanFunction;
    template <ColourSource kColour, ColourSource kAlpha, BlendKind kBlend>
    static constexpr SpanFunction row = shadeRow<W, kColour, kAlpha, kBlend, kReversed>;
};

template <class W, bool kReversed>
struct WideBlocks {
    using Function = BlockFunction;
    template <ColourSource kColour, ColourSource kAlpha, BlendKind kBlend>
    static constexpr BlockFunction row = shadeBlock<W, kColour, kAlpha, kBlend, kReversed>;
};

}  // namespace
}  // namespace soft3d
