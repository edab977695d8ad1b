// The software rasteriser: recorded calls drawn band by band, axis-aligned quads row by row from
// what was worked out when they were recorded (other fans: d3d_rasterizer_triangles.cpp).
#include "platform/rasterizer/d3d_rasterizer.h"

#include <algorithm>
#include <atomic>

#include "platform/common/unsupported.h"
#include "platform/rasterizer/d3d_draw_context.h"
#include "platform/rasterizer/d3d_shading.h"
#include "platform/rasterizer/d3d_texel_fetch.h"
#include "platform/rasterizer/d3d_texel_line.h"
#include "platform/rasterizer/d3d_triangle_rows.h"

namespace soft3d {
namespace {

// The texel rows of pixel rows y0 .. y0 + rows - 1 of an axis-aligned quad.
void texelRows(const std::uint32_t** out, std::int32_t* indices, int y0, int rows,
               const TexelLine& line, const Image& texture) {
    line.texels(y0, rows, indices);
    for (int i = 0; i < rows; ++i)
        out[i] = texture.pixels.data() + static_cast<std::size_t>(indices[i]) * texture.width;
}

// A quad whose u follows x and v follows y only, by its edges and their texture coordinates.
struct Rectangle {
    bool culled;  // back-facing or empty
    double xl, xr, yt, yb;
    double ul, ur, vt, vb;
};

bool asRectangle(const Vertex* v, Rectangle* r) {
    const bool rowsFirst = v[0].y == v[1].y && v[1].x == v[2].x && v[2].y == v[3].y &&
                           v[3].x == v[0].x && v[0].u == v[3].u && v[1].u == v[2].u &&
                           v[0].v == v[1].v && v[2].v == v[3].v;
    const bool columnsFirst = v[0].x == v[1].x && v[1].y == v[2].y && v[2].x == v[3].x &&
                              v[3].y == v[0].y && v[0].u == v[1].u && v[2].u == v[3].u &&
                              v[0].v == v[3].v && v[1].v == v[2].v;
    if (!rowsFirst && !columnsFirst)
        return false;
    // a and b: two opposite corners; their u and v belong to their x and y.
    const Vertex& a = v[0];
    const Vertex& b = v[2];
    const bool aLeft = a.x < b.x;
    const bool aTop = a.y < b.y;
    *r = Rectangle{cross(v[0], v[1], v[2]) <= 0,
                   aLeft ? a.x : b.x,
                   aLeft ? b.x : a.x,
                   aTop ? a.y : b.y,
                   aTop ? b.y : a.y,
                   aLeft ? a.u : b.u,
                   aLeft ? b.u : a.u,
                   aTop ? a.v : b.v,
                   aTop ? b.v : a.v};
    return true;
}

// The pixels whose centres the rectangle covers (top and left edges inclusive), within clip.
ClipRect coveredPixels(const Rectangle& r, const ClipRect& clip) {
    return ClipRect{
        std::max(firstCentreFrom(r.xl), clip.left), std::max(firstCentreFrom(r.yt), clip.top),
        std::min(firstCentreFrom(r.xr), clip.right), std::min(firstCentreFrom(r.yb), clip.bottom)};
}

}  // namespace

struct PreparedQuad {
    // Made in place and then filled in by prepareQuad: a constructor of its own keeps
    // emplace_back from clearing the whole record first.
    PreparedQuad() {}
    DrawContext context;  // no target (rows are drawn by address); scratch set when drawn
    ClipRect covered;     // within the recorded clip
    TexelLine columns;    // the texel column of each pixel of a row
    TexelLine rows;       // the texel row of each pixel row
    int firstU;           // the texel column of the first covered pixel
    RowFetch fetch;
    BlockFunction block;  // shades every row of a contiguous or reversed quad, or null
};

namespace {

bool prepareQuad(const Rectangle& r, const Image* texture, const Shading& shading,
                 const ClipRect& clip, PreparedQuad* quad) {
    if (r.culled)
        return false;
    quad->covered = coveredPixels(r, clip);
    const ClipRect& covered = quad->covered;
    if (covered.left >= covered.right || covered.top >= covered.bottom)
        return false;
    quad->context = makeContext(texture, shading, nullptr, 0, nullptr);
    quad->firstU = 0;
    quad->fetch = RowFetch::Contiguous;
    if (texture) {
        quad->columns =
            TexelLine(r.xl, r.xr, r.ul, r.ur, texture->width, covered.left, covered.right);
        quad->rows =
            TexelLine(r.yt, r.yb, r.vt, r.vb, texture->height, covered.top, covered.bottom);
        // Every row reads the same columns, so how a row is fetched is settled once per quad.
        quad->firstU = quad->columns.at(covered.left);
        quad->fetch = rowFetchOf(quad->columns.unitStep(), quad->firstU,
                                 covered.right - covered.left, texture->width);
    }
    quad->block = quad->fetch == RowFetch::Stepped
                      ? nullptr
                      : pickBlockFunction(quad->context.shading, quad->fetch == RowFetch::Reversed);
    return true;
}

}  // namespace

Rasterizer::Rasterizer() = default;
Rasterizer::~Rasterizer() = default;

void markOpaque(Image& image) {
    static std::atomic<std::uint64_t> lastVersion{0};
    image.opaque = std::all_of(image.pixels.begin(), image.pixels.end(),
                               [](std::uint32_t texel) { return (texel >> 24) == 0xFF; });
    image.version = ++lastVersion;
}

bool isSupportedRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    switch (state) {
        case D3DRS_ALPHABLENDENABLE:
        case D3DRS_ALPHATESTENABLE:
            return value == 0 || value == 1;
        case D3DRS_SRCBLEND:
        case D3DRS_DESTBLEND:
            return value == D3DBLEND_ZERO || value == D3DBLEND_ONE || value == D3DBLEND_SRCALPHA ||
                   value == D3DBLEND_INVSRCALPHA;
    }
    return false;
}

