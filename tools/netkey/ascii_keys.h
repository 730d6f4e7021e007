#pragma once
// Which key a terminal character is typed with: the game's own layout table
// read backwards, so that the game turns the key back into the same
// character.

#include <cstdint>

#include "app/input/keyboard_layout_tables.h"

namespace kwal::netkey_tool {

struct KeyStroke {
  uint8_t key_code = 0;
  bool shift = false;
};

// The key for a printable ASCII character, Return for CR and LF, Backspace
// for BS and DEL, Tab for HT. False for anything else.
bool FindKeyStroke(char c, KeyboardLayout layout, KeyStroke* stroke);

}  // namespace kwal::netkey_tool
