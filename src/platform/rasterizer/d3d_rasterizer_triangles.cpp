// The rasteriser's triangles: fans drawn row by row from their exact edge tests, the two
// triangles of a rotated or sheared quad in one pass.
#include <algorithm>

#include "platform/rasterizer/d3d_draw_context.h"
#include "platform/rasterizer/d3d_texel_fetch.h"
#include "platform/rasterizer/d3d_triangle_rows.h"

namespace soft3d {
namespace {

// Gathers the texels of a span starting at texel position (tu, tv) and shades it.
void drawSpan(const DrawContext& c, int x, int y, int count, std::int64_t tu, std::int64_t tv,
              std::int64_t stepU, std::int64_t stepV) {
    std::uint32_t* dst = c.target + static_cast<std::size_t>(y) * c.pitch + x;
    if (!c.texture) {
        c.shade(dst, nullptr, count, c.shading);
        return;
    }
    const int maskU = c.texture->width - 1;
    const int maskV = c.texture->height - 1;
    const std::uint32_t* pixels = c.texture->pixels.data();
    while (count > 0) {
        const int chunk = std::min(count, kMaxSpan);
        const FetchTarget to = fetchTarget(c, dst);
        if (stepV == 0) {
            const std::uint32_t* row =
                pixels + static_cast<std::size_t>((tv >> 32) & maskV) * c.texture->width;
            const int firstU = static_cast<int>((tu >> 32) & maskU);
            const RowFetch fetch = rowFetchOf(unitStepOf(stepU), firstU, chunk, c.texture->width);
            if (fetch == RowFetch::Contiguous) {
                c.shade(dst, row + firstU, chunk, c.shading);
            } else if (fetch == RowFetch::Reversed && c.shadeReversed) {
                c.shadeReversed(dst, row + firstU, chunk, c.shading);
            } else {
                if (fetch == RowFetch::Reversed) {
                    fetchReversed(to.out, row + firstU, chunk, to.orBits);
                } else {
                    fetchStepped(to.out, *c.texture, tu, tv, stepU, 0, chunk, to.orBits);
                }
                shadeFetched(c, dst, chunk);
            }
        } else {
            fetchStepped(to.out, *c.texture, tu, tv, stepU, stepV, chunk, to.orBits);
            shadeFetched(c, dst, chunk);
            tv = steppedBy(tv, stepV, chunk);
        }
        tu = steppedBy(tu, stepU, chunk);
        dst += chunk;
        count -= chunk;
    }
}

const Image kNoTexture;

// A triangle's rows with its texel positions in 32.32 fixed point and its texel fetch.
struct SteppedTriangle {
    SteppedTriangle(const TriangleRows& r, const Image* texture)
        : rows(r),
          stepU(toFixed(r.texelStepU())),
          stepV(toFixed(r.texelStepV())),
          texels(texture ? *texture : kNoTexture, stepU, stepV) {}
    std::int64_t u(int x, int y) const { return toFixed(rows.texelU(x, y)); }
    std::int64_t v(int x, int y) const { return toFixed(rows.texelV(x, y)); }

