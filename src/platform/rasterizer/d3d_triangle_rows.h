// A triangle of the software rasteriser set up for drawing row by row: the pixels each row
// covers by the exact edge tests, and the texture coordinates as planes. Platform-internal.
#pragma once

#include <cstdint>

#include "platform/rasterizer/d3d_rasterizer.h"

namespace soft3d {

// First pixel index whose centre is at or right of `edge` (a left edge, inclusive). Far beyond
// any buffer (and for NaN) it saturates at plus or minus 2^30, which leaves room for a step
// and clips to the same pixels; within, ceil by truncation without a library call.
inline int firstCentreFrom(double edge) {
    constexpr double kFar = 1073741824.0;
    const double x = edge - 0.5;
    if (!(x > -kFar && x < kFar))
        return x >= kFar ? static_cast<int>(kFar) : -static_cast<int>(kFar);
    const int truncated = static_cast<int>(x);
    return truncated + (x > truncated ? 1 : 0);
}

// Twice the area of triangle abc, positive when its corners run clockwise on screen.
inline double cross(const Vertex& a, const Vertex& b, const Vertex& c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

// A triangle edge and the exact test of a pixel centre against it: the value is
// dx * (y - ay) - dy * (x - ax), the row's part of it worked out once per row.
struct Edge {
    double ax, ay, dx, dy;
    bool inclusive;  // top or left edge
    double rowPart(double y) const { return dx * (y - ay); }
    bool covers(double rowPart, double x) const {
        const double e = rowPart - dy * (x - ax);
        return e > 0 || (e == 0 && inclusive);
    }
};

// An edge that is not horizontal, with the centre x where it crosses a row stepped along y.
// The crossing is within a pixel of the exact bound, and the edge's coverage is monotonic along
// a row, so tests of the pixels at and beside the estimate settle the bound without
// data-dependent branches; a walk is left for an estimate that is further off.
struct SlopedEdge {
    Edge edge;
    double guessAtTop;  // the estimate's value before rounding on row 0
    double slope;       // the crossing's change per row

    static SlopedEdge of(const Edge& e);
    // The first pixel whose centre reaches the crossing, or the one before it.
    int estimate(int y, int x0, int x1) const;
    // For an edge going up (covering right of it): the first pixel of [x0, x1] it covers, or x1.
    int firstCovered(int y, double rowPart, int x0, int x1) const;
    // For an edge going down (covering left of it): the pixel of [x0, x1] after the last one it
    // covers, or x0.
    int endCovered(int y, double rowPart, int x0, int x1) const;
};

class TriangleRows {
  public:
    // Culled (counter-clockwise on screen) and clipped triangles have no rows.
    TriangleRows(const Vertex& a, const Vertex& b, const Vertex& c, const Image* texture,
                 const ClipRect& clip);

    int top() const { return y0_; }
    int bottom() const { return y1_; }  // exclusive; top() when nothing is drawn

    // Rows are worked out in blocks of up to this many.
    static constexpr int kRowBlock = 64;

    // The pixels [left[i], right[i]) of row first + i whose centres the triangle covers, for i
    // below count (at most kRowBlock); left[i] >= right[i] where none. The rows are worked out
    // four at a time: left and right have room for count rounded up to four.
    void spans(int first, int count, int* left, int* right) const;

    // Texel coordinates (texture coordinate times texture size) at the centre of pixel (x, y),
    // and their steps along a row.
    double texelU(int x, int y) const {
        return (au_ + dudx_ * (x + 0.5 - ax_) + dudy_ * (y + 0.5 - ay_)) * texW_;
    }
    double texelV(int x, int y) const {
        return (av_ + dvdx_ * (x + 0.5 - ax_) + dvdy_ * (y + 0.5 - ay_)) * texH_;
    }
    double texelStepU() const { return dudx_ * texW_; }
    double texelStepV() const { return dvdx_ * texH_; }

  private:
    bool span(int y, int* left, int* right) const;
    void spanOrEmpty(int y, int* left, int* right) const;
    void spansWide(int first, int count, int* left, int* right) const;

    int x0_ = 0, x1_ = 0, y0_ = 0, y1_ = 0;
    Edge flat_[3];
    SlopedEdge lefts_[3];
    SlopedEdge rights_[3];
    int flatCount_ = 0, leftCount_ = 0, rightCount_ = 0;
    bool wide_ = false;
    double ax_ = 0, ay_ = 0, au_ = 0, av_ = 0;
    double dudx_ = 0, dudy_ = 0, dvdx_ = 0, dvdy_ = 0;
    double texW_ = 0, texH_ = 0;
};

}  // namespace soft3d
