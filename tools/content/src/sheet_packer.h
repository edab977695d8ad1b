// Packs sprite rectangles onto as few texture pixels as it can: power-of-two sheets of at most
// 1024 pixels a side, each rectangle followed by a clear margin inside its sheet.
#pragma once

#include <vector>

namespace content {

constexpr int kSheetMargin = 2;  // clear pixels right of and below every sprite
constexpr int kMaxSheetSide = 1024;

struct SheetSize {
    int width = 0, height = 0;
};

struct SheetPlacement {
    int sheet = 0, x = 0, y = 0;
};

struct PackedSheets {
    std::vector<SheetSize> sheets;
    std::vector<SheetPlacement> placements;  // one per rectangle, in the order given
};

// Every size must fit a sheet of the largest side with its margin. Deterministic: the same
// sizes give the same sheets.
PackedSheets packSheets(const std::vector<SheetSize>& sizes);

}  // namespace content
