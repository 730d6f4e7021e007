/*
 * Walks the stage table at the start of the event script and refuses a file with an entry that
 * leads outside it. The table has no stored length, so its end is worked out from the smallest
 * offset seen so far.
 */
#include "app/loading/event_table_check.h"

#include <algorithm>

namespace kwal {
namespace {

constexpr std::size_t kEntryBytes = 4;
constexpr std::int32_t kNoStage = -1;

std::int32_t ReadEntry(std::span<const std::uint8_t> image, std::size_t offset) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(image[offset]) |
                                   static_cast<std::uint32_t>(image[offset + 1]) << 8 |
                                   static_cast<std::uint32_t>(image[offset + 2]) << 16 |
                                   static_cast<std::uint32_t>(image[offset + 3]) << 24);
}

}  // namespace

bool CheckEventTableImage(std::span<const std::uint8_t> image, std::size_t file_bytes, std::string* problem) {
  const std::size_t size = std::min(image.size(), file_bytes);
  if (size < kEntryBytes) {
    *problem = "it holds no stage table (" + std::to_string(file_bytes) + " bytes)";
    return false;
  }
  // The stage table runs up to the first place an entry points to, where the
  // tables it leads to begin.
  std::size_t table_end = size;
  for (std::size_t offset = 0; offset + kEntryBytes <= table_end; offset += kEntryBytes) {
    const std::int32_t entry = ReadEntry(image, offset);
    if (entry == kNoStage) continue;
    if (entry < 0 || static_cast<std::size_t>(entry) >= size) {
      *problem = "the stage table's entry " + std::to_string(offset / kEntryBytes) + " points to offset " +
                 std::to_string(entry) + ", outside the file's " + std::to_string(size) + " bytes";
      return false;
    }
    // With entries -1, 16 and 24 the end drops to 16 at the second one, so four entries are read
    // and the bytes behind them are not taken for offsets. An entry of 0 is left out, as it would
    // end the table at once.
    if (entry > 0) table_end = std::min(table_end, static_cast<std::size_t>(entry));
  }
  return true;
}

}  // namespace kwal
