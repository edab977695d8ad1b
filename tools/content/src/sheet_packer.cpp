// Skyline packing, tallest rectangles first, each at the lowest then leftmost place the
// skyline offers, onto the sheets that cost the fewest pixels in all.
#include "sheet_packer.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace content {

namespace {

struct Segment {
    int x, y, width;
};

class Skyline {
  public:
    Skyline(int width, int height) : width_(width), height_(height), segments_{{0, 0, width}} {}

    // Places a w x h block at the lowest, then leftmost, free spot; false when none is left.
    bool place(int w, int h, int* x, int* y) {
        int bestY = height_, bestX = 0;
        std::size_t bestIndex = segments_.size();
        for (std::size_t i = 0; i < segments_.size(); ++i) {
            const int left = segments_[i].x;
            if (left + w > width_)
                break;
            int top = 0;
            for (std::size_t j = i; j < segments_.size() && segments_[j].x < left + w; ++j)
                top = std::max(top, segments_[j].y);
            if (top + h <= height_ && top < bestY) {
                bestY = top;
                bestX = left;
                bestIndex = i;
            }
        }
        if (bestIndex == segments_.size())
            return false;
        raise(bestX, w, bestY + h);
        *x = bestX;
        *y = bestY;
        return true;
    }

  private:
    // The skyline over [x, x + w) becomes `top`; neighbours of one height merge.
    void raise(int x, int w, int top) {
        std::vector<Segment> next;
        auto add = [&next](Segment s) {
            if (s.width <= 0)
                return;
            if (!next.empty() && next.back().y == s.y)
                next.back().width += s.width;
            else
                next.push_back(s);
        };
        for (const Segment& s : segments_)
            if (s.x < x)
                add({s.x, s.y, std::min(s.x + s.width, x) - s.x});
        add({x, top, w});
        for (const Segment& s : segments_)
            if (s.x + s.width > x + w)
                add({std::max(s.x, x + w), s.y, s.x + s.width - std::max(s.x, x + w)});
        segments_ = std::move(next);
    }

    int width_, height_;
    std::vector<Segment> segments_;
};

struct Sheet {
    SheetSize size;
    std::vector<std::size_t> members;  // indexes into the sizes
    std::vector<SheetPlacement> spots;
};

// Fills one sheet of the given size with as many of `order` as fit; `left` gets the others.
Sheet fill(const std::vector<SheetSize>& sizes, const std::vector<std::size_t>& order,
           SheetSize size, std::vector<std::size_t>* left) {
    Sheet sheet{size, {}, {}};
    Skyline skyline(size.width, size.height);
    left->clear();
    for (std::size_t i : order) {
        SheetPlacement spot;
        if (skyline.place(sizes[i].width + kSheetMargin, sizes[i].height + kSheetMargin, &spot.x,
                          &spot.y)) {
            sheet.members.push_back(i);
            sheet.spots.push_back(spot);
        } else {
            left->push_back(i);
        }
    }
    return sheet;
}

// Power-of-two sheet sizes by area, the squarer first among equals.
std::vector<SheetSize> sheetSizes() {
    std::vector<SheetSize> sizes;
    for (int w = 16; w <= kMaxSheetSide; w *= 2)
        for (int h = 16; h <= kMaxSheetSide; h *= 2)
            sizes.push_back({w, h});
    std::stable_sort(sizes.begin(), sizes.end(), [](SheetSize a, SheetSize b) {
        const long areaA = long(a.width) * a.height, areaB = long(b.width) * b.height;
        if (areaA != areaB)
            return areaA < areaB;
        return std::abs(a.width - a.height) < std::abs(b.width - b.height);
    });
    return sizes;
}

long areaOf(const std::vector<Sheet>& sheets) {
    long area = 0;
    for (const Sheet& s : sheets)
        area += long(s.size.width) * s.size.height;
    return area;
}

// The cheaper of the smallest sheet that holds them all and a sheet of half that area (wider
// than high) followed by what is still left; full sheets first while no sheet holds them all.
std::vector<Sheet> packAll(const std::vector<SheetSize>& sizes,
                           const std::vector<std::size_t>& order) {
    if (order.empty())
        return {};
    std::vector<std::size_t> left;
    std::vector<Sheet> best;
    long wholeArea = 0;
    for (SheetSize size : sheetSizes()) {
        Sheet sheet = fill(sizes, order, size, &left);
        if (left.empty()) {
            wholeArea = long(size.width) * size.height;
            best.push_back(std::move(sheet));
            break;
        }
    }
    if (best.empty()) {
        // Every rectangle fits an empty sheet, so each full sheet takes at least one.
        best.push_back(fill(sizes, order, {kMaxSheetSide, kMaxSheetSide}, &left));
        for (Sheet& more : packAll(sizes, left))
            best.push_back(std::move(more));
        return best;
    }
    for (SheetSize size : sheetSizes()) {
        if (long(size.width) * size.height * 2 != wholeArea || size.width < size.height)
            continue;
        Sheet first = fill(sizes, order, size, &left);
        if (first.members.empty())
            continue;
        std::vector<Sheet> split{std::move(first)};
        for (Sheet& more : packAll(sizes, left))
            split.push_back(std::move(more));
        if (areaOf(split) < areaOf(best))
            best = std::move(split);
    }
    return best;
}

}  // namespace

PackedSheets packSheets(const std::vector<SheetSize>& sizes) {
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].height != sizes[b].height)
            return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });
    const std::vector<Sheet> sheets = packAll(sizes, order);
    PackedSheets packed;
    packed.placements.resize(sizes.size());
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        packed.sheets.push_back(sheets[s].size);
        for (std::size_t m = 0; m < sheets[s].members.size(); ++m) {
            SheetPlacement spot = sheets[s].spots[m];
            spot.sheet = static_cast<int>(s);
            packed.placements[sheets[s].members[m]] = spot;
        }
    }
    return packed;
}

}  // namespace content
