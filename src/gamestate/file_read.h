#pragma once
// Reading the start of a file into memory without trusting its size: at most
// the number of bytes the caller can use is read, and never more than the
// file holds.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace kwal {

enum class FileReadStatus {
  kRead,        // `bytes` holds min(file size, max_bytes) bytes
  kMissing,     // no such file
  kUnreadable,  // it exists but is not a regular file or cannot be read
};

FileReadStatus ReadFilePrefix(const std::filesystem::path& path, std::size_t max_bytes,
                              std::vector<std::uint8_t>& bytes);

}  // namespace kwal
