// Per-pixel shading of the software rasteriser: the stage-0 colour and alpha operations and the
// blend, resolved once per draw into one span function. Platform-internal.
#pragma once

#include <cstdint>

#include "platform/rasterizer/d3d_rasterizer.h"

namespace soft3d {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// PremultipliedTexture: the texel's colour is already times its alpha; only with the alpha from
// the texture and a blend weighted by it (Lerp, AddAlpha).
enum class ColourSource { Constant, Texture, TextureTimesConstant, PremultipliedTexture };
enum class BlendKind { Off, Lerp, AddOne, AddAlpha, Generic };

// What one draw computes per pixel, resolved from the device state once per draw.
struct Shading {
    ColourSource colour = ColourSource::Constant;
    ColourSource alpha = ColourSource::Constant;
    std::uint32_t colourConstant = 0;  // RGB of the constant or the multiplier
    std::uint32_t alphaConstant = 0;   // 0..255
    BlendKind blend = BlendKind::Off;
    DWORD sourceFactor = D3DBLEND_ONE;
    DWORD destFactor = D3DBLEND_ZERO;
};

// Shades `count` pixels of a span; texels is null for untextured draws.
using SpanFunction = void (*)(std::uint32_t* dst, const std::uint32_t* texels, int count,
                              const Shading& shading);

Shading resolveShading(const PixelState& state, bool textured, std::uint32_t diffuse);
SpanFunction pickSpanFunction(const Shading& shading);

// True when the span function only copies its texels with the unused byte set (blending off,
// colour from the texture): such spans may be fetched straight into the back buffer.
bool copiesTexels(const Shading& shading);

// With the wide loops, a span function that reads its texels backwards from the pointer it is
// given (a mirrored row, without a fetch into scratch first); null where there is none.
SpanFunction pickReversedSpanFunction(const Shading& shading);

// Shades `rows` rows of `count` pixels with one set-up: row r goes to dst + r * pitch from
// texels + r * texelPitch on, or from there backwards in the reversed form (a mirrored row);
// texels is null for untextured draws.
using BlockFunction = void (*)(std::uint32_t* dst, int pitch, const std::uint32_t* texels,
                               int texelPitch, int count, int rows, const Shading& shading);

// With the wide loops, the block function of the shading, forwards or reversed; null where
// there is none (the span functions then serve row by row).
BlockFunction pickBlockFunction(const Shading& shading, bool reversed);

// out[i] = texels[i] with each channel times the matching channel of `factors`, rounded as
// the shading rounds a product (a factor of 255 keeps the channel); with `premultiply`, each
// colour channel of that then times its alpha as well, rounded alike.
void multiplyChannels(std::uint32_t* out, const std::uint32_t* texels, int count,
                      std::uint32_t factors, bool premultiply);

// Whether the wide loops (AVX2 or wider) run: the processor has them and no test asked for the
// baseline.
bool useWideKernels();

// The families of loops, from the baseline that every processor runs to the widest.
enum class ShadingLoops { Baseline, Avx2, Avx512 };

// The widest loops this processor has, and the loops in use.
ShadingLoops widestShadingLoops();
ShadingLoops activeShadingLoops();

// Tests: shade (and fetch) with loops no wider than `widest`, even where the processor has
// wider ones, so that every family can be held against the baseline.
void limitShadingLoops(ShadingLoops widest);

// Tests: limitShadingLoops(ShadingLoops::Baseline), or back to the widest.
void useBaselineShading(bool baseline);

}  // namespace soft3d
