/*
 * Round-trips printable ASCII through FindKeyStroke and the layout tables, then pins exact key
 * codes, control bytes and refusals that a round trip cannot settle.
 */
#include <gtest/gtest.h>

#include "app/input/keyboard_layout_tables.h"
#include "ascii_keys.h"

namespace kwal::netkey_tool {
namespace {

TEST(NetkeyAsciiKeys, EveryPrintableCharacterComesBackThroughTheGamesTable) {
  for (KeyboardLayout layout : {KeyboardLayout::kJis, KeyboardLayout::kUs}) {
    const KeyboardLayoutTable& table = GetKeyboardLayoutTable(layout);
    for (int c = 0x20; c <= 0x7E; ++c) {
      KeyStroke stroke;
      ASSERT_TRUE(FindKeyStroke(static_cast<char>(c), layout, &stroke)) << "character " << c;
      // The key code indexes the table directly, so the assertion above must stop the test when no
      // stroke was found.
      const KeyboardLayoutRow& row = table[stroke.key_code];
      EXPECT_EQ(stroke.shift ? row.shifted : row.unshifted, c) << "character " << c;
    }
  }
}

TEST(NetkeyAsciiKeys, PrefersTheMainKeysAndMapsTheTerminalsControlBytes) {
  struct Case {
    char c;
    KeyboardLayout layout;
    uint8_t key_code;
    bool shift;
  };
  // Layout decides the stroke: '@' is 0x91 unshifted on kJis but 0x03 with shift on kUs, where
  // 0x91 types '['. Carriage return and line feed both give 0x1C.
  constexpr Case kCases[] = {
      {'a', KeyboardLayout::kJis, 0x1E, false},  {'A', KeyboardLayout::kJis, 0x1E, true},
      {'1', KeyboardLayout::kJis, 0x02, false},  {'@', KeyboardLayout::kJis, 0x91, false},
      {'@', KeyboardLayout::kUs, 0x03, true},    {'[', KeyboardLayout::kUs, 0x91, false},
      {'\r', KeyboardLayout::kJis, 0x1C, false}, {'\n', KeyboardLayout::kUs, 0x1C, false},
      {0x7F, KeyboardLayout::kJis, 0x0E, false}, {'\t', KeyboardLayout::kJis, 0x0F, false},
  };
  for (const Case& c : kCases) {
    KeyStroke stroke;
    ASSERT_TRUE(FindKeyStroke(c.c, c.layout, &stroke)) << int{c.c};
    EXPECT_EQ(stroke.key_code, c.key_code) << int{c.c};
    EXPECT_EQ(stroke.shift, c.shift) << int{c.c};
  }
  KeyStroke stroke;
  EXPECT_FALSE(FindKeyStroke(0x02, KeyboardLayout::kJis, &stroke)) << "Ctrl+B is not Escape";
  EXPECT_FALSE(FindKeyStroke('\x1B', KeyboardLayout::kJis, &stroke));
  // 0xA6 lies beyond ASCII and turns negative where char is signed; it must be refused either way.
  EXPECT_FALSE(FindKeyStroke(static_cast<char>(0xA6), KeyboardLayout::kJis, &stroke));
}

}  // namespace
}  // namespace kwal::netkey_tool
