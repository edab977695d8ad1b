// Whole-file reading and writing through the platform's file calls (backslash paths work), the
// length of an open file and the resolution of a path to the names the file system stores.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "data/byte_buffer.h"

class BinaryFile;

// The length in bytes of an open file; the position is kept. -1 when it cannot be found.
std::int64_t fileLength(BinaryFile& file);

// The whole file in a new block of exactly its length. nullptr when the file cannot be opened
// (size untouched) or is empty (size 0).
std::unique_ptr<std::uint8_t[]> readWholeFile(const char* path, std::size_t& size);

// Empties `out`, then fills it with the whole file; false only when the file cannot be opened.
bool readFileToBuffer(const char* path, ByteBuffer& out);

// Creates or replaces the file with `size` bytes of `data`; false only when it cannot be created.
bool writeWholeFile(const char* path, std::size_t size, const void* data);

// `path` with every component after the first in the exact case the file system stores it;
// empty when a component does not exist.
std::string resolvePath(const std::string& path);
