#pragma once

namespace kwal {

// How a player types: romaji letters, the kana legends of a JIS keyboard, or
// the phone-style keypad. The numbers are those of the game record's setting.
enum class InputLayout : int { kRomaji = 0, kKanaKeys = 1, kKeypad = 2 };

}  // namespace kwal
