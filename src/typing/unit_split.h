#pragma once
// Splitting a kana reading into the units of a table, and the key strings made
// of one spelling per unit. Shared by the typing judge's split, its first-key
// lookup and its display.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "typing/kana_unit.h"

namespace kwal {

// The first unit, from 1 on, whose kana is a byte prefix of `text` (which
// must be NUL-ended); 0 when none is. Unit 0 is skipped: its kana must never
// match, or it would end a unit list in the middle of a word.
int FindFirstUnit(KanaUnitTable table, const char* text);

// Splits `reading` (NUL-ended) into `units` by first match in table order, up
// to its NUL or a line feed, and ends the list with 0. False when a character
// matches no unit or the units don't fit (the list keeps what was found).
[[nodiscard]] bool SplitReading(KanaUnitTable table, const char* reading, std::span<std::int32_t> units);

// A NUL-ended key string of a fixed capacity that refuses to overflow.
class KeyStringBuilder {
 public:
  explicit KeyStringBuilder(std::span<char> buffer) : buffer_(buffer) {
    if (!buffer_.empty()) buffer_[0] = '\0';
  }

  // False (and nothing appended) when the piece would not fit with the NUL.
  bool Append(std::string_view piece) {
    if (buffer_.empty() || piece.size() >= buffer_.size() - length_) {
      overflowed_ = true;
      return false;
    }
    for (char c : piece) buffer_[length_++] = c;
    buffer_[length_] = '\0';
    return true;
  }

  std::size_t length() const { return length_; }
  bool overflowed() const { return overflowed_; }

 private:
  std::span<char> buffer_;
  std::size_t length_ = 0;
  bool overflowed_ = false;
};

}  // namespace kwal
