/*
 * Builds a zip archive in memory. Add appends a local header and the member's data to bytes_ and
 * remembers the header values in entries_; Finish copies bytes_ and puts the central directory and
 * the end record after it. Both headers of a member are filled from the same Entry, so a value
 * replaced through the `lies` options appears alike in both, while the data itself stays as it is.
 * Add does all its checks before it changes either member, so a refused member leaves the writer
 * as it was.
 */
#include "zip_writer.h"

#include <zlib.h>

#include <limits>

namespace kwal::datagen {
namespace {

// Stored low byte first, this reads "PK" followed by the bytes 3 and 4.
constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr std::uint32_t kCentralEntrySignature = 0x02014B50;
constexpr std::uint32_t kEndRecordSignature = 0x06054B50;
constexpr std::uint16_t kVersionStored = 10;
constexpr std::uint16_t kVersionDeflated = 20;
constexpr std::uint16_t kVersionMadeBy = 20;
// 1 January 1980, 00:00: a fixed stamp keeps the generated archives
// byte-identical from one run to the next.
constexpr std::uint16_t kDosTime = 0;
// Day in the low five bits, month in the next four, and years since 1980 above them, so this is 33
// with the year bits at 0.
constexpr std::uint16_t kDosDate = (1 << 5) | 1;
// Offsets and sizes are 32-bit fields here, with no zip64 records, so no member may end beyond
// this.
constexpr std::uint64_t kLargestArchive = std::numeric_limits<std::uint32_t>::max();

void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, static_cast<std::uint16_t>(value));
  Put16(out, static_cast<std::uint16_t>(value >> 16));
}

void PutText(std::vector<std::uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

// Packs the data in one call. The negative window bits make zlib leave out its own header and
// checksum, since a zip member holds a bare deflate stream and carries its CRC in the headers.
std::optional<std::vector<std::uint8_t>> DeflateRaw(std::span<const std::uint8_t> data) {
  if (data.size() > std::numeric_limits<uInt>::max()) return std::nullopt;
  z_stream stream{};
  constexpr int kRawDeflateWindowBits = -MAX_WBITS;
  constexpr int kMemoryLevel = 8;
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kRawDeflateWindowBits, kMemoryLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    return std::nullopt;
  }
  // deflateBound gives the largest size the result can have, so a single deflate call with
  // Z_FINISH can complete; anything but Z_STREAM_END counts as failure.
  std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(data.size())));
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  // Comes before the result is tested so that the stream's memory is released on failure too.
  deflateEnd(&stream);
  if (result != Z_STREAM_END) return std::nullopt;
  return out;
}

// Passes the same bytes on without a copy.
std::optional<std::uint32_t> ZipWriter::Add(std::string_view name, std::string_view data,
                                            const ZipMemberOptions& options) {
  return Add(name, std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), options);
}

