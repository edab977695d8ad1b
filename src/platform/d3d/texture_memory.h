// Room for big pixel buffers, faulted in at once. Platform-internal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace soft3d {

// Empties pixels and reserves room for count of them, all about to be written. A fresh
// 1024-pixel sheet is 4 MB, and writing it page by page costs a thousand faults, as much as
// decoding it: the room's whole 2 MB blocks are asked for as huge pages and the rest is faulted
// in by one call. Both are hints; without them the writes fault as usual.
void reservePixels(std::vector<std::uint32_t>& pixels, std::size_t count);

// The same room, faulted in by workers while the caller does other work (inflating the file):
// on this kind of machine a fresh 2 MB block costs a millisecond or more to fault in and zero,
// and the blocks are independent, so each worker takes its own share of them. wait() before
// writing the pixels; the pixels must outlive the room.
class PixelRoom {
  public:
    PixelRoom(std::vector<std::uint32_t>& pixels, std::size_t count);
    ~PixelRoom() { wait(); }
    PixelRoom(const PixelRoom&) = delete;
    PixelRoom& operator=(const PixelRoom&) = delete;
    void wait();

  private:
    std::vector<std::thread> workers_;
};

}  // namespace soft3d
