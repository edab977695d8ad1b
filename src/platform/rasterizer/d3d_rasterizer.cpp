// The software rasteriser: recorded calls drawn band by band, axis-aligned quads row by row from
// what was worked out when they were recorded (other fans: d3d_rasterizer_triangles.cpp).
#include "platform/rasterizer/d3d_rasterizer.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>

#include "platform/common/unsupported.h"
#include "platform/rasterizer/d3d_draw_context.h"
#include "platform/rasterizer/d3d_shading.h"
#include "platform/rasterizer/d3d_texel_fetch.h"
#include "platform/rasterizer/d3d_triangle_rows.h"

namespace soft3d {
namespace {

// The texel index floor(texels) wrapped by the mask: the whole texel of toFixed(texels), with a
// cheaper floor where the value fits an int.
inline int wrappedTexel(double texels, int mask) {
    if (std::fabs(texels) < 2147483648.0) {
        const int truncated = static_cast<int>(texels);
        return (truncated - (static_cast<double>(truncated) > texels ? 1 : 0)) & mask;
    }
    return static_cast<int>((toFixed(texels) >> 32) & mask);
}

// The texel rows of pixel rows y0 .. y0 + rows - 1 of an axis-aligned quad: row i reads texel row
// floor((vt + (y0 + i + 0.5 - yt) * dvdy) * height), wrapped.
struct TexelRowPlane {
    double vt, yt, dvdy, height;
    double at(int y) const { return (vt + (y + 0.5 - yt) * dvdy) * height; }
};

// Four rows at a time by the same operations in the same order, so the same values; only where
// every value fits an int (they change monotonically with y, so the ends tell).
__attribute__((target("avx2"))) int texelRowsWide(const std::uint32_t** out, int y0, int rows,
                                                  const TexelRowPlane& p, const Image& texture) {
    const double limit = 2147483648.0;
    if (!(std::fabs(p.at(y0)) < limit && std::fabs(p.at(y0 + rows - 1)) < limit))
        return 0;
    const __m256d half = _mm256_set1_pd(0.5), yt = _mm256_set1_pd(p.yt);
    const __m256d dvdy = _mm256_set1_pd(p.dvdy), vt = _mm256_set1_pd(p.vt);
    const __m256d height = _mm256_set1_pd(p.height);
    const __m128i mask = _mm_set1_epi32(texture.height - 1);
    const __m128i rowShift =
        _mm_cvtsi32_si128(__builtin_ctz(static_cast<unsigned>(texture.width)) + 2);
    const __m256i base = _mm256_set1_epi64x(reinterpret_cast<long long>(texture.pixels.data()));
    __m128i y = _mm_add_epi32(_mm_set1_epi32(y0), _mm_setr_epi32(0, 1, 2, 3));
    int i = 0;
    for (; i + 4 <= rows; i += 4) {
        const __m256d centre = _mm256_sub_pd(_mm256_add_pd(_mm256_cvtepi32_pd(y), half), yt);
        const __m256d texels =
            _mm256_mul_pd(_mm256_add_pd(vt, _mm256_mul_pd(centre, dvdy)), height);
        const __m128i row = _mm_and_si128(_mm256_cvttpd_epi32(_mm256_floor_pd(texels)), mask);
        const __m256i address =
            _mm256_add_epi64(base, _mm256_sll_epi64(_mm256_cvtepi32_epi64(row), rowShift));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), address);
        y = _mm_add_epi32(y, _mm_set1_epi32(4));
    }
    return i;
}

