// Triangle rows: the exact edge tests of a row settled from the stepped edge crossings, by
// scalar tests one row at a time or, with AVX2, four rows at once.
#include "platform/rasterizer/d3d_triangle_rows.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>

#include "platform/rasterizer/d3d_shading.h"

namespace soft3d {
namespace {

// Less this margin (beyond any rounding of the stepped crossing), the estimate rounds up to the
// bound or to the pixel before it.
constexpr double kEstimateOffset = 0.5 + 1.0 / 16;

// The value clamped into [low, high] (NaN to low) and rounded up, without a library call.
inline int ceilWithin(double value, int low, int high) {
    const double clamped = value > low ? (value < high ? value : high) : low;
    const int truncated = static_cast<int>(clamped);
    return truncated + (clamped > truncated ? 1 : 0);
}

// How many of the pixels first, first + 1 and first + 2 the edge covers.
inline int coveredAmong(const Edge& e, double rowPart, int first) {
    const double x = first + 0.5;
    return e.covers(rowPart, x) + e.covers(rowPart, x + 1) + e.covers(rowPart, x + 2);
}

// Four rows at a time: one row in each lane, the edges one after the other.
struct FourRows {
    __m256d y, centreY, low, high;
};

// The bound that edge e sets on each of the four rows, and in *unsettled the lanes where the
// three tests did not settle it. kGoesDown: the edge bounds the rows' right.
template <bool kGoesDown>
__attribute__((target("avx2"), always_inline)) inline __m256d boundOfFourRows(const SlopedEdge& e,
                                                                              const FourRows& rows,
                                                                              __m256d* unsettled) {
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d ax = _mm256_set1_pd(e.edge.ax);
    const __m256d dy = _mm256_set1_pd(e.edge.dy);
    const __m256d rowPart = _mm256_mul_pd(_mm256_set1_pd(e.edge.dx),
                                          _mm256_sub_pd(rows.centreY, _mm256_set1_pd(e.edge.ay)));
    // As SlopedEdge::estimate: clamped into [x0 - 1, x1 + 1] (NaN to x0 - 1), rounded up.
    __m256d guess =
        _mm256_add_pd(_mm256_set1_pd(e.guessAtTop), _mm256_mul_pd(rows.y, _mm256_set1_pd(e.slope)));
    guess = _mm256_min_pd(_mm256_max_pd(guess, _mm256_sub_pd(rows.low, one)),
                          _mm256_add_pd(rows.high, one));
    guess = _mm256_round_pd(guess, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC);
    // Edge::covers with the edge's inclusion known: at or right of an edge going up, strictly
    // left of one going down.
    __m256d x = _mm256_sub_pd(guess, _mm256_set1_pd(0.5));
    __m256d covered = zero;
    for (int k = 0; k < 3; ++k) {
        const __m256d value = _mm256_sub_pd(rowPart, _mm256_mul_pd(dy, _mm256_sub_pd(x, ax)));
        const __m256d covers = _mm256_cmp_pd(value, zero, kGoesDown ? _CMP_GT_OQ : _CMP_GE_OQ);
        covered = _mm256_add_pd(covered, _mm256_and_pd(covers, one));
        x = _mm256_add_pd(x, one);
    }
    const __m256d three = _mm256_set1_pd(3.0);
    const __m256d bound = kGoesDown
                              ? _mm256_add_pd(_mm256_sub_pd(guess, one), covered)
                              : _mm256_sub_pd(_mm256_add_pd(guess, _mm256_set1_pd(2.0)), covered);
    // As the scalar walk: the bound is the pixel before the tests with all three on the side it
    // covers from, or the pixel after them with none, and either may lie further inside.
    const __m256d before = _mm256_cmp_pd(covered, kGoesDown ? zero : three, _CMP_EQ_OQ);
    const __m256d after = _mm256_cmp_pd(covered, kGoesDown ? three : zero, _CMP_EQ_OQ);
    *unsettled = _mm256_or_pd(
        *unsettled,
        _mm256_or_pd(_mm256_and_pd(before, _mm256_cmp_pd(bound, rows.low, _CMP_GT_OQ)),
                     _mm256_and_pd(after, _mm256_cmp_pd(bound, rows.high, _CMP_LT_OQ))));
    return bound;
}

}  // namespace

__attribute__((target("avx2"))) void TriangleRows::spansWide(int first, int count, int* left,
                                                             int* right) const {
    const __m256d zero = _mm256_setzero_pd();
    const __m256d allLanes = _mm256_cmp_pd(zero, zero, _CMP_EQ_OQ);
    for (int i = 0; i < count; i += 4) {
        const int y = first + i;
        if (y + 4 <= y0_ || y >= y1_) {
            std::fill(left + i, left + i + 4, x0_);
            std::fill(right + i, right + i + 4, x0_);
            continue;
        }
        FourRows rows;
        rows.y = _mm256_add_pd(_mm256_set1_pd(y), _mm256_set_pd(3, 2, 1, 0));
        rows.centreY = _mm256_add_pd(rows.y, _mm256_set1_pd(0.5));
        rows.low = _mm256_set1_pd(x0_);
        rows.high = _mm256_set1_pd(x1_);
        __m256d empty = _mm256_or_pd(_mm256_cmp_pd(rows.y, _mm256_set1_pd(y0_), _CMP_LT_OQ),
                                     _mm256_cmp_pd(rows.y, _mm256_set1_pd(y1_), _CMP_GE_OQ));
        for (int k = 0; k < flatCount_; ++k) {
            const Edge& e = flat_[k];
            const __m256d value = _mm256_mul_pd(_mm256_set1_pd(e.dx),
                                                _mm256_sub_pd(rows.centreY, _mm256_set1_pd(e.ay)));
            const __m256d covers = e.inclusive ? _mm256_cmp_pd(value, zero, _CMP_GE_OQ)
                                               : _mm256_cmp_pd(value, zero, _CMP_GT_OQ);
            empty = _mm256_or_pd(empty, _mm256_andnot_pd(covers, allLanes));
        }
        __m256d unsettled = zero;
        __m256d l = rows.low;
        __m256d r = rows.high;
        for (int k = 0; k < leftCount_; ++k)
            l = _mm256_max_pd(l, boundOfFourRows<false>(lefts_[k], rows, &unsettled));
        for (int k = 0; k < rightCount_; ++k)
            r = _mm256_min_pd(r, boundOfFourRows<true>(rights_[k], rows, &unsettled));
        l = _mm256_blendv_pd(l, rows.low, empty);
        r = _mm256_blendv_pd(r, rows.low, empty);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(left + i), _mm256_cvttpd_epi32(l));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(right + i), _mm256_cvttpd_epi32(r));
        const int recheck = _mm256_movemask_pd(_mm256_andnot_pd(empty, unsettled));
        for (int k = 0; k < 4; ++k) {
            if (recheck & (1 << k))
                spanOrEmpty(y + k, left + i + k, right + i + k);
        }
    }
}