bool isSupportedStageState(D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    switch (type) {
        case D3DTSS_COLOROP:
        case D3DTSS_ALPHAOP:
            return value == D3DTOP_DISABLE || value == D3DTOP_SELECTARG1 ||
                   value == D3DTOP_SELECTARG2 || value == D3DTOP_MODULATE;
        case D3DTSS_COLORARG1:
        case D3DTSS_COLORARG2:
        case D3DTSS_ALPHAARG1:
        case D3DTSS_ALPHAARG2:
            return value == D3DTA_DIFFUSE || value == D3DTA_CURRENT || value == D3DTA_TEXTURE;
    }
    return false;
}

void Rasterizer::resize(int width, int height) {
    commands_.clear();
    recordedVertices_.clear();
    preparedQuads_.clear();
    modulated_.clear();
    // A quad's row may span the whole buffer, a triangle's span is fetched in chunks.
    scratch_.resize(std::max(kMaxSpan, width));
    texelRows_.resize(height);
    texelRowIndices_.resize(height);
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * height, kOpaque);
}

const std::vector<std::uint32_t>& Rasterizer::pixels() const {
    // Drawing what was recorded does not change the frame a caller sees, only when it is made.
    const_cast<Rasterizer*>(this)->flush();
    return pixels_;
}

void Rasterizer::swapPixels(std::vector<std::uint32_t>& other) {
    flush();
    if (other.size() == pixels_.size()) {
        pixels_.swap(other);
    } else {
        other = pixels_;
    }
}

void Rasterizer::clear(const ClipRect& area, std::uint32_t argb) {
    const ClipRect bounds{std::max(area.left, 0), std::max(area.top, 0),
                          std::min(area.right, width_), std::min(area.bottom, height_)};
    if (bounds.left >= bounds.right || bounds.top >= bounds.bottom)
        return;
    commands_.push_back(Command{0, 0, argb, nullptr, PixelState{}, bounds, bounds, bounds, -1});
    flushWhenFull();
}

// Any moment is a right one to draw what was recorded; a cap keeps a long run of calls
// without a scene end from growing the record without bound.
void Rasterizer::flushWhenFull() {
    constexpr std::size_t kMaxRecordedCalls = 65536;
    if (commands_.size() >= kMaxRecordedCalls)
        flush();
}

void Rasterizer::clearNow(const ClipRect& area, std::uint32_t argb) {
    for (int y = area.top; y < area.bottom; ++y) {
        std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
        std::fill(row + area.left, row + area.right, argb | kOpaque);
    }
}

