// Hand-made package files for the archive tests: entries laid out as the packer lays them, with
// fields that a test may then damage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_folder.h"

// Little-endian builders for hand-made package and table files.
inline std::string u32le(std::uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

struct PackageEntry {
    std::string name;
    std::string bytes;
};

// The 40-byte header of an entry: offset, size and a 32-byte name field (zero-filled).
inline std::string entryHeader(std::uint32_t offset, std::uint32_t size, const std::string& name) {
    std::string header = u32le(offset) + u32le(size) + name;
    header.resize(40, '\0');
    return header;
}

// A well-formed package holding the entries in order.
inline std::string packageBytes(const std::vector<PackageEntry>& entries) {
    std::string body;
    std::uint32_t position = 8;
    for (const PackageEntry& entry : entries) {
        body += entryHeader(position, static_cast<std::uint32_t>(entry.bytes.size()), entry.name);
        body += entry.bytes;
        position += 40 + static_cast<std::uint32_t>(entry.bytes.size());
    }
    return u32le(position) + u32le(static_cast<std::uint32_t>(entries.size())) + body;
}