    const TriangleRows& rows;
    std::int64_t stepU;
    std::int64_t stepV;
    SteppedTexels texels;
};

// Whether the texels of a triangle's spans are fetched into scratch in whole groups and shaded
// from there; otherwise drawSpan takes them (straight to the screen, or rows that read one
// texel row).
bool fetchesGroups(const DrawContext& c, const SteppedTriangle& t) {
    return c.texture && !c.copies && t.stepV != 0;
}

// Row y of one or two triangles whose spans meet: [left, middle) of the first and
// [middle, right) of the second, fetched into one run and shaded together.
void drawJoinedSpans(const DrawContext& c, int y, const SteppedTriangle& first, int left,
                     int middle, const SteppedTriangle& second, int right) {
    std::uint32_t* dst = c.target + static_cast<std::size_t>(y) * c.pitch + left;
    if (c.texture) {
        first.texels.fetchGroups(c.scratch, first.u(left, y), first.v(left, y), middle - left);
        if (middle < right) {
            second.texels.fetchGroups(c.scratch + (middle - left), second.u(middle, y),
                                      second.v(middle, y), right - middle);
        }
    }
    c.shade(dst, c.texture ? c.scratch : nullptr, right - left, c.shading);
}

// One span of a triangle's row [left, right), by the cheapest fetch that reads its texels.
void drawTriangleSpan(const DrawContext& c, const SteppedTriangle& t, int y, int left, int right) {
    const int count = right - left;
    if (count <= kMaxSpan - kFetchGroup && (!c.texture || fetchesGroups(c, t))) {
        drawJoinedSpans(c, y, t, left, right, t, right);
    } else if (c.copies && t.stepV != 0) {
        t.texels.fetch(c.target + static_cast<std::size_t>(y) * c.pitch + left, t.u(left, y),
                       t.v(left, y), count, kOpaque);
    } else {
        drawSpan(c, left, y, count, t.u(left, y), t.v(left, y), t.stepU, t.stepV);
    }
}

}  // namespace

void Rasterizer::drawTriangle(const Vertex& a, const Vertex& b, const Vertex& c,
                              const Image* texture, const PixelState& state, const ClipRect& clip) {
    const TriangleRows rows(a, b, c, texture, clip);
    if (rows.top() >= rows.bottom())
        return;
    const SteppedTriangle stepped(rows, texture);
    const DrawContext ctx =
        makeContext(texture, state, a.diffuse, pixels_.data(), width_, scratch_.data());
    constexpr int kBlock = TriangleRows::kRowBlock;
    for (int blockTop = rows.top(); blockTop < rows.bottom(); blockTop += kBlock) {
        const int count = std::min(kBlock, rows.bottom() - blockTop);
        int left[kBlock], right[kBlock];
        rows.spans(blockTop, count, left, right);
        for (int i = 0; i < count; ++i) {
            if (left[i] < right[i])
                drawTriangleSpan(ctx, stepped, blockTop + i, left[i], right[i]);
        }
    }
}

// The two triangles of a quad in one pass over the rows: where their spans of a row meet at the
// shared edge, both are fetched into one run and shaded together. A pixel both cover, which
// rounding allows, is drawn twice in the order of the triangles, as drawn one after the other.
void Rasterizer::drawTrianglePair(const Vertex* v, const Image* texture, const PixelState& state,
                                  const ClipRect& clip) {
    const TriangleRows firstRows(v[0], v[1], v[2], texture, clip);
    const TriangleRows secondRows(v[0], v[2], v[3], texture, clip);
    const bool firstDrawn = firstRows.top() < firstRows.bottom();
    const bool secondDrawn = secondRows.top() < secondRows.bottom();
    if (!firstDrawn && !secondDrawn)
        return;
    const int top = !firstDrawn    ? secondRows.top()
                    : !secondDrawn ? firstRows.top()
                                   : std::min(firstRows.top(), secondRows.top());
    const int bottom = std::max(firstRows.bottom(), secondRows.bottom());
    const SteppedTriangle first(firstRows, texture);
    const SteppedTriangle second(secondRows, texture);
    const DrawContext ctx =
        makeContext(texture, state, v[0].diffuse, pixels_.data(), width_, scratch_.data());
    const bool joins = !texture || (fetchesGroups(ctx, first) && fetchesGroups(ctx, second));
    constexpr int kBlock = TriangleRows::kRowBlock;
    for (int blockTop = top; blockTop < bottom; blockTop += kBlock) {
        const int count = std::min(kBlock, bottom - blockTop);
        int l1[kBlock], r1[kBlock], l2[kBlock], r2[kBlock];
        firstRows.spans(blockTop, count, l1, r1);
        secondRows.spans(blockTop, count, l2, r2);
        for (int i = 0; i < count; ++i) {
            const int y = blockTop + i;
            const bool inFirst = l1[i] < r1[i];
            const bool inSecond = l2[i] < r2[i];
            const bool meet =
                joins && inFirst && inSecond && (r1[i] == l2[i] || r2[i] == l1[i]) &&
                std::max(r1[i], r2[i]) - std::min(l1[i], l2[i]) <= kMaxSpan - 2 * kFetchGroup;
            if (!meet) {
                if (inFirst)
                    drawTriangleSpan(ctx, first, y, l1[i], r1[i]);
                if (inSecond)
                    drawTriangleSpan(ctx, second, y, l2[i], r2[i]);
            } else if (r1[i] == l2[i]) {
                drawJoinedSpans(ctx, y, first, l1[i], r1[i], second, r2[i]);
            } else {
                drawJoinedSpans(ctx, y, second, l2[i], r2[i], first, r1[i]);
            }
        }
    }
}

}  // namespace soft3d
