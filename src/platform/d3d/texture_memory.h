// Room for big pixel buffers, faulted in at once. Platform-internal.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/common/texel_store.h"

namespace soft3d {

// Empties pixels and reserves room for count of them, all about to be written. A fresh
// 1024-pixel sheet is 4 MB, and writing it page by page costs a thousand faults, as much as
// decoding it: the room's whole 2 MB blocks are asked for as huge pages and the rest is faulted
// in by one call. Both are hints; without them the writes fault as usual. Room from the warm
// texel store is in place already, and the call finds nothing left to do.
void reservePixels(TexelBuffer& pixels, std::size_t count);

}  // namespace soft3d
