#pragma once
// The AFS archive layout (little-endian): "AFS", one byte not examined, the
// file count n (at most 65,536), then n pairs {byte offset, byte size}. Only
// file 0's offset is used: it is a whole number of 2,048-byte sectors, and
// every later file starts at the sector after the previous file's last one,
// whatever its stored offset says. Names of files inside are never used.
//
// The table is checked against the archive's real length, so that no read
// through it can leave the file.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kwal::platform {

inline constexpr std::uint32_t kAfsSectorBytes = 2048;
inline constexpr std::uint32_t kAfsMaxFiles = 65536;
// No file may take 65,536 sectors (128 MiB) or more.
inline constexpr std::uint32_t kAfsMaxFileSectors = 65535;
inline constexpr std::uint32_t kAfsHeaderBytes = 8;
inline constexpr std::uint32_t kAfsTableEntryBytes = 8;

struct AfsFileEntry {
  std::uint64_t start_sector = 0;
  std::uint32_t size_bytes = 0;
  std::uint32_t sectors = 0;  // size rounded up to whole sectors

  bool operator==(const AfsFileEntry&) const = default;
};

struct AfsTable {
  std::vector<AfsFileEntry> files;
};

constexpr std::uint32_t SectorsOf(std::uint64_t bytes) {
  return static_cast<std::uint32_t>((bytes + kAfsSectorBytes - 1) / kAfsSectorBytes);
}

// The file count from the archive's first 8 bytes.
std::optional<std::uint32_t> ReadAfsFileCount(std::span<const std::uint8_t> header, std::string& error);

// The file table from the archive's first bytes (at least the header and the
// whole offset table), for an archive `archive_bytes` long.
std::optional<AfsTable> ReadAfsTable(std::span<const std::uint8_t> head, std::uint64_t archive_bytes,
                                     std::string& error);

// The same, reading only the header and the table from an open archive.
std::optional<AfsTable> LoadAfsTable(std::FILE* archive, std::string& error);

}  // namespace kwal::platform
