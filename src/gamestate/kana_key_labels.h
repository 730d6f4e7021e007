#pragma once
// The kana on each key of a JIS keyboard, as the statistics screens label a
// key by its character code.

#include <cstdint>

namespace kwal {

// A one-character CP932 text, zero-terminated.
const char* GetKanaKeyLabel(std::uint8_t code);

}  // namespace kwal
