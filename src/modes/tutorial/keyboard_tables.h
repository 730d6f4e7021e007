#pragma once
// The on-screen keyboard's tables: where each key's cap sits on the keyboard
// picture, which key (and which second key: the voicing mark, the
// half-voicing mark or SHIFT) types each character, and the key groups the
// lessons light for a finger.

#include <cstdint>
#include <optional>
#include <span>

namespace kwal {

inline constexpr int kKeyPositionRows = 61;
inline constexpr int kCharKeyRows = 159;

struct KeyPosition {
  std::int32_t code;  // DirectInput key code
  std::uint8_t picture;
  std::int32_t x, y;  // from the keyboard picture's top-left
};

struct CharKey {
  // An ASCII code, or a two-byte Shift-JIS code as lead x 256 + trail.
  std::int32_t character;
  std::uint8_t key;
  std::int32_t second_key;  // 0: none
};

std::span<const KeyPosition> KeyPositionTable();
std::span<const CharKey> CharKeyTable();
const KeyPosition* FindKeyPosition(std::int32_t code);

struct KeysForChar {
  std::int32_t key;
  std::int32_t second_key;
};
// The first row of the character; none for a character the table lacks.
std::optional<KeysForChar> CharToKey(std::int32_t character);

// Key groups 3 to 12 light a finger's keys: the keys of group n (empty for
// the others).
std::span<const std::uint8_t> FingerGroupKeys(int group);

}  // namespace kwal
