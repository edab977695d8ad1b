// Modulated textures: a product pays for itself once its draws cover more pixels than it has
// texels, since each of those pixels would otherwise multiply its texel again.
#include "platform/rasterizer/d3d_modulated_textures.h"

#include "platform/rasterizer/d3d_rasterizer.h"
#include "platform/rasterizer/d3d_shading.h"

namespace soft3d {

ModulatedTextures::ModulatedTextures() = default;
ModulatedTextures::~ModulatedTextures() = default;

void ModulatedTextures::drop(Entry& entry) {
    if (entry.product)
        spare_.push_back(std::move(entry.product));
}

void ModulatedTextures::flushed() {
    std::size_t kept = 0;
    for (Entry& e : entries_) {
        if (e.used && e.product && e.version != 0) {
            e.used = false;
            e.pixels = 0;
            if (&entries_[kept] != &e)
                entries_[kept] = std::move(e);
            ++kept;
        } else {
            drop(e);
        }
    }
    entries_.resize(kept);
}

void ModulatedTextures::clear() {
    for (Entry& e : entries_)
        drop(e);
    entries_.clear();
}

const Image* ModulatedTextures::substitute(const Image* texture, PixelState* state,
                                           std::uint32_t diffuse, std::int64_t pixels,
                                           Shading* shading) {
    const Shading s = resolveShading(*state, true, diffuse);
    if (shading)
        *shading = s;
    const bool colour = s.colour == ColourSource::TextureTimesConstant;
    const bool alpha = s.alpha == ColourSource::TextureTimesConstant;
    // A blend weighted by the texel's alpha multiplies the colour by it at every pixel; the
    // product can hold that too, unless every alpha is 255 and the blend is a plain write.
    const bool premultiply = s.colour != ColourSource::Constant &&
                             s.alpha != ColourSource::Constant &&
                             (s.blend == BlendKind::Lerp || s.blend == BlendKind::AddAlpha) &&
                             !(texture->opaque && !alpha);
    if (!colour && !alpha && !premultiply)
        return texture;
    const std::uint32_t factors =
        (alpha ? s.alphaConstant << 24 : kOpaque) | (colour ? s.colourConstant : 0xFFFFFF);
    Entry* entry = nullptr;
    for (Entry& e : entries_) {
        if (e.source == texture && e.version == texture->version && e.factors == factors &&
            e.premultiplied == premultiply) {
            entry = &e;
            break;
        }
    }
    if (!entry)
        entry = &entries_.emplace_back(
            Entry{texture, texture->version, factors, premultiply, 0, false, nullptr});
    entry->used = true;
    entry->pixels += pixels;
    const std::int64_t texels = static_cast<std::int64_t>(texture->pixels.size());
    if (!entry->product && entry->pixels <= texels)
        return texture;
    if (!entry->product) {
        std::unique_ptr<Image> product;
        if (spare_.empty()) {
            product = std::make_unique<Image>();
        } else {
            product = std::move(spare_.back());
            spare_.pop_back();
        }
        product->width = texture->width;
        product->height = texture->height;
        product->pixels.resize(texture->pixels.size());
        multiplyChannels(product->pixels.data(), texture->pixels.data(), static_cast<int>(texels),
                         factors, premultiply);
        // An alpha times a constant below 255 is below 255.
        product->opaque = texture->opaque && !alpha;
        entry->product = std::move(product);
    }
    if (colour || premultiply) {
        state->colorOp = D3DTOP_SELECTARG1;
        state->colorArg1 = D3DTA_TEXTURE;
    }
    state->premultiplied = premultiply;
    if (alpha) {
        state->alphaOp = D3DTOP_SELECTARG1;
        state->alphaArg1 = D3DTA_TEXTURE;
    }
    if (shading)
        *shading = resolveShading(*state, true, diffuse);
    return entry->product.get();
}

}  // namespace soft3d
