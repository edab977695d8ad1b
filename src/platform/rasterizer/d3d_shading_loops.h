// The families of span loops behind pickSpanFunction, and how one instantiation of a family is
// picked for a draw's shading. Internal to the shading files.
#pragma once

#include "platform/rasterizer/d3d_shading.h"

namespace soft3d {

// Picks Loops::row<colour, alpha, blend> (the span or block function of one family, of type
// Loops::Function) for the shading.
template <class Loops, ColourSource kColour, ColourSource kAlpha>
typename Loops::Function selectBlend(BlendKind blend) {
    switch (blend) {
        case BlendKind::Off:
            return Loops::template row<kColour, kAlpha, BlendKind::Off>;
        case BlendKind::Lerp:
            return Loops::template row<kColour, kAlpha, BlendKind::Lerp>;
        case BlendKind::AddOne:
            return Loops::template row<kColour, kAlpha, BlendKind::AddOne>;
        case BlendKind::AddAlpha:
            return Loops::template row<kColour, kAlpha, BlendKind::AddAlpha>;
        default:
            return Loops::template row<kColour, kAlpha, BlendKind::Generic>;
    }
}

template <class Loops, ColourSource kColour>
typename Loops::Function selectAlpha(const Shading& s) {
    switch (s.alpha) {
        case ColourSource::Constant:
            return selectBlend<Loops, kColour, ColourSource::Constant>(s.blend);
        case ColourSource::Texture:
            return selectBlend<Loops, kColour, ColourSource::Texture>(s.blend);
        default:
            return selectBlend<Loops, kColour, ColourSource::TextureTimesConstant>(s.blend);
    }
}

template <class Loops>
typename Loops::Function selectSpanFunction(const Shading& s) {
    switch (s.colour) {
        case ColourSource::PremultipliedTexture:
            return s.blend == BlendKind::Lerp
                       ? Loops::template row<ColourSource::PremultipliedTexture,
                                             ColourSource::Texture, BlendKind::Lerp>
                       : Loops::template row<ColourSource::PremultipliedTexture,
                                             ColourSource::Texture, BlendKind::AddAlpha>;
        case ColourSource::Constant:
            return selectAlpha<Loops, ColourSource::Constant>(s);
        case ColourSource::Texture:
            return selectAlpha<Loops, ColourSource::Texture>(s);
        case ColourSource::TextureTimesConstant:
            break;
    }
    return selectAlpha<Loops, ColourSource::TextureTimesConstant>(s);
}

// The wide loops (d3d_shading_avx2.cpp, d3d_shading_avx512.cpp), for processors that have
// them, and their mirrored-row forms (texels read from the pointer backwards).
SpanFunction pickAvx2SpanFunction(const Shading& s);
SpanFunction pickAvx2ReversedSpanFunction(const Shading& s);
SpanFunction pickAvx512SpanFunction(const Shading& s);
SpanFunction pickAvx512ReversedSpanFunction(const Shading& s);
BlockFunction pickAvx2BlockFunction(const Shading& s, bool reversed);
BlockFunction pickAvx512BlockFunction(const Shading& s, bool reversed);

void multiplyChannelsAvx2(std::uint32_t* out, const std::uint32_t* texels, int count,
                          std::uint32_t factors, bool premultiply);
void multiplyChannelsAvx512(std::uint32_t* out, const std::uint32_t* texels, int count,
                            std::uint32_t factors, bool premultiply);

}  // namespace soft3d