SlopedEdge SlopedEdge::of(const Edge& e) {
    const double slope = e.dx / e.dy;
    return SlopedEdge{e, e.ax + (0.5 - e.ay) * slope - kEstimateOffset, slope};
}

int SlopedEdge::estimate(int y, int x0, int x1) const {
    return ceilWithin(guessAtTop + y * slope, x0 - 1, x1 + 1);
}

int SlopedEdge::firstCovered(int y, double rowPart, int x0, int x1) const {
    const int guess = estimate(y, x0, x1);
    int bound = guess + 2 - coveredAmong(edge, rowPart, guess - 1);
    if (bound == guess - 1 && bound > x0) {
        while (bound > x0 && edge.covers(rowPart, bound - 0.5))
            --bound;
    } else if (bound == guess + 2 && bound < x1) {
        while (bound < x1 && !edge.covers(rowPart, bound + 0.5))
            ++bound;
    }
    return std::min(std::max(bound, x0), x1);
}

int SlopedEdge::endCovered(int y, double rowPart, int x0, int x1) const {
    const int guess = estimate(y, x0, x1);
    int bound = guess - 1 + coveredAmong(edge, rowPart, guess - 1);
    if (bound == guess - 1 && bound > x0) {
        while (bound > x0 && !edge.covers(rowPart, bound - 0.5))
            --bound;
    } else if (bound == guess + 2 && bound < x1) {
        while (bound < x1 && edge.covers(rowPart, bound + 0.5))
            ++bound;
    }
    return std::min(std::max(bound, x0), x1);
}

