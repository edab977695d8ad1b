// The software rasteriser: spans of covered pixels, their texels gathered, then shaded by the
// span function of the draw's state.
#include "platform/d3d_rasterizer.h"

#include <algorithm>
#include <cmath>

#include "platform/d3d_shading.h"
#include "platform/unsupported.h"

namespace soft3d {
namespace {

// Draws triangle fans of one flat colour, textured or not, into a buffer of 32-bit pixels held by
// the Rasterizer. A fan is checked and clipped, then takes either the quad path, which fills whole
// rows, or the triangle path, which finds each row's bounds from edge functions. Both resolve the
// pixel state to a Shading and a span function once per quad or triangle, then emit one row at a
// time through a DrawContext. Rows share the scratch_ and columns_ buffers, so resize must come
// before the first draw, and draws on one Rasterizer must not overlap in time.
constexpr int kMaxSpan = 4096;

// Texel positions in 32.32 fixed point of texel units, stepped along a span.
constexpr double kFixedOne = 4294967296.0;
// Floor, unlike a plain cast, rounds the same way on both sides of zero: a position just below 0
// becomes -1, and -1 >> 32 is texel -1, which the masks wrap to the last texel. Truncation would
// give texel 0.
inline std::int64_t toFixed(double texels) {
    return static_cast<std::int64_t>(std::floor(texels * kFixedOne));
}

// Everything a span needs besides its position.
struct DrawContext {
    // Null for an untextured draw. Width and height must be powers of two, because size - 1 serves
    // as the wrap mask.
    const Image* texture;
    Shading shading;
    SpanFunction shade;
    std::uint32_t* target;
    int pitch;
    std::uint32_t* scratch;  // kMaxSpan texels
};

// Gathers the texels of a span starting at texel position (tu, tv) and shades it.
void drawSpan(const DrawContext& c, int x, int y, int count, std::int64_t tu, std::int64_t tv,
              std::int64_t stepU, std::int64_t stepV) {
    std::uint32_t* dst = c.target + static_cast<std::size_t>(y) * c.pitch + x;
    // Without a texture, resolveShading makes both sources constant, so the span function reads no
    // texels and the scratch limit does not apply: the span goes out in one call.
    if (!c.texture) {
        c.shade(dst, nullptr, count, c.shading);
        return;
    }
    // With a width of 8 the mask is 7, so texel 9 wraps to 1 and texel -1 to 7.
    const int maskU = c.texture->width - 1;
    const int maskV = c.texture->height - 1;
    const std::uint32_t* pixels = c.texture->pixels.data();
    std::uint32_t* texels = c.scratch;
    while (count > 0) {
        // Gathered texels go through scratch, which holds kMaxSpan of them; a span of 5000 is
        // shaded as 4096 and then 904.
        const int chunk = std::min(count, kMaxSpan);
        if (stepV == 0) {
            const std::uint32_t* row =
                pixels + static_cast<std::size_t>((tv >> 32) & maskV) * c.texture->width;
            const int firstU = static_cast<int>((tu >> 32) & maskU);
            // Exactly one texel per pixel with no wrap inside the chunk: the texture's own memory
            // is passed on and nothing is copied. At width 8 and firstU 5, three pixels qualify (5
            // + 3 = 8), while four would have to wrap and are gathered.
            const bool contiguous =
                stepU == (std::int64_t(1) << 32) && firstU + chunk <= c.texture->width;
            // The mirrored case: from firstU 2, three pixels read texels 2, 1 and 0. A fourth
            // would run off the start of the row, so it takes the wrapping loop.
            const bool reversed = stepU == -(std::int64_t(1) << 32) && firstU + 1 >= chunk;
            if (contiguous) {
                c.shade(dst, row + firstU, chunk, c.shading);
            } else if (reversed) {
                const std::uint32_t* from = row + firstU;
                for (int i = 0; i < chunk; ++i)
                    texels[i] = from[-i];
                c.shade(dst, texels, chunk, c.shading);
            } else {
                std::int64_t position = tu;
                for (int i = 0; i < chunk; ++i) {
                    texels[i] = row[(position >> 32) & maskU];
                    position += stepU;
                }
                c.shade(dst, texels, chunk, c.shading);
            }
            // The three branches above leave tu alone, so it moves past the whole chunk here; the
            // sloped loop below steps tu and tv itself.
            tu += stepU * chunk;
        } else {
            const std::size_t width = static_cast<std::size_t>(c.texture->width);
            for (int i = 0; i < chunk; ++i) {
                const std::size_t row = static_cast<std::size_t>((tv >> 32) & maskV);
                texels[i] = pixels[row * width + static_cast<std::size_t>((tu >> 32) & maskU)];
                tu += stepU;
                tv += stepV;
            }
            c.shade(dst, texels, chunk, c.shading);
        }
        dst += chunk;
        count -= chunk;
    }
}

// A row of a stretched or shrunk axis-aligned quad: its texel columns were worked out once.
void drawColumnSpan(const DrawContext& c, int x, int y, int count, std::int64_t tv,
                    const std::int32_t* columns) {
    // The caller has a texture whenever it uses columns. Only v is wrapped here, as the column
    // indices were masked when they were built.
    const std::uint32_t* row =
        c.texture->pixels.data() +
        static_cast<std::size_t>((tv >> 32) & (c.texture->height - 1)) * c.texture->width;
    for (int i = 0; i < count; ++i) {
        c.scratch[i] = row[columns[i]];
    }
    c.shade(c.target + static_cast<std::size_t>(y) * c.pitch + x, c.scratch, count, c.shading);
}

// First pixel index whose centre is at or right of `edge` (a left edge, inclusive).
inline int firstCentreFrom(double edge) {
    // An edge at 2.5 gives pixel 2, whose centre lies on it, and 2.6 gives 3. Used for a right or
    // bottom edge the result is an exclusive bound, so quads sharing an edge neither overlap nor
    // leave a gap.
    return static_cast<int>(std::ceil(edge - 0.5));
}

// Twice the signed area, positive when a, b, c run clockwise with y pointing down: (0,0), (10,0),
// (10,10) gives 100. The sums are done in double to keep float rounding out of the culling test.
double cross(const Vertex& a, const Vertex& b, const Vertex& c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

}  // namespace

// The accepted blend factors are the four that the shading kernels tell apart. Their switches
// treat every other value as INVSRCALPHA, so a factor added here needs a case there too.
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

// resolveStage handles an unlisted operation as disabled and every argument but TEXTURE as
// diffuse, so this list and that function must grow together.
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
    scratch_.resize(kMaxSpan);
    columns_.resize(kMaxSpan);
    width_ = width;
    height_ = height;
    // Every pixel is reset to kOpaque, so the old picture is lost even when the size stays the
    // same.
    pixels_.assign(static_cast<std::size_t>(width) * height, kOpaque);
}

void Rasterizer::swapPixels(std::vector<std::uint32_t>& other) {
    // Buffers of equal length trade places without a copy, after which drawing continues on
    // whatever pixels `other` held. Otherwise `other` receives a copy and the current picture
    // stays.
    if (other.size() == pixels_.size()) {
        pixels_.swap(other);
    } else {
        other = pixels_;
    }
}

void Rasterizer::clear(const ClipRect& area, std::uint32_t argb) {
    const int left = std::max(area.left, 0);
    const int right = std::min(area.right, width_);
    const int top = std::max(area.top, 0);
    const int bottom = std::min(area.bottom, height_);
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
        std::fill(row + left, row + right, argb | kOpaque);
    }
}

