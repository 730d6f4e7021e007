/*
 * Holds the characters that count as a single key, half-width and full-width, and tests whether a
 * text is exactly one of them. Single-byte characters are stored as their byte and double-byte
 * ones as their Shift_JIS code, lead byte high.
 */
#include "typing/single_key_chars.h"

#include <algorithm>

namespace kwal {

// clang-format off
const std::array<std::uint16_t, kSingleKeyCharCount> kSingleKeyChars = {
    // 0 to 9, - ^ \ @ [ ; : ] , . /
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9',
    '-', '^', '\\', '@', '[', ';', ':', ']', ',', '.', '/',
    // A to Z, a to z
    'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M',
    'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z',
    'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm',
    'n', 'o', 'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z',
    // ! " # $ % & ' ( ) = { + * } < > ?
    '!', '"', '#', '$', '%', '&', '\'', '(', ')', '=', '{', '+', '*', '}', '<', '>', '?',
    // The full-width digits, then － ＾ ￥ ＠ 「 ； ： 」 、 。 ・
    0x824F, 0x8250, 0x8251, 0x8252, 0x8253, 0x8254, 0x8255, 0x8256, 0x8257, 0x8258,
    0x817C, 0x814F, 0x818F, 0x8197, 0x8175, 0x8147, 0x8146, 0x8176, 0x8141, 0x8142, 0x8145,
    // Ａ to Ｚ, ａ to ｚ
    0x8260, 0x8261, 0x8262, 0x8263, 0x8264, 0x8265, 0x8266, 0x8267, 0x8268, 0x8269, 0x826A, 0x826B, 0x826C,
    0x826D, 0x826E, 0x826F, 0x8270, 0x8271, 0x8272, 0x8273, 0x8274, 0x8275, 0x8276, 0x8277, 0x8278, 0x8279,
    0x8281, 0x8282, 0x8283, 0x8284, 0x8285, 0x8286, 0x8287, 0x8288, 0x8289, 0x828A, 0x828B, 0x828C, 0x828D,
    0x828E, 0x828F, 0x8290, 0x8291, 0x8292, 0x8293, 0x8294, 0x8295, 0x8296, 0x8297, 0x8298, 0x8299, 0x829A,
    // ！ ” ＃ ＄ ％ ＆ ’ （ ） ＝ ｛ ＋ ＊ ｝ ＜ ＞ ？
    0x8149, 0x8168, 0x8194, 0x8190, 0x8193, 0x8195, 0x8166, 0x8169, 0x816A, 0x8181, 0x816F, 0x817B,
    0x8196, 0x8170, 0x8183, 0x8184, 0x8148,
};
// clang-format on

bool IsSingleKeyText(std::string_view text) {
  // Empty text, and text longer than two bytes, ends in the false branch below.
  std::uint16_t code = 0;
  // Going through an unsigned byte keeps a lead such as 0x82 from turning negative where char is
  // signed.
  const auto lead = static_cast<std::uint8_t>(text.empty() ? 0 : text[0]);
  if (text.size() == 1) {
    // Half-width katakana get this far too, but the table has none, so they fail the search.
    code = lead;
  } else if (text.size() == 2 && lead >= 0x80) {
    // The bytes 82 60 become 0x8260, full-width A. The lead test above keeps out two ASCII letters
    // such as AB.
    code = static_cast<std::uint16_t>(lead << 8 | static_cast<std::uint8_t>(text[1]));
  } else {
    return false;
  }
  // A linear search, so this test does not depend on the table's order.
  return std::find(kSingleKeyChars.begin(), kSingleKeyChars.end(), code) != kSingleKeyChars.end();
}

}  // namespace kwal
