// Textures multiplied once by the constant colour or alpha of the draws that read them (and their
// colour by their alpha for the blends weighted by it), so that those draws shade from the product
// as from a plain texture. Platform-internal.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace soft3d {

struct Image;
struct PixelState;
struct Shading;

class ModulatedTextures {
  public:
    // For a textured draw covering about `pixels` pixels: where stage 0 multiplies the texture
    // by a constant, or the blend weights the texel's colour by its alpha, and the product is
    // kept from the last flush or the draws of this texture and constant recorded in this flush
    // have covered more pixels than the texture has texels: the texture already multiplied
    // (made once), with *state changed to read it alone (and marked premultiplied where the
    // colour is times the alpha as well). Else the texture as it is. Either gives the same
    // pixels, the product being rounded as the shading rounds it. `shading`, when given, gets
    // the shading resolved from *state as it is left.
    const Image* substitute(const Image* texture, PixelState* state, std::uint32_t diffuse,
                            std::int64_t pixels, Shading* shading);
    ModulatedTextures();
    ~ModulatedTextures();
    // After a flush: the products that its draws read are kept for the next one where their
    // texture has a version (a texture of the same version has the same texels, and no other
    // texture has it); the rest are dropped, as their textures may change or go.
    void flushed();
    // Drops every product.
    void clear();

  private:
    struct Entry {
        const Image* source;
        std::uint64_t version;  // the source's when multiplied
        std::uint32_t factors;  // per channel; 255 where the channel is not multiplied
        bool premultiplied;     // the colour times the alpha as well
        std::int64_t pixels;    // covered by the draws of this flush
        bool used;              // by a draw of this flush
        std::unique_ptr<Image> product;
    };
    void drop(Entry& entry);
    std::vector<Entry> entries_;
    // Products of earlier flushes, whose buffers the next products take over.
    std::vector<std::unique_ptr<Image>> spare_;
};

}  // namespace soft3d