void Rasterizer::drawTriangleFan(const Vertex* vertices, int triangles, const Image* texture,
                                 const PixelState& state, const ClipRect& clip) {
    // A fan of n triangles reads n + 2 vertices. One shared colour lets the first vertex's diffuse
    // serve the whole draw, and rhw 1 lets u and v be interpolated linearly on the screen.
    for (int i = 0; i < triangles + 2; ++i) {
        if (vertices[i].diffuse != vertices[0].diffuse) {
            PLATFORM_UNSUPPORTED("DrawPrimitiveUP with per-vertex colours");
        }
        if (vertices[i].rhw != 1.0f) {
            PLATFORM_UNSUPPORTED("DrawPrimitiveUP with perspective (rhw other than 1)");
        }
    }
    ClipRect bounds{std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, width_),
                    std::min(clip.bottom, height_)};
    if (bounds.left >= bounds.right || bounds.top >= bounds.bottom)
        return;
    // True means the quad was dealt with, even if it was culled or covers no pixel; only a shape
    // that does not match falls through to the triangles.
    if (triangles == 2 && drawAxisAlignedQuad(vertices, texture, state, bounds))
        return;
    for (int i = 1; i <= triangles; ++i) {
        drawTriangle(vertices[0], vertices[i], vertices[i + 1], texture, state, bounds);
    }
}

