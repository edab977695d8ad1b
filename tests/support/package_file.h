// "ZUR.pack"-style packages written byte by byte for the tests: a total size and an entry count,
// then each entry's offset, size, 32-byte name and bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace test_package {

using Bytes = std::vector<std::uint8_t>;

struct PackEntry {
    std::string name;
    Bytes bytes;
};

inline void putLittleEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back((value >> shift) & 0xFF);
}

inline Bytes packFile(const std::vector<PackEntry>& entries) {
    Bytes body;
    for (const PackEntry& entry : entries) {
        putLittleEndian(body, static_cast<std::uint32_t>(8 + body.size()));
        putLittleEndian(body, static_cast<std::uint32_t>(entry.bytes.size()));
        char name[32] = {};
        std::strncpy(name, entry.name.c_str(), 31);
        body.insert(body.end(), name, name + 32);
        body.insert(body.end(), entry.bytes.begin(), entry.bytes.end());
    }
    Bytes file;
    putLittleEndian(file, static_cast<std::uint32_t>(8 + body.size()));
    putLittleEndian(file, static_cast<std::uint32_t>(entries.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

}  // namespace test_package
