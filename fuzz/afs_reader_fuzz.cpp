// Arbitrary bytes as a whole AFS archive: the table is either refused or
// every file it names lies inside the archive, sector after sector.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/adx_afs.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const std::optional<kwal::platform::AfsTable> table =
      kwal::platform::ReadAfsTable(std::span<const std::uint8_t>(data, size), size, error);
  if (!table) {
    Check(!error.empty());
    return 0;
  }
  std::uint64_t next_sector = 0;
  for (std::size_t i = 0; i < table->files.size(); ++i) {
    const kwal::platform::AfsFileEntry& entry = table->files[i];
    Check(entry.sectors <= kwal::platform::kAfsMaxFileSectors);
    Check(entry.sectors == kwal::platform::SectorsOf(entry.size_bytes));
    Check(entry.start_sector * kwal::platform::kAfsSectorBytes + entry.size_bytes <= size);
    if (i > 0) Check(entry.start_sector == next_sector);
    next_sector = entry.start_sector + entry.sectors;
  }
  return 0;
}