// A rectangle whose u follows x and v follows y only: drawn row by row without edge tests.
bool Rasterizer::drawAxisAlignedQuad(const Vertex* v, const Image* texture, const PixelState& state,
                                     const ClipRect& clip) {
    // The first edge may be horizontal or vertical. The comparisons are exact, so a slightly
    // skewed quad is drawn as two triangles.
    const bool rowsFirst = v[0].y == v[1].y && v[1].x == v[2].x && v[2].y == v[3].y &&
                           v[3].x == v[0].x && v[0].u == v[3].u && v[1].u == v[2].u &&
                           v[0].v == v[1].v && v[2].v == v[3].v;
    const bool columnsFirst = v[0].x == v[1].x && v[1].y == v[2].y && v[2].x == v[3].x &&
                              v[3].y == v[0].y && v[0].u == v[1].u && v[2].u == v[3].u &&
                              v[0].v == v[3].v && v[1].v == v[2].v;
    if (!rowsFirst && !columnsFirst)
        return false;
    // For a rectangle this is plus or minus width times height, so going on means that both are
    // above zero and the divisions by xr - xl and yb - yt are sound.
    if (cross(v[0], v[1], v[2]) <= 0)
        return true;  // back-facing or empty: culled

    // a and b: two opposite corners; their u and v belong to their x and y.
    const Vertex& a = v[0];
    const Vertex& b = v[2];
    const bool aLeft = a.x < b.x;
    const bool aTop = a.y < b.y;
    const double xl = aLeft ? a.x : b.x;
    const double xr = aLeft ? b.x : a.x;
    const double yt = aTop ? a.y : b.y;
    const double yb = aTop ? b.y : a.y;
    const double ul = aLeft ? a.u : b.u;
    const double ur = aLeft ? b.u : a.u;
    const double vt = aTop ? a.v : b.v;
    const double vb = aTop ? b.v : a.v;

    const int x0 = std::max(firstCentreFrom(xl), clip.left);
    const int x1 = std::min(firstCentreFrom(xr), clip.right);
    const int y0 = std::max(firstCentreFrom(yt), clip.top);
    const int y1 = std::min(firstCentreFrom(yb), clip.bottom);
    if (x0 >= x1 || y0 >= y1)
        return true;

    DrawContext c{texture, resolveShading(state, texture != nullptr, a.diffuse),
                  nullptr, pixels_.data(),
                  width_,  scratch_.data()};
    // The context is built with a null function because the choice depends on the shading it has
    // just resolved.
    c.shade = pickSpanFunction(c.shading);
    const double texW = texture ? texture->width : 0;
    const double texH = texture ? texture->height : 0;
    const double dudx = (ur - ul) / (xr - xl);
    const double dvdy = (vb - vt) / (yb - yt);
    // Sampled at the centre of the first visible pixel, so clipping at the left skips texels
    // instead of shifting the picture.
    const std::int64_t tu = toFixed((ul + (x0 + 0.5 - xl) * dudx) * texW);
    const std::int64_t stepU = toFixed(dudx * texW);
    const std::int64_t oneTexel = std::int64_t(1) << 32;
    // Steps of one texel either way are left to drawSpan's quicker cases. All other scales repeat
    // the same columns on each row, so they are worked out once: 8 texels over 16 pixels start at
    // 0.25, step 0.5 and give 0, 0, 1, 1 and so on.
    const bool byColumns = texture && stepU != oneTexel && stepU != -oneTexel;
    if (byColumns) {
        const int maskU = texture->width - 1;
        for (int i = 0; i < x1 - x0; ++i) {
            columns_[i] = static_cast<std::int32_t>(((tu + stepU * i) >> 32) & maskU);
        }
    }
    for (int y = y0; y < y1; ++y) {
        // Computed afresh for each row, so no rounding error builds up down the quad.
        const std::int64_t tv = toFixed((vt + (y + 0.5 - yt) * dvdy) * texH);
        if (byColumns) {
            drawColumnSpan(c, x0, y, x1 - x0, tv, columns_.data());
            continue;
        }
        drawSpan(c, x0, y, x1 - x0, tu, tv, stepU, 0);
    }
    return true;
}

