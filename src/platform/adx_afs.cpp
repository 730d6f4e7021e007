/*
 * Reads the file table at the start of an AFS archive and works out where each file lies.
 * LoadAfsTable takes only the header and the table from an open stream and passes them to
 * ReadAfsTable, which checks every entry against the archive's length. Failures return nothing and
 * put the reason in `error`.
 */
#include "platform/adx_afs.h"

#include <cstring>

namespace kwal::platform {
namespace {

std::uint32_t Read32(const std::uint8_t* p) {
  // Little-endian. The top byte is widened before its shift, since as an int a value of 0x80 or
  // more would reach the sign bit.
  return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) |
         (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

std::optional<std::uint32_t> ReadAfsFileCount(std::span<const std::uint8_t> header, std::string& error) {
  if (header.size() < kAfsHeaderBytes || std::memcmp(header.data(), "AFS", 3) != 0) {
    error = "not an AFS archive";
    return std::nullopt;
  }
  const std::uint32_t count = Read32(header.data() + 4);
  if (count > kAfsMaxFiles) {
    error = "the archive claims " + std::to_string(count) + " files; at most 65536 are allowed";
    return std::nullopt;
  }
  return count;
}

std::optional<AfsTable> ReadAfsTable(std::span<const std::uint8_t> head, std::uint64_t archive_bytes,
                                     std::string& error) {
  const std::optional<std::uint32_t> count = ReadAfsFileCount(head, error);
  if (!count) return std::nullopt;
  // Computed in 64 bits so that the product cannot wrap before it is compared.
  const std::uint64_t table_end = kAfsHeaderBytes + std::uint64_t{kAfsTableEntryBytes} * *count;
  if (table_end > head.size() || table_end > archive_bytes) {
    error = "the file table of " + std::to_string(*count) + " files runs past the end of the archive";
    return std::nullopt;
  }
  AfsTable table;
  // With no entries there is no first offset to read.
  if (*count == 0) return table;
  const std::uint32_t first_offset = Read32(head.data() + kAfsHeaderBytes);
  if (first_offset % kAfsSectorBytes != 0) {
    error = "file 0 starts at " + std::to_string(first_offset) + ", not on a sector boundary";
    return std::nullopt;
  }
  table.files.reserve(*count);
  // Only the first file's offset is read. The others follow from the sizes, each file starting
  // where the sectors of the one before end: a first file at sector 4 that takes 3 sectors puts
  // the next at 7.
  std::uint64_t sector = first_offset / kAfsSectorBytes;
  for (std::uint32_t i = 0; i < *count; ++i) {
    const std::uint32_t size = Read32(head.data() + kAfsHeaderBytes + kAfsTableEntryBytes * i + 4);
    const std::uint32_t sectors = SectorsOf(size);
    if (sectors > kAfsMaxFileSectors) {
      error = "file " + std::to_string(i) + " is " + std::to_string(size) + " bytes, 128 MiB or more";
      return std::nullopt;
    }
    // Compares the size in bytes, not in whole sectors, so the last file need not be padded to a
    // sector's end.
    if (sector * kAfsSectorBytes + size > archive_bytes) {
      error = "file " + std::to_string(i) + " (" + std::to_string(size) + " bytes at sector " +
              std::to_string(sector) + ") runs past the end of the archive (" +
              std::to_string(archive_bytes) + " bytes)";
      return std::nullopt;
    }
    table.files.push_back(AfsFileEntry{sector, size, sectors});
    sector += sectors;
  }
  return table;
}

// Needs a stream that can seek, moves its position and leaves it open for the caller.
std::optional<AfsTable> LoadAfsTable(std::FILE* archive, std::string& error) {
  if (archive == nullptr || fseeko(archive, 0, SEEK_END) != 0) {
    error = "cannot read the archive";
    return std::nullopt;
  }
  const off_t length = ftello(archive);
  if (length < 0 || fseeko(archive, 0, SEEK_SET) != 0) {
    error = "cannot read the archive";
    return std::nullopt;
  }
  std::vector<std::uint8_t> head(kAfsHeaderBytes);
  if (std::fread(head.data(), 1, head.size(), archive) != head.size()) {
    error = "not an AFS archive";
    return std::nullopt;
  }
  const std::optional<std::uint32_t> count = ReadAfsFileCount(head, error);
  if (!count) return std::nullopt;
  const std::uint64_t table_bytes = std::uint64_t{kAfsTableEntryBytes} * *count;
  // Checked before the buffer grows, so a false count cannot ask for more memory than the archive
  // is long.
  if (kAfsHeaderBytes + table_bytes > static_cast<std::uint64_t>(length)) {
    error = "the file table of " + std::to_string(*count) + " files runs past the end of the archive";
    return std::nullopt;
  }
  head.resize(kAfsHeaderBytes + table_bytes);
  if (std::fread(head.data() + kAfsHeaderBytes, 1, table_bytes, archive) != table_bytes) {
    error = "cannot read the file table";
    return std::nullopt;
  }
  return ReadAfsTable(head, static_cast<std::uint64_t>(length), error);
}

}  // namespace kwal::platform
