// What the rasteriser's drawing paths share: texel positions in 32.32 fixed point, a draw's
// resolved shading and where its fetched texels go. Platform-internal.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/rasterizer/d3d_rasterizer.h"
#include "platform/rasterizer/d3d_shading.h"

namespace soft3d {

constexpr int kMaxSpan = 4096;

// Texel positions in 32.32 fixed point of texel units, stepped along a span.
constexpr double kFixedOne = 4294967296.0;
// floor by truncation and a step down for negative fractions: the same result as std::floor
// for every value within 2^62, without a library call per row. Beyond, the position is wrapped
// by whole multiples of 2^62, which leaves its texel bits as they are and keeps it within an
// int64 (the far coordinates of a damaged or hostile file); a NaN or infinite one is 0.
inline std::int64_t toFixed(double texels) {
    const double fixed = texels * kFixedOne;
    if (!(std::fabs(fixed) < 4.6e18)) {
        if (!std::isfinite(fixed))
            return 0;
        return static_cast<std::int64_t>(std::floor(std::fmod(fixed, 0x1p62)));
    }
    const std::int64_t truncated = static_cast<std::int64_t>(fixed);
    return truncated - (static_cast<double>(truncated) > fixed ? 1 : 0);
}

// How a run of pixels that reads one texel row reads it: one texel per pixel forwards or
// backwards (a mirrored sprite) without leaving the texture's width, or anything else, each
// texel found by its step. unitStep is +1 or -1 where each pixel reads the texel after or
// before the one of the pixel before it, else 0.
enum class RowFetch { Contiguous, Reversed, Stepped };

inline RowFetch rowFetchOf(int unitStep, int firstU, int count, int textureWidth) {
    if (unitStep == 1 && firstU + count <= textureWidth)
        return RowFetch::Contiguous;
    if (unitStep == -1 && firstU + 1 >= count)
        return RowFetch::Reversed;
    return RowFetch::Stepped;
}

// The unit step of a 32.32 step.
inline int unitStepOf(std::int64_t stepU) {
    constexpr std::int64_t kOneTexel = std::int64_t(1) << 32;
    return stepU == kOneTexel ? 1 : stepU == -kOneTexel ? -1 : 0;
}

// Everything a span needs besides its position.
struct DrawContext {
    const Image* texture;
    Shading shading;
    SpanFunction shade;
    bool copies;  // the span function only copies: texels go straight into the back buffer
    std::uint32_t* target;
    int pitch;
    std::uint32_t* scratch;      // kMaxSpan texels
    SpanFunction shadeReversed;  // shades a mirrored row straight from the texture, or null
};

// The context of a draw of the state, texture and colour into the target.
DrawContext makeContext(const Image* texture, const PixelState& state, std::uint32_t diffuse,
                        std::uint32_t* target, int pitch, std::uint32_t* scratch);
// The same from the shading already resolved from the state, texture and colour.
DrawContext makeContext(const Image* texture, const Shading& resolved, std::uint32_t* target,
                        int pitch, std::uint32_t* scratch);

// Where a fetch puts the texels of a chunk: the scratch run, or the screen when shading would
// only copy them with the unused byte set (the fetch sets it, so the pixels are the same).
struct FetchTarget {
    std::uint32_t* out;
    std::uint32_t orBits;
};
inline FetchTarget fetchTarget(const DrawContext& c, std::uint32_t* dst) {
    return c.copies ? FetchTarget{dst, kOpaque} : FetchTarget{c.scratch, 0};
}
inline void shadeFetched(const DrawContext& c, std::uint32_t* dst, int count) {
    if (!c.copies)
        c.shade(dst, c.scratch, count, c.shading);
}

}  // namespace soft3d
