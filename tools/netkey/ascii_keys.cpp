#include "ascii_keys.h"

#include <cstddef>

#include "platform/input/dik_codes.h"

namespace kwal::netkey_tool {

bool FindKeyStroke(char c, KeyboardLayout layout, KeyStroke* stroke) {
  switch (c) {
    case '\r':
    case '\n':
      *stroke = {platform::dik::kReturn, false};
      return true;
    case '\b':
    case 0x7F:
      *stroke = {platform::dik::kBackspace, false};
      return true;
    case '\t':
      *stroke = {platform::dik::kTab, false};
      return true;
    default:
      break;
  }
  if (c < 0x20 || c > 0x7E) {
    return false;
  }
  const KeyboardLayoutTable& table = GetKeyboardLayoutTable(layout);
  const auto wanted = static_cast<uint8_t>(c);
  // Unshifted keys first, lowest code first: that prefers the main block
  // over the keypad and a plain key over a shifted one.
  for (bool shift : {false, true}) {
    for (int code = 1; code < kKeyboardLayoutRowCount; ++code) {
      const KeyboardLayoutRow& row = table[static_cast<size_t>(code)];
      if ((shift ? row.shifted : row.unshifted) == wanted) {
        *stroke = {static_cast<uint8_t>(code), shift};
        return true;
      }
    }
  }
  return false;
}

}  // namespace kwal::netkey_tool
