// A growable array of bytes that receives whole files and archive entries; the caller owns it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A thin wrapper over a vector, laid out as one contiguous block so that file calls can fill it
// through data(). Pointers from data, begin and end hold only until a call that resizes or refills
// it, and indexes are not checked.
class ByteBuffer {
  public:
    ByteBuffer() = default;

    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    std::uint8_t* data() { return bytes_.data(); }
    const std::uint8_t* data() const { return bytes_.data(); }
    std::uint8_t& operator[](std::size_t index) { return bytes_[index]; }
    const std::uint8_t& operator[](std::size_t index) const { return bytes_[index]; }
    std::uint8_t* begin() { return bytes_.data(); }
    std::uint8_t* end() { return bytes_.data() + bytes_.size(); }
    const std::uint8_t* begin() const { return bytes_.data(); }
    const std::uint8_t* end() const { return bytes_.data() + bytes_.size(); }

    // Bytes kept from before stay as they are; added ones are zero.
    void resize(std::size_t size) { bytes_.resize(size); }
    void clear() { bytes_.clear(); }
    // Copies the bytes, so the source may go afterwards; it must not lie inside this buffer.
    void assign(const std::uint8_t* first, std::size_t size) { bytes_.assign(first, first + size); }

  private:
    std::vector<std::uint8_t> bytes_;
};