void Rasterizer::drawTriangleFan(const Vertex* vertices, int triangles, const Image* texture,
                                 const PixelState& state, const ClipRect& clip) {
    float minX = vertices[0].x;
    float maxX = vertices[0].x;
    float minY = vertices[0].y;
    float maxY = vertices[0].y;
    for (int i = 0; i < triangles + 2; ++i) {
        if (vertices[i].diffuse != vertices[0].diffuse) {
            PLATFORM_UNSUPPORTED("DrawPrimitiveUP with per-vertex colours");
        }
        if (vertices[i].rhw != 1.0f) {
            PLATFORM_UNSUPPORTED("DrawPrimitiveUP with perspective (rhw other than 1)");
        }
        minX = std::min(minX, vertices[i].x);
        maxX = std::max(maxX, vertices[i].x);
        minY = std::min(minY, vertices[i].y);
        maxY = std::max(maxY, vertices[i].y);
    }
    // Rows outside the fan's vertical extent are never covered; the bound only skips bands.
    ClipRect bounds{std::max(clip.left, 0), std::max({clip.top, 0, firstCentreFrom(minY)}),
                    std::min(clip.right, width_),
                    std::min({clip.bottom, height_, firstCentreFrom(maxY) + 1})};
    if (bounds.left >= bounds.right || bounds.top >= bounds.bottom)
        return;
    // Only pixels whose centres lie within the fan's extent are covered.
    ClipRect touches{std::max(bounds.left, firstCentreFrom(minX)), bounds.top,
                     std::min(bounds.right, firstCentreFrom(maxX) + 1), bounds.bottom};
    Rectangle r;
    const bool rectangle = triangles == 2 && asRectangle(vertices, &r);
    // A rectangle's shading is resolved once here; a fan's when each band draws it.
    PixelState drawn = state;
    Shading shading;
    if (texture) {
        const std::int64_t pixels = std::int64_t(std::max(touches.right - touches.left, 0)) *
                                    (touches.bottom - touches.top);
        texture = modulated_.substitute(texture, &drawn, vertices[0].diffuse, pixels,
                                        rectangle ? &shading : nullptr);
    } else if (rectangle) {
        shading = resolveShading(drawn, false, vertices[0].diffuse);
    }
    ClipRect overwrites{};
    int quad = -1;
    if (rectangle) {
        // Made in place: the quad is large, and most are kept.
        PreparedQuad& prepared = preparedQuads_.emplace_back();
        if (!prepareQuad(r, texture, shading, bounds, &prepared)) {
            preparedQuads_.pop_back();
            return;  // culled or between pixel centres
        }
        touches = prepared.covered;
        // Without blending (blending off, or weighted by an alpha that is 255 for every texel
        // or the constant) a rectangle writes every pixel it covers whatever was there.
        if (prepared.context.shading.blend == BlendKind::Off)
            overwrites = prepared.covered;
        quad = static_cast<int>(preparedQuads_.size()) - 1;
    }
    commands_.push_back(Command{static_cast<int>(recordedVertices_.size()), triangles, 0, texture,
                                drawn, bounds, touches, overwrites, quad});
    recordedVertices_.insert(recordedVertices_.end(), vertices, vertices + triangles + 2);
    flushWhenFull();
}

// The recorded calls are drawn a band of rows at a time, so that the band stays in the cache
// through every call instead of the whole frame going through memory once per layer. Each
// pixel still sees the calls in their order, and every row of a call is worked out from its
// own y alone (the spans, texel rows and columns), so clipping a call to a band leaves the
// rows inside the band exactly as drawing the call whole. A call whose pixels in the band are
// all overwritten by later calls (the background under the map's tiles) is not drawn there,
// which leaves the same pixels.
void Rasterizer::flush() {
    if (commands_.empty())
        return;
    // 128 rows of 800 pixels (400 KB) stay within a core's second-level cache, and fewer
    // bands mean fewer calls clipped and set up again (triangles, a quad's rows) for each band
    // they cross.
    constexpr int kBandRows = 128;
    for (int top = 0; top < height_; top += kBandRows) {
        const int bottom = std::min(top + kBandRows, height_);
        markHidden(top, bottom);
        for (std::size_t i = 0; i < commands_.size(); ++i) {
            if (hidden_[i])
                continue;
            const Command& command = commands_[i];
            ClipRect band = command.bounds;
            band.top = std::max(band.top, top);
            band.bottom = std::min(band.bottom, bottom);
            if (command.triangles == 0) {
                clearNow(band, command.colour);
            } else if (command.quad >= 0) {
                drawPreparedQuad(preparedQuads_[command.quad], band.top, band.bottom);
            } else {
                drawFanNow(recordedVertices_.data() + command.firstVertex, command.triangles,
                           command.texture, command.state, band);
            }
        }
    }
    commands_.clear();
    recordedVertices_.clear();
    preparedQuads_.clear();
    modulated_.flushed();
}

