/*
 * Reads single fields out of a clone record's raw bytes and checks clone codes. Each read copies
 * bytes into a typed value first, so an offset needs no alignment, and the little-endian types
 * convert on get.
 */
#include "net/clone_record_fields.h"

#include <algorithm>
#include <cstring>

#include "gamestate/le_field.h"

namespace kwal {

// The statistics are copied as one block, so the struct must fill the gap exactly: 7064 - 6824 =
// 240 bytes.
static_assert(kCloneTypingStatsOffset + sizeof(TypingTotals) == kCloneScoreOffset);

float ReadCloneFloat(const CloneRecord& clone, std::size_t offset) {
  LeF32 value;
  std::memcpy(&value, clone.bytes + offset, sizeof value);
  return value.get();
}

std::uint32_t ReadCloneU32(const CloneRecord& clone, std::size_t offset) {
  LeU32 value;
  std::memcpy(&value, clone.bytes + offset, sizeof value);
  return value.get();
}

TypingTotals ReadCloneTypingStats(const CloneRecord& clone) {
  TypingTotals totals;
  std::memcpy(&totals, clone.bytes + kCloneTypingStatsOffset, sizeof totals);
  return totals;
}

std::string CloneCodeText(const CloneRecord& clone) {
  const std::uint8_t* begin = clone.bytes + kCloneCodeOffset;
  // Without a zero byte the search returns its end, and all 20 characters are the code.
  const std::uint8_t* end = std::find(begin, begin + kCloneCodeMaxLength, std::uint8_t{0});
  return std::string(begin, end);
}

bool IsValidCloneCode(std::string_view code) {
  // Empty must be refused explicitly, because all_of is true for an empty range.
  if (code.empty() || code.size() > kCloneCodeMaxLength) return false;
  return std::all_of(code.begin(), code.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

}  // namespace kwal
