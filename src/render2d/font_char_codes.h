#pragma once
// The character codes of the game's Shift-JIS text as the fonts count them: a
// lead byte (0x81-0x9F, 0xE0-0xFC) and the byte after it form one two-byte
// code, lead << 8 | next; every other byte is a one-byte code of its own
// value. Two-byte characters are full width, one-byte characters half width.

#include <cstdint>

#include "platform/text_encoding.h"

namespace kwal {

constexpr bool IsTwoByteCode(uint16_t code) { return code > 0xFF; }

// Reads the code at `cursor` and moves past it; false at the terminating
// zero. A lone lead byte before the terminating zero forms a code with that
// zero and leaves the cursor on it, so the text ends there and nothing after
// it is read.
inline bool NextCharCode(const char*& cursor, uint16_t* code) {
  const auto first = static_cast<unsigned char>(*cursor);
  if (first == 0) return false;
  ++cursor;
  if (!platform::IsCp932LeadByte(first)) {
    *code = first;
    return true;
  }
  const auto second = static_cast<unsigned char>(*cursor);
  *code = static_cast<uint16_t>(first << 8 | second);
  if (second != 0) ++cursor;
  return true;
}

}  // namespace kwal