// From the last call back: a call is hidden in the band when the calls after it overwrite all
// it touches there (or it touches nothing there); else what it overwrites joins them.
void Rasterizer::markHidden(int top, int bottom) {
    overwritten_.reset(width_, top, bottom);
    hidden_.assign(commands_.size(), 0);
    for (std::size_t i = commands_.size(); i-- > 0;) {
        const Command& command = commands_[i];
        const ClipRect touches{command.touches.left, std::max(command.touches.top, top),
                               command.touches.right, std::min(command.touches.bottom, bottom)};
        if (touches.top >= touches.bottom || overwritten_.coversAll(touches)) {
            hidden_[i] = 1;
            continue;
        }
        if (command.overwrites.left < command.overwrites.right) {
            overwritten_.add(
                ClipRect{command.overwrites.left, std::max(command.overwrites.top, top),
                         command.overwrites.right, std::min(command.overwrites.bottom, bottom)});
        }
    }
}

void Rasterizer::drawFanNow(const Vertex* vertices, int triangles, const Image* texture,
                            const PixelState& state, const ClipRect& clip) {
    if (triangles == 2) {
        drawTrianglePair(vertices, texture, state, clip);
        return;
    }
    for (int i = 1; i <= triangles; ++i) {
        drawTriangle(vertices[0], vertices[i], vertices[i + 1], texture, state, clip);
    }
}

// A rectangle whose u follows x and v follows y only: drawn row by row without edge tests.
void Rasterizer::drawPreparedQuad(const PreparedQuad& quad, int top, int bottom) {
    const int x0 = quad.covered.left;
    const int y0 = std::max(quad.covered.top, top);
    const int y1 = std::min(quad.covered.bottom, bottom);
    if (y0 >= y1)
        return;
    DrawContext c = quad.context;
    c.scratch = scratch_.data();
    const int count = quad.covered.right - x0;
    const int rows = y1 - y0;
    std::uint32_t* dst = pixels_.data() + static_cast<std::size_t>(y0) * width_ + x0;
    const Image* texture = c.texture;
    if (quad.block) {
        if (!texture) {
            quad.block(dst, width_, nullptr, 0, count, rows, c.shading);
            return;
        }
        // Rows that read the texel rows one after the other (or before the other) without
        // wrapping lie a texture row apart: one block shades them all.
        const int firstRow = quad.rows.at(y0);
        const RowFetch order = rowFetchOf(quad.rows.unitStep(), firstRow, rows, texture->height);
        if (order != RowFetch::Stepped) {
            const std::uint32_t* first =
                texture->pixels.data() + static_cast<std::size_t>(firstRow) * texture->width;
            const int texelPitch = order == RowFetch::Contiguous ? texture->width : -texture->width;
            quad.block(dst, width_, first + quad.firstU, texelPitch, count, rows, c.shading);
            return;
        }
    }
    // The texel row of every pixel row is worked out before any is drawn, which keeps the
    // arithmetic out of the drawing loops.
    const std::uint32_t** rowTexels = texture ? texelRows_.data() : nullptr;
    if (texture)
        texelRows(rowTexels, texelRowIndices_.data(), y0, rows, quad.rows, *texture);
    if (quad.block) {
        for (int i = 0; i < rows; ++i, dst += width_)
            quad.block(dst, width_, rowTexels[i] + quad.firstU, 0, count, 1, c.shading);
        return;
    }
    switch (quad.fetch) {
        case RowFetch::Contiguous:
            for (int i = 0; i < rows; ++i, dst += width_)
                c.shade(dst, texture ? rowTexels[i] + quad.firstU : nullptr, count, c.shading);
            return;
        case RowFetch::Reversed:
            for (int i = 0; i < rows; ++i, dst += width_) {
                const FetchTarget to = fetchTarget(c, dst);
                fetchReversed(to.out, rowTexels[i] + quad.firstU, count, to.orBits);
                shadeFetched(c, dst, count);
            }
            return;
        case RowFetch::Stepped: {
            // Stretched, shrunk or wrapping around the texture's edge: the columns of every row
            // worked out once.
            columnTexels_.prepare(quad.columns, x0, count, texture->width);
            for (int i = 0; i < rows; ++i, dst += width_) {
                const FetchTarget to = fetchTarget(c, dst);
                columnTexels_.fetch(to.out, rowTexels[i], to.orBits);
                shadeFetched(c, dst, count);
            }
            return;
        }
    }
}

}  // namespace soft3d