TriangleRows::TriangleRows(const Vertex& a, const Vertex& b, const Vertex& c, const Image* texture,
                           const ClipRect& clip) {
    const double area = cross(a, b, c);
    if (area <= 0)
        return;
    const double minX = std::min({double(a.x), double(b.x), double(c.x)});
    const double maxX = std::max({double(a.x), double(b.x), double(c.x)});
    const double minY = std::min({double(a.y), double(b.y), double(c.y)});
    const double maxY = std::max({double(a.y), double(b.y), double(c.y)});
    x0_ = std::max(firstCentreFrom(minX), clip.left);
    x1_ = std::min(firstCentreFrom(maxX) + 1, clip.right);
    y0_ = std::max(firstCentreFrom(minY), clip.top);
    y1_ = std::min(firstCentreFrom(maxY) + 1, clip.bottom);
    if (x0_ >= x1_ || y0_ >= y1_) {
        x1_ = x0_;
        y1_ = y0_;
        return;
    }

    const Vertex* p[3] = {&a, &b, &c};
    wide_ = useWideKernels();
    for (int i = 0; i < 3; ++i) {
        const Vertex& from = *p[i];
        const Vertex& to = *p[(i + 1) % 3];
        Edge e;
        e.ax = from.x;
        e.ay = from.y;
        e.dx = double(to.x) - from.x;
        e.dy = double(to.y) - from.y;
        e.inclusive = (e.dy == 0 && e.dx > 0) || e.dy < 0;
        if (e.dy == 0) {
            flat_[flatCount_++] = e;
            continue;
        }
        const SlopedEdge sloped = SlopedEdge::of(e);
        if (e.dy < 0) {
            lefts_[leftCount_++] = sloped;
        } else {
            rights_[rightCount_++] = sloped;
        }
    }

    const double du1 = double(b.u) - a.u, du2 = double(c.u) - a.u;
    const double dv1 = double(b.v) - a.v, dv2 = double(c.v) - a.v;
    const double dx1 = double(b.x) - a.x, dx2 = double(c.x) - a.x;
    const double dy1 = double(b.y) - a.y, dy2 = double(c.y) - a.y;
    dudx_ = (du1 * dy2 - du2 * dy1) / area;
    dudy_ = (du2 * dx1 - du1 * dx2) / area;
    dvdx_ = (dv1 * dy2 - dv2 * dy1) / area;
    dvdy_ = (dv2 * dx1 - dv1 * dx2) / area;
    ax_ = a.x;
    ay_ = a.y;
    au_ = a.u;
    av_ = a.v;
    texW_ = texture ? texture->width : 0;
    texH_ = texture ? texture->height : 0;
}

void TriangleRows::spans(int first, int count, int* left, int* right) const {
    if (wide_) {
        spansWide(first, count, left, right);
        return;
    }
    for (int i = 0; i < count; ++i)
        spanOrEmpty(first + i, left + i, right + i);
}

void TriangleRows::spanOrEmpty(int y, int* left, int* right) const {
    if (!span(y, left, right))
        *left = *right = x0_;
}

// One row by the scalar tests and walks.
bool TriangleRows::span(int y, int* left, int* right) const {
    if (y < y0_ || y >= y1_)
        return false;
    const double cy = y + 0.5;
    for (int i = 0; i < flatCount_; ++i) {
        if (!flat_[i].covers(flat_[i].rowPart(cy), x0_ + 0.5))
            return false;
    }
    int l = x0_;
    int r = x1_;
    for (int i = 0; i < leftCount_; ++i) {
        const SlopedEdge& e = lefts_[i];
        l = std::max(l, e.firstCovered(y, e.edge.rowPart(cy), x0_, x1_));
    }
    for (int i = 0; i < rightCount_; ++i) {
        const SlopedEdge& e = rights_[i];
        r = std::min(r, e.endCovered(y, e.edge.rowPart(cy), x0_, x1_));
    }
    *left = l;
    *right = r;
    return l < r;
}

}  // namespace soft3d