// Returns where the local header really starts, even when a false offset is recorded for the
// directory.
std::optional<std::uint32_t> ZipWriter::Add(std::string_view name, std::span<const std::uint8_t> data,
                                            const ZipMemberOptions& options) {
  if (name.size() > std::numeric_limits<std::uint16_t>::max() || data.size() > kLargestArchive) {
    return std::nullopt;
  }
  // A requested offset replaces the gap but may not lie before its end. With 100 bytes written and
  // a gap of 4, the member starts at 104; a request for 1024 moves it there, and one for 50 is
  // refused.
  std::uint64_t start = bytes_.size() + std::uint64_t{options.gap_before};
  if (options.local_header_offset) {
    if (*options.local_header_offset < start) return std::nullopt;
    start = *options.local_header_offset;
  }

  std::vector<std::uint8_t> deflated;
  std::span<const std::uint8_t> stored = data;
  if (options.method == ZipMethod::kDeflated) {
    std::optional<std::vector<std::uint8_t>> packed = DeflateRaw(data);
    if (!packed) return std::nullopt;
    deflated = std::move(*packed);
    stored = deflated;
  }
  // 30 is the fixed part of the local header: the signature, five 16-bit fields, three 32-bit
  // fields and two 16-bit lengths. The sum is 64-bit, so it can exceed the limit without wrapping.
  const std::uint64_t end = start + 30 + name.size() + stored.size();
  if (end > kLargestArchive) return std::nullopt;

  const ZipMemberLies& lies = options.lies;
  Entry entry;
  entry.name = std::string(name);
  entry.version_needed = options.method == ZipMethod::kDeflated ? kVersionDeflated : kVersionStored;
  entry.flags = lies.flags.value_or(0);
  entry.method = lies.method.value_or(static_cast<std::uint16_t>(options.method));
  // The CRC covers the data before compression, whichever method is used.
  const auto crc = crc32(crc32(0, nullptr, 0), data.data(), static_cast<uInt>(data.size()));
  entry.crc = lies.crc.value_or(static_cast<std::uint32_t>(crc));
  entry.compressed_size = lies.compressed_size.value_or(static_cast<std::uint32_t>(stored.size()));
  entry.uncompressed_size = lies.uncompressed_size.value_or(static_cast<std::uint32_t>(data.size()));
  entry.local_header_offset = lies.local_header_offset.value_or(static_cast<std::uint32_t>(start));

  // `start` is never below the current size, so this only grows the buffer and fills any gap with
  // zeros.
  bytes_.resize(start, 0);
  Put32(bytes_, kLocalHeaderSignature);
  Put16(bytes_, entry.version_needed);
  Put16(bytes_, entry.flags);
  Put16(bytes_, entry.method);
  Put16(bytes_, kDosTime);
  Put16(bytes_, kDosDate);
  Put32(bytes_, entry.crc);
  Put32(bytes_, entry.compressed_size);
  Put32(bytes_, entry.uncompressed_size);
  Put16(bytes_, static_cast<std::uint16_t>(name.size()));
  Put16(bytes_, 0);  // no extra field
  PutText(bytes_, name);
  bytes_.insert(bytes_.end(), stored.begin(), stored.end());
  entries_.push_back(std::move(entry));
  return static_cast<std::uint32_t>(start);
}

// Works on a copy of bytes_, so it can be called again with other options and more members can be
// added afterwards.
std::vector<std::uint8_t> ZipWriter::Finish(const ZipFinishOptions& options) const {
  std::vector<std::uint8_t> out = bytes_;
  out.resize(out.size() + options.gap_before_directory, 0);
  const auto directory_offset = static_cast<std::uint32_t>(out.size());

  // The order holds indexes into entries_; when it is empty, members are listed as they were
  // added. Indexes out of range are skipped and repeated ones are listed again: {2, 0, 1, 0} with
  // three members writes four records, and `listed` ends at 4.
  std::vector<std::size_t> order = options.directory_order;
  if (order.empty()) {
    for (std::size_t i = 0; i < entries_.size(); ++i) order.push_back(i);
  }
  std::uint16_t listed = 0;
  for (std::size_t index : order) {
    if (index >= entries_.size()) continue;
    const Entry& entry = entries_[index];
    Put32(out, kCentralEntrySignature);
    Put16(out, kVersionMadeBy);
    Put16(out, entry.version_needed);
    Put16(out, entry.flags);
    Put16(out, entry.method);
    Put16(out, kDosTime);
    Put16(out, kDosDate);
    Put32(out, entry.crc);
    Put32(out, entry.compressed_size);
    Put32(out, entry.uncompressed_size);
    Put16(out, static_cast<std::uint16_t>(entry.name.size()));
    Put16(out, 0);  // extra field
    Put16(out, 0);  // comment
    Put16(out, 0);  // disk
    Put16(out, 0);  // internal attributes
    Put32(out, 0);  // external attributes
    Put32(out, entry.local_header_offset);
    PutText(out, entry.name);
    ++listed;
  }
  // Taken before the end record is appended, so it covers the directory records alone; the gap in
  // front is left out because directory_offset was read after it.
  const auto directory_size = static_cast<std::uint32_t>(out.size() - directory_offset);

  const ZipEndRecordLies& lies = options.lies;
  Put32(out, kEndRecordSignature);
  Put16(out, lies.disk_number.value_or(0));
  Put16(out, lies.directory_disk.value_or(0));
  Put16(out, lies.entries_on_disk.value_or(listed));
  Put16(out, lies.total_entries.value_or(listed));
  Put32(out, lies.directory_size.value_or(directory_size));
  Put32(out, lies.directory_offset.value_or(directory_offset));
  Put16(out, 0);  // no archive comment
  return out;
}

}  // namespace kwal::datagen
