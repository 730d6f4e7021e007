#include "app/input/keyboard_layout_tables.h"

namespace kwal {
namespace {

// One row per key that types something, in both layouts. Besides printable
// characters the keys type control bytes the game tells apart: Escape 0x02,
// Backspace 0x08, Tab 0x09, Return 0x0A, the modifier and mode keys 0x01 and
// 0x03 to 0x07, Insert 0x0B, Home 0x0C, Pause 0x0D. 0xA6 and 0xDB are the
// half-width katakana of the shifted 0 key and of the ro key.
struct LayoutSource {
  uint8_t code;
  KeyboardLayoutRow jis;
  KeyboardLayoutRow us;
};

constexpr LayoutSource kLayoutRows[] = {
    {0x01, {0x02, 0x02}, {0x02, 0x02}},  // Escape
    {0x02, {'1', '!'}, {'1', '!'}},     {0x03, {'2', '"'}, {'2', '@'}}, {0x04, {'3', '#'}, {'3', '#'}},
    {0x05, {'4', '$'}, {'4', '$'}},     {0x06, {'5', '%'}, {'5', '%'}}, {0x07, {'6', '&'}, {'6', '^'}},
    {0x08, {'7', '\''}, {'7', '&'}},    {0x09, {'8', '('}, {'8', '*'}}, {0x0A, {'9', ')'}, {'9', '('}},
    {0x0B, {'0', 0xA6}, {'0', ')'}},    {0x0C, {'-', '='}, {'-', '_'}},  // minus
    {0x0D, {'=', '='}, {'=', '+'}},                                      // equals
    {0x0E, {0x08, 0x08}, {0x08, 0x08}},                                  // Backspace
    {0x0F, {0x09, 0x09}, {0x09, 0x09}},                                  // Tab
    {0x10, {'q', 'Q'}, {'q', 'Q'}},     {0x11, {'w', 'W'}, {'w', 'W'}}, {0x12, {'e', 'E'}, {'e', 'E'}},
    {0x13, {'r', 'R'}, {'r', 'R'}},     {0x14, {'t', 'T'}, {'t', 'T'}}, {0x15, {'y', 'Y'}, {'y', 'Y'}},
    {0x16, {'u', 'U'}, {'u', 'U'}},     {0x17, {'i', 'I'}, {'i', 'I'}}, {0x18, {'o', 'O'}, {'o', 'O'}},
    {0x19, {'p', 'P'}, {'p', 'P'}},     {0x1A, {'[', '{'}, {']', '}'}},  // left bracket
    {0x1B, {']', '}'}, {'\\', '|'}},                                     // right bracket
    {0x1C, {0x0A, 0x0A}, {0x0A, 0x0A}},                                  // Return
    {0x1D, {0x04, 0}, {0x04, 0}},                                        // left Control
    {0x1E, {'a', 'A'}, {'a', 'A'}},     {0x1F, {'s', 'S'}, {'s', 'S'}}, {0x20, {'d', 'D'}, {'d', 'D'}},
    {0x21, {'f', 'F'}, {'f', 'F'}},     {0x22, {'g', 'G'}, {'g', 'G'}}, {0x23, {'h', 'H'}, {'h', 'H'}},
    {0x24, {'j', 'J'}, {'j', 'J'}},     {0x25, {'k', 'K'}, {'k', 'K'}}, {0x26, {'l', 'L'}, {'l', 'L'}},
    {0x27, {';', '+'}, {';', ':'}},      // semicolon
    {0x28, {'\'', '\''}, {'\'', '\''}},  // apostrophe
    {0x29, {'`', '`'}, {'`', '~'}},      // grave
    {0x2B, {0xDB, '_'}, {0xDB, '_'}},    // backslash (the ro key)
    {0x2C, {'z', 'Z'}, {'z', 'Z'}},     {0x2D, {'x', 'X'}, {'x', 'X'}}, {0x2E, {'c', 'C'}, {'c', 'C'}},
    {0x2F, {'v', 'V'}, {'v', 'V'}},     {0x30, {'b', 'B'}, {'b', 'B'}}, {0x31, {'n', 'N'}, {'n', 'N'}},
    {0x32, {'m', 'M'}, {'m', 'M'}},     {0x33, {',', '<'}, {',', '<'}}, {0x34, {'.', '>'}, {'.', '>'}},
    {0x35, {'/', '?'}, {'/', '?'}},     {0x37, {'*', '*'}, {'*', '*'}},  // keypad multiply
    {0x38, {0x06, 0}, {0, 0}},                                           // left Alt
    {0x39, {' ', ' '}, {' ', ' '}},                                      // Space
    {0x47, {'7', '7'}, {'7', '7'}},                                      // keypad
    {0x48, {'8', '8'}, {'8', '8'}},     {0x49, {'9', '9'}, {'9', '9'}}, {0x4A, {'-', '-'}, {'-', '-'}},
    {0x4B, {'4', '4'}, {'4', '4'}},     {0x4C, {'5', '5'}, {'5', '5'}}, {0x4D, {'6', '6'}, {'6', '6'}},
    {0x4E, {'+', '+'}, {'+', '+'}},     {0x4F, {'1', '1'}, {'1', '1'}}, {0x50, {'2', '2'}, {'2', '2'}},
    {0x51, {'3', '3'}, {'3', '3'}},     {0x52, {'0', '0'}, {'0', '0'}}, {0x53, {'.', '.'}, {'.', '.'}},
    {0x70, {0x01, 0}, {0x1A, 0}},        // Kana
    {0x7D, {'\\', '|'}, {'\\', '|'}},    // Yen
    {0x7E, {'.', '.'}, {'.', '.'}},      // keypad comma (Brazilian)
    {0x8D, {'=', '='}, {'=', '='}},      // keypad equals
    {0x90, {'^', '~'}, {'=', '+'}},      // circumflex
    {0x91, {'@', '`'}, {'[', '{'}},      // at
    {0x92, {':', '*'}, {'\'', '"'}},     // colon
    {0x93, {'_', '_'}, {'_', '_'}},      // underline
    {0x94, {0x03, 0}, {0, 0}},           // Kanji
    {0x9C, {0x0A, 0x0A}, {0x0A, 0x0A}},  // keypad Enter
    {0x9D, {0x05, 0}, {0, 0}},           // right Control
    {0xB3, {',', ','}, {',', ','}},      // keypad comma
    {0xB5, {'/', '/'}, {'/', '/'}},      // keypad divide
    {0xB8, {0x07, 0}, {0, 0}},           // right Alt
    {0xC5, {0x0D, 0x0D}, {0x0D, 0x0D}},  // Pause
    {0xC7, {0x0C, 0x0C}, {0x0C, 0x0C}},  // Home
    {0xD2, {0x0B, 0x0B}, {0x0B, 0x0B}},  // Insert
};

constexpr KeyboardLayoutTable BuildTable(KeyboardLayout layout) {
  KeyboardLayoutTable table{};
  for (const LayoutSource& row : kLayoutRows) {
    table[row.code] = layout == KeyboardLayout::kUs ? row.us : row.jis;
  }
  return table;
}

constexpr KeyboardLayoutTable kJisTable = BuildTable(KeyboardLayout::kJis);
constexpr KeyboardLayoutTable kUsTable = BuildTable(KeyboardLayout::kUs);

}  // namespace

const KeyboardLayoutTable& GetKeyboardLayoutTable(KeyboardLayout layout) {
  return layout == KeyboardLayout::kUs ? kUsTable : kJisTable;
}

}  // namespace kwal
