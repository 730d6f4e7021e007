/*
 * Runs the scancode lookup over a table of expected pairs, then over inputs that have no key code
 * and must give zero. The lookup is called with nothing set up before it, so rows may be added in
 * whatever order suits.
 */
#include "platform/input/sdl_dik_map.h"

#include <gtest/gtest.h>

namespace kwal::platform {
namespace {

struct MapCase {
  SDL_Scancode scancode;
  // Keys that come in pairs differ by 0x80: Return is 0x1C and keypad Enter 0x9C, left Ctrl 0x1D
  // and right Ctrl 0x9D. Codes reach 0xD2, so the type has to be unsigned. Two scancodes may share
  // a code, as GRAVE and LANG5 do with 0x94, so the mapping cannot be inverted.
  uint8_t dik;
};

// The keys the game reads by code: letters and digits, the menu and pause
// keys, the modifiers and shortcuts, and the JIS keys with their
// Japanese-system numbers.
constexpr MapCase kMapCases[] = {
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_EQUALS, 0x90},          // circumflex
    {SDL_SCANCODE_LEFTBRACKET, 0x91},     // at
    {SDL_SCANCODE_APOSTROPHE, 0x92},      // colon
    {SDL_SCANCODE_RIGHTBRACKET, 0x1A},    // JIS left bracket
    {SDL_SCANCODE_BACKSLASH, 0x1B},       // JIS right bracket
    {SDL_SCANCODE_INTERNATIONAL1, 0x2B},  // ro
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D},  // yen
    {SDL_SCANCODE_INTERNATIONAL2, 0x70},  // kana
    {SDL_SCANCODE_INTERNATIONAL4, 0x79},  // convert
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B},  // no convert
    {SDL_SCANCODE_GRAVE, 0x94},           // kanji (half/full width)
    {SDL_SCANCODE_LANG5, 0x94},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_KP_COMMA, 0xB3},
    {SDL_SCANCODE_KP_EQUALS, 0x8D},
};

TEST(SdlDikMap, MapsTheKeysTheGameReads) {
  for (const MapCase& c : kMapCases) {
    // EXPECT lets the loop go on after a mismatch, so one run names all the wrong rows by scancode
    // number.
    EXPECT_EQ(SdlScancodeToDik(c.scancode), c.dik) << "scancode " << static_cast<int>(c.scancode);
  }
}

TEST(SdlDikMap, KeysWithoutACodeGiveZero) {
  EXPECT_EQ(SdlScancodeToDik(SDL_SCANCODE_UNKNOWN), 0);
  // A real key, unlike UNKNOWN, that still has no code here.
  EXPECT_EQ(SdlScancodeToDik(SDL_SCANCODE_AUDIONEXT), 0);
  // One past the last valid scancode: the value must be checked against the range before it is
  // used as an index.
  EXPECT_EQ(SdlScancodeToDik(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES)), 0);
}

}  // namespace
}  // namespace kwal::platform
