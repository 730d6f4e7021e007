#pragma once
// The two keyboard layout tables that turn a DirectInput key code into the
// character the key types: JIS legends and US legends for the keys of the
// same (Japanese-numbered) keyboard.

#include <array>
#include <cstdint>

namespace kwal {

struct KeyboardLayoutRow {
  uint8_t unshifted = 0;  // 0: the key types nothing
  uint8_t shifted = 0;
};

// Rows for key codes 0 to 226; higher codes type nothing.
inline constexpr int kKeyboardLayoutRowCount = 227;
using KeyboardLayoutTable = std::array<KeyboardLayoutRow, kKeyboardLayoutRowCount>;

enum class KeyboardLayout { kJis, kUs };

const KeyboardLayoutTable& GetKeyboardLayoutTable(KeyboardLayout layout);

}  // namespace kwal