void Rasterizer::drawTriangle(const Vertex& a, const Vertex& b, const Vertex& c,
                              const Image* texture, const PixelState& state, const ClipRect& clip) {
    const double area = cross(a, b, c);
    if (area <= 0)
        return;  // counter-clockwise on screen is culled, as the device default
    const Vertex* p[3] = {&a, &b, &c};

    struct Edge {
        double ax, ay, dx, dy;
        bool inclusive;  // top or left edge
        // Positive inside a clockwise triangle: for the edge (0,0) to (10,0), the point (5,2)
        // gives 10 * 2 = 20. Zero means the point is on the edge.
        double at(double x, double y) const { return dx * (y - ay) - dy * (x - ax); }
        bool covers(double x, double y) const {
            const double e = at(x, y);
            return e > 0 || (e == 0 && inclusive);
        }
    };
    Edge edges[3];
    for (int i = 0; i < 3; ++i) {
        const Vertex& from = *p[i];
        const Vertex& to = *p[(i + 1) % 3];
        Edge& e = edges[i];
        e.ax = from.x;
        e.ay = from.y;
        e.dx = double(to.x) - from.x;
        e.dy = double(to.y) - from.y;
        // Going clockwise with y down, a top edge runs right and a left edge runs up. Centres
        // exactly on those count as inside and on the others do not, so a pixel on an edge shared
        // by two triangles is drawn once.
        e.inclusive = (e.dy == 0 && e.dx > 0) || e.dy < 0;
    }

    const double minX = std::min({double(a.x), double(b.x), double(c.x)});
    const double maxX = std::max({double(a.x), double(b.x), double(c.x)});
    const double minY = std::min({double(a.y), double(b.y), double(c.y)});
    const double maxY = std::max({double(a.y), double(b.y), double(c.y)});
    const int x0 = std::max(firstCentreFrom(minX), clip.left);
    // One pixel wider than needed; the edge tests trim each row.
    const int x1 = std::min(firstCentreFrom(maxX) + 1, clip.right);
    const int y0 = std::max(firstCentreFrom(minY), clip.top);
    const int y1 = std::min(firstCentreFrom(maxY) + 1, clip.bottom);
    if (x0 >= x1 || y0 >= y1)
        return;

    // Texture coordinates as planes over the screen.
    const double du1 = double(b.u) - a.u, du2 = double(c.u) - a.u;
    const double dv1 = double(b.v) - a.v, dv2 = double(c.v) - a.v;
    const double dx1 = double(b.x) - a.x, dx2 = double(c.x) - a.x;
    const double dy1 = double(b.y) - a.y, dy2 = double(c.y) - a.y;
    // Solves the two edge vectors for the change per pixel. With (0,0), (8,0), (8,8) and u of 0,
    // 1, 1 the area is 64 and dudx is (1 * 8 - 1 * 0) / 64 = 1/8.
    const double dudx = (du1 * dy2 - du2 * dy1) / area;
    const double dudy = (du2 * dx1 - du1 * dx2) / area;
    const double dvdx = (dv1 * dy2 - dv2 * dy1) / area;
    const double dvdy = (dv2 * dx1 - dv1 * dx2) / area;

    DrawContext ctx{texture, resolveShading(state, texture != nullptr, a.diffuse),
                    nullptr, pixels_.data(),
                    width_,  scratch_.data()};
    ctx.shade = pickSpanFunction(ctx.shading);
    const double texW = texture ? texture->width : 0;
    const double texH = texture ? texture->height : 0;
    const std::int64_t stepU = toFixed(dudx * texW);
    const std::int64_t stepV = toFixed(dvdx * texH);

    for (int y = y0; y < y1; ++y) {
        const double cy = y + 0.5;
        int left = x0;
        int right = x1;  // exclusive
        for (const Edge& e : edges) {
            // Along the row the edge value changes by -dy per pixel.
            if (e.dy == 0) {
                // On a horizontal edge the value is the same along the row, so one test keeps or
                // empties it.
                if (!e.covers(left + 0.5, cy))
                    right = left;
                continue;
            }
            // The division can round to the wrong side of a centre, so it only supplies a starting
            // guess. The search begins one pixel outside and walks inward with the exact test,
            // which alone decides ties.
            const double crossing = e.ax + e.dx * (cy - e.ay) / e.dy;  // centre x where e is 0
            int bound = firstCentreFrom(crossing);
            if (e.dy < 0) {
                // Covered right of the crossing: a lower bound.
                bound = std::max(bound - 1, left);
                while (bound < right && !e.covers(bound + 0.5, cy))
                    ++bound;
                left = std::max(left, bound);
            } else {
                // Covered left of the crossing: an upper bound.
                bound = std::min(bound + 1, right);
                while (bound > left && !e.covers(bound - 0.5, cy))
                    --bound;
                right = std::min(right, bound);
            }
        }
        if (left >= right)
            continue;
        const double cx = left + 0.5;
        const double u = a.u + dudx * (cx - a.x) + dudy * (cy - a.y);
        const double v = a.v + dvdx * (cx - a.x) + dvdy * (cy - a.y);
        // u and v are taken from the planes at the row's first covered centre, so stepping errors
        // last for one row at most.
        drawSpan(ctx, left, y, right - left, toFixed(u * texW), toFixed(v * texH), stepU, stepV);
    }
}

}  // namespace soft3d
