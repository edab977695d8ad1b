// Our software rasteriser under both Direct3D forms: triangle fans of pre-transformed vertices
// into a 32-bit X8R8G8B8 back buffer, point-sampled A8R8G8B8 textures, the stage-0 colour and
// alpha operations and the blend factors the game sets. Platform-internal.
//
// Arithmetic, per 8-bit channel: a product of two channels is x*y/255 rounded to nearest; a
// blend is min(255, round(src*srcFactor/255) + round(dst*destFactor/255)). Pixel centres lie at
// (x + 0.5, y + 0.5); a pixel is covered when its centre lies inside a triangle or on its top or
// left edge. A texture is sampled at texel floor(u * width), floor(v * height), wrapping.
// With no texture bound, stage 0 acts as disabled: the vertex colour and alpha pass through.
//
// Clears and draws are recorded and drawn together at flush (or when the pixels are read),
// a band of rows at a time; textures must outlive the flush.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/common/texel_store.h"
#include "platform/rasterizer/d3d_modulated_textures.h"
#include "platform/rasterizer/d3d_overwritten_pixels.h"
#include "platform/rasterizer/d3d_texel_fetch.h"
#include "platform/rasterizer/d3d_types.h"

namespace soft3d {

struct Vertex {
    float x;
    float y;
    float z;
    float rhw;
    std::uint32_t diffuse;
    float u;
    float v;
};
static_assert(sizeof(Vertex) == 28, "the layout of D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1");

// An A8R8G8B8 image with power-of-two sides.
struct Image {
    int width = 0;
    int height = 0;
    TexelBuffer pixels;
    bool opaque = false;  // every texel's alpha is 255 (see markOpaque)
    // A new number from each markOpaque, 0 before any: what the rasteriser made from the texels
    // (a texture times a constant) is kept from one flush to the next while it stays the same.
    std::uint64_t version = 0;
};

// Sets image.opaque from the texels and gives the image a new version; call it again whenever
// they change.
void markOpaque(Image& image);

struct ClipRect {
    int left = 0;
    int top = 0;
    int right = 0;   // exclusive
    int bottom = 0;  // exclusive
};

// Device state that shapes a pixel: the render states and the stage-0 texture-stage states.
struct PixelState {
    bool blendEnabled = false;
    bool alphaTestEnabled = false;
    DWORD sourceBlend = D3DBLEND_ONE;
    DWORD destBlend = D3DBLEND_ZERO;
    DWORD colorOp = D3DTOP_MODULATE;
    DWORD colorArg1 = D3DTA_TEXTURE;
    DWORD colorArg2 = D3DTA_CURRENT;
    DWORD alphaOp = D3DTOP_SELECTARG1;
    DWORD alphaArg1 = D3DTA_TEXTURE;
    DWORD alphaArg2 = D3DTA_CURRENT;
    // Not a device state: the rasteriser's own mark that the texture's colour already holds the
    // colour times the alpha (each channel rounded as the shading rounds a product).
    bool premultiplied = false;
};

// True when the value is one this rasteriser implements for the state.
bool isSupportedRenderState(D3DRENDERSTATETYPE state, DWORD value);
bool isSupportedStageState(D3DTEXTURESTAGESTATETYPE type, DWORD value);

// An axis-aligned quad worked out once when recorded, for every band it crosses.
struct PreparedQuad;

class Rasterizer {
  public:
    Rasterizer();
    ~Rasterizer();
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;

    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels with every recorded call drawn.
    const std::vector<std::uint32_t>& pixels() const;

    // Hands the finished frame over to `other` (swapped when the sizes match); the buffer left
    // behind holds an older frame, as after a discarding present.
    void swapPixels(std::vector<std::uint32_t>& other);
    // Fills the rectangle (clipped to the buffer) with the colour; the unused byte reads 0xFF.
    void clear(const ClipRect& area, std::uint32_t argb);
    // Draws `triangles` triangles of a fan. Every vertex must share one colour and have rhw 1.
    // The texture must stay alive and unchanged until the next flush.
    void drawTriangleFan(const Vertex* vertices, int triangles, const Image* texture,
                         const PixelState& state, const ClipRect& clip);
    // Draws what clear and drawTriangleFan recorded.
    void flush();

  private:
    // A recorded clear (no vertices) or fan, with the rows it may touch.
    struct Command {
        int firstVertex;
        int triangles;  // 0 for a clear
        std::uint32_t colour;
        const Image* texture;
        PixelState state;
        ClipRect bounds;      // within the buffer
        ClipRect touches;     // within bounds: the pixels it may change
        ClipRect overwrites;  // pixels a call sets without reading them (empty if none known)
        int quad;             // its PreparedQuad when it is an axis-aligned quad, else -1
    };

    void flushWhenFull();
    void markHidden(int top, int bottom);
    void clearNow(const ClipRect& area, std::uint32_t argb);
    void drawFanNow(const Vertex* vertices, int triangles, const Image* texture,
                    const PixelState& state, const ClipRect& clip);
    void drawPreparedQuad(const PreparedQuad& quad, int top, int bottom);
    void drawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Image* texture,
                      const PixelState& state, const ClipRect& clip);
    void drawTrianglePair(const Vertex* v, const Image* texture, const PixelState& state,
                          const ClipRect& clip);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::vector<std::uint32_t> scratch_;           // texels of one span
    ColumnTexels columnTexels_;                    // the columns of a stretched quad's rows
    std::vector<const std::uint32_t*> texelRows_;  // texel rows of a quad's pixel rows
    std::vector<std::int32_t> texelRowIndices_;    // and their indices
    std::vector<Command> commands_;
    std::vector<Vertex> recordedVertices_;
    std::vector<PreparedQuad> preparedQuads_;
    OverwrittenPixels overwritten_;  // of the band being drawn, by the calls after the one tested
    std::vector<char> hidden_;       // the recorded calls that the band does not show
    ModulatedTextures modulated_;    // textures of the recorded calls times their constants
};

}  // namespace soft3d
