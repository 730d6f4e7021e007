#pragma once
// A small zip writer for the "fs2" texture and sheet archives. The game
// addresses texture members by the offset of their local header, so the
// writer places members where it is told; it also writes deliberately damaged
// archives for the tests and fuzz seeds of the reader.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kwal::datagen {

enum class ZipMethod : std::uint16_t { kStored = 0, kDeflated = 8 };

// Values a member's headers state in place of the true ones. Each lie goes
// into the local header and the central directory entry alike, so that the
// two agree and only the reader's own checks can catch it.
struct ZipMemberLies {
  std::optional<std::uint16_t> flags;
  std::optional<std::uint16_t> method;
  std::optional<std::uint32_t> crc;
  std::optional<std::uint32_t> compressed_size;
  std::optional<std::uint32_t> uncompressed_size;
  // Stated in the central directory only.
  std::optional<std::uint32_t> local_header_offset;
};

struct ZipMemberOptions {
  ZipMethod method = ZipMethod::kDeflated;
  // Filler bytes in front of the member's local header.
  std::uint32_t gap_before = 0;
  // Where the local header starts, after filler; the member is refused when
  // the archive is already past it.
  std::optional<std::uint32_t> local_header_offset;
  ZipMemberLies lies;
};

// Values the end record states in place of the true ones.
struct ZipEndRecordLies {
  std::optional<std::uint16_t> disk_number;
  std::optional<std::uint16_t> directory_disk;
  std::optional<std::uint16_t> entries_on_disk;
  std::optional<std::uint16_t> total_entries;
  std::optional<std::uint32_t> directory_size;
  std::optional<std::uint32_t> directory_offset;
};

struct ZipFinishOptions {
  // Indexes of the added members in central directory order (repeats and
  // omissions allowed); empty lists every member in the order added.
  std::vector<std::size_t> directory_order;
  // Filler between the last member and the central directory.
  std::uint32_t gap_before_directory = 0;
  ZipEndRecordLies lies;
};

class ZipWriter {
 public:
  // Appends a member and answers its local header offset; nothing when it
  // cannot be placed as asked or the archive would pass 4 GiB.
  std::optional<std::uint32_t> Add(std::string_view name, std::span<const std::uint8_t> data,
                                   const ZipMemberOptions& options = {});
  std::optional<std::uint32_t> Add(std::string_view name, std::string_view data,
                                   const ZipMemberOptions& options = {});

  // The whole archive: the members, the central directory and the end record.
  std::vector<std::uint8_t> Finish(const ZipFinishOptions& options = {}) const;

  // Bytes written so far: where the next member's local header would start.
  std::uint32_t size() const { return static_cast<std::uint32_t>(bytes_.size()); }

 private:
  // The fields a central directory entry repeats from its local header.
  struct Entry {
    std::string name;
    std::uint16_t version_needed = 0;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint32_t compressed_size = 0;
    std::uint32_t uncompressed_size = 0;
    std::uint32_t local_header_offset = 0;
  };

  std::vector<std::uint8_t> bytes_;
  std::vector<Entry> entries_;
};

// Raw deflate (no zlib header), as zip members store it.
std::optional<std::vector<std::uint8_t>> DeflateRaw(std::span<const std::uint8_t> data);

}  // namespace kwal::datagen
