/*
 * Builds the archive in one growing buffer: room for the table is reserved first, then each file
 * is appended and its entry filled in on the way.
 */
#include "afs_writer.h"

#include "platform/adx_afs.h"

namespace kwal::datagen {
namespace {

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::size_t RoundUpToSector(std::size_t bytes) {
  // 2,049 bytes become 4,096, while 2,048 stay as they are.
  return (bytes + platform::kAfsSectorBytes - 1) / platform::kAfsSectorBytes * platform::kAfsSectorBytes;
}

}  // namespace

std::vector<std::uint8_t> WriteAfsArchive(std::span<const std::vector<std::uint8_t>> files) {
  const std::size_t table_end = platform::kAfsHeaderBytes + platform::kAfsTableEntryBytes * files.size();
  std::vector<std::uint8_t> out(RoundUpToSector(table_end), 0);
  out[0] = 'A';
  out[1] = 'F';
  out[2] = 'S';
  Put32(out, 4, static_cast<std::uint32_t>(files.size()));
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::size_t entry = platform::kAfsHeaderBytes + platform::kAfsTableEntryBytes * i;
    // The buffer's size is this file's offset only before the insert; it is a whole number of
    // sectors because every pass ends rounded up.
    Put32(out, entry, static_cast<std::uint32_t>(out.size()));
    Put32(out, entry + 4, static_cast<std::uint32_t>(files[i].size()));
    out.insert(out.end(), files[i].begin(), files[i].end());
    out.resize(RoundUpToSector(out.size()), 0);
  }
  return out;
}

}  // namespace kwal::datagen
