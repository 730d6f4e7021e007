#pragma once
// The kana on each key of a JIS keyboard, as the statistics screens label a
// key by its character code.

#include <cstdint>

namespace kwal {

// A one-character CP932 text, zero-terminated.
const char* GetKanaKeyLabel(std::uint8_t code);

// `ToFullWidthChar`: a key's full-width form, the kana on its key cap, which
// the results show for a key while the key display setting is 1.
inline const char* ToFullWidthChar(std::uint8_t code) { return GetKanaKeyLabel(code); }

}  // namespace kwal