void texelRows(const std::uint32_t** out, int y0, int rows, const TexelRowPlane& p,
               const Image& texture) {
    int i = useWideKernels() ? texelRowsWide(out, y0, rows, p, texture) : 0;
    for (; i < rows; ++i) {
        const int row = wrappedTexel(p.at(y0 + i), texture.height - 1);
        out[i] = texture.pixels.data() + static_cast<std::size_t>(row) * texture.width;
    }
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

bool contains(const ClipRect& outer, const ClipRect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

}  // namespace

struct PreparedQuad {
    DrawContext context;  // no target (rows are drawn by address); scratch set when drawn
    ClipRect covered;     // within the recorded clip
    std::int64_t tu;      // the texel column of the first covered pixel, 32.32
    std::int64_t stepU;
    int firstU;  // the texel column of the first covered pixel
    RowFetch fetch;
    BlockFunction block;  // shades every row of a contiguous or reversed quad, or null
    TexelRowPlane rows;
};

namespace {

bool prepareQuad(const Rectangle& r, const Vertex& first, const Image* texture,
                 const PixelState& state, const ClipRect& clip, PreparedQuad* quad) {
    if (r.culled)
        return false;
    quad->covered = coveredPixels(r, clip);
    const ClipRect& covered = quad->covered;
    if (covered.left >= covered.right || covered.top >= covered.bottom)
        return false;
    quad->context = makeContext(texture, state, first.diffuse, nullptr, 0, nullptr);
    const double texW = texture ? texture->width : 0;
    const double texH = texture ? texture->height : 0;
    const double dudx = (r.ur - r.ul) / (r.xr - r.xl);
    const double dvdy = (r.vb - r.vt) / (r.yb - r.yt);
    quad->tu = toFixed((r.ul + (covered.left + 0.5 - r.xl) * dudx) * texW);
    quad->stepU = toFixed(dudx * texW);
    quad->rows = TexelRowPlane{r.vt, r.yt, dvdy, texH};
    // Every row reads the same columns, so how a row is fetched is settled once per quad.
    const int count = covered.right - covered.left;
    quad->firstU = texture ? static_cast<int>((quad->tu >> 32) & (texture->width - 1)) : 0;
    quad->fetch = texture ? rowFetchOf(quad->stepU, quad->firstU, count, texture->width)
                          : RowFetch::Contiguous;
    quad->block = quad->fetch == RowFetch::Stepped
                      ? nullptr
                      : pickBlockFunction(quad->context.shading, quad->fetch == RowFetch::Reversed);
    return true;
}

}  // namespace

Rasterizer::Rasterizer() = default;
Rasterizer::~Rasterizer() = default;

void markOpaque(Image& image) {
    image.opaque = std::all_of(image.pixels.begin(), image.pixels.end(),
                               [](std::uint32_t texel) { return (texel >> 24) == 0xFF; });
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
    // A quad's row may span the whole buffer, a triangle's span is fetched in chunks.
    scratch_.resize(std::max(kMaxSpan, width));
    texelRows_.resize(height);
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
    commands_.push_back(Command{0, 0, argb, nullptr, PixelState{}, bounds, ClipRect{}, -1});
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
    float minY = vertices[0].y;
    float maxY = vertices[0].y;
    for (int i = 0; i < triangles + 2; ++i) {
        if (vertices[i].diffuse != vertices[0].diffuse) {
            PLATFORM_UNSUPPORTED("DrawPrimitiveUP with per-vertex colours");
        }
        if (vertices[i].rhw != 1.0f) {
            PLATFORM_UNSUPPORTED("DrawPrimitiveUP with perspective (rhw other than 1)");
        }
        minY = std::min(minY, vertices[i].y);
        maxY = std::max(maxY, vertices[i].y);
    }
    // Rows outside the fan's vertical extent are never covered; the bound only skips bands.
    ClipRect bounds{std::max(clip.left, 0), std::max({clip.top, 0, firstCentreFrom(minY)}),
                    std::min(clip.right, width_),
                    std::min({clip.bottom, height_, firstCentreFrom(maxY) + 1})};
    if (bounds.left >= bounds.right || bounds.top >= bounds.bottom)
        return;
    ClipRect overwrites{};
    int quad = -1;
    Rectangle r;
    if (triangles == 2 && asRectangle(vertices, &r)) {
        PreparedQuad prepared;
        if (!prepareQuad(r, vertices[0], texture, state, bounds, &prepared))
            return;  // culled or between pixel centres
        // With blending off a rectangle writes every pixel it covers whatever its texels hold.
        if (!state.blendEnabled)
            overwrites = prepared.covered;
        quad = static_cast<int>(preparedQuads_.size());
        preparedQuads_.push_back(prepared);
    }
    commands_.push_back(Command{static_cast<int>(recordedVertices_.size()), triangles, 0, texture,
                                state, bounds, overwrites, quad});
    recordedVertices_.insert(recordedVertices_.end(), vertices, vertices + triangles + 2);
    flushWhenFull();
}

// The recorded calls are drawn a band of rows at a time, so that the band stays in the cache
// through every call instead of the whole frame going through memory once per layer. Each
// pixel still sees the calls in their order, and every row of a call is worked out from its
// own y alone (the spans, texel rows and columns), so clipping a call to a band leaves the
// rows inside the band exactly as drawing the call whole.
void Rasterizer::flush() {
    // 128 rows of 800 pixels (400 KB) stay within a core's second-level cache, and fewer
    // bands mean fewer calls clipped and set up again (triangles, a quad's rows) for each band
    // they cross.
    constexpr int kBandRows = 128;
    for (int top = 0; top < height_ && !commands_.empty(); top += kBandRows) {
        const int bottom = std::min(top + kBandRows, height_);
        for (std::size_t i = 0; i < commands_.size(); ++i) {
            const Command& command = commands_[i];
            ClipRect band = command.bounds;
            band.top = std::max(band.top, top);
            band.bottom = std::min(band.bottom, bottom);
            if (band.top >= band.bottom)
                continue;
            if (command.triangles == 0) {
                // A clear that the next call overwrites whole (the background) is not seen.
                const bool hidden =
                    i + 1 < commands_.size() && contains(commands_[i + 1].overwrites, band);
                if (!hidden)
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
    // The texel row of every pixel row is worked out before any is drawn, which keeps the
    // arithmetic out of the drawing loops.
    const std::uint32_t** rowTexels = texture ? texelRows_.data() : nullptr;
    if (texture)
        texelRows(rowTexels, y0, rows, quad.rows, *texture);
    if (quad.block) {
        quad.block(dst, width_, rowTexels, quad.firstU, count, rows, c.shading);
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
            columnTexels_.prepare(quad.tu, quad.stepU, count, texture->width);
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
