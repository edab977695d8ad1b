// A draw's shading resolved from the device state once, with the loops that shade its spans.
#include "platform/rasterizer/d3d_draw_context.h"

namespace soft3d {
namespace {

// Where every alpha is 255, a blend weighted by it is a plain write or a plain sum, which the
// copy and add loops do faster with the same pixels.
Shading withFullAlpha(Shading s, const Image* texture) {
    const bool fullAlpha = (s.alpha == ColourSource::Texture && texture && texture->opaque) ||
                           (s.alpha == ColourSource::Constant && s.alphaConstant == 255);
    if (fullAlpha && s.blend == BlendKind::Lerp) {
        s.blend = BlendKind::Off;
    } else if (fullAlpha && s.blend == BlendKind::AddAlpha) {
        s.blend = BlendKind::AddOne;
    }
    return s;
}

}  // namespace

DrawContext makeContext(const Image* texture, const PixelState& state, std::uint32_t diffuse,
                        std::uint32_t* target, int pitch, std::uint32_t* scratch) {
    return makeContext(texture, resolveShading(state, texture != nullptr, diffuse), target, pitch,
                       scratch);
}

DrawContext makeContext(const Image* texture, const Shading& resolved, std::uint32_t* target,
                        int pitch, std::uint32_t* scratch) {
    DrawContext c{texture, withFullAlpha(resolved, texture), nullptr, false, target, pitch, scratch,
                  nullptr};
    c.shade = pickSpanFunction(c.shading);
    c.copies = texture && copiesTexels(c.shading);
    c.shadeReversed = texture ? pickReversedSpanFunction(c.shading) : nullptr;
    return c;
}

}  // namespace soft3d
