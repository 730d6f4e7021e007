/*
 * Turns an SDL scancode into a DIK key code through an array indexed by the scancode. The readable
 * list of pairs is the source: the compiler spreads it into the array, so a lookup at run time is
 * one range check and one read, with no search and no set-up call. Positions the list leaves out
 * hold 0, the same answer as a number outside the array. The data never changes after compilation,
 * so lookups need no lock and may come in any order.
 */
#include "platform/input/sdl_dik_map.h"

#include <array>

#include "platform/input/dik_codes.h"

namespace kwal::platform {
namespace {

// One pair of the list below. Rows are found by their scancode value, not by their place in the
// list, so their order carries no meaning.
struct ScancodeRow {
  SDL_Scancode scancode;
  // Several positions may share one code: GRAVE and LANG5 both give kKanji, and BACKSLASH and
  // NONUSHASH both give kRightBracket. The mapping therefore cannot be turned round into one
  // scancode per code.
  uint8_t dik;
};

// One row per SDL key position. Where a JIS keyboard has another legend than
// a US one at the same place, the row names the JIS key: the layout tables
// turn that code into the US legend when the US table is chosen.
constexpr ScancodeRow kScancodeRows[] = {
    {SDL_SCANCODE_ESCAPE, dik::kEscape},
    {SDL_SCANCODE_1, dik::k1},
    {SDL_SCANCODE_2, dik::k2},
    {SDL_SCANCODE_3, dik::k3},
    {SDL_SCANCODE_4, dik::k4},
    {SDL_SCANCODE_5, dik::k5},
    {SDL_SCANCODE_6, dik::k6},
    {SDL_SCANCODE_7, dik::k7},
    {SDL_SCANCODE_8, dik::k8},
    {SDL_SCANCODE_9, dik::k9},
    {SDL_SCANCODE_0, dik::k0},
    {SDL_SCANCODE_MINUS, dik::kMinus},
    {SDL_SCANCODE_EQUALS, dik::kCircumflex},  // JIS "^ ~", US "= +"
    {SDL_SCANCODE_BACKSPACE, dik::kBackspace},
    {SDL_SCANCODE_TAB, dik::kTab},
    {SDL_SCANCODE_Q, dik::kQ},
    {SDL_SCANCODE_W, dik::kW},
    {SDL_SCANCODE_E, dik::kE},
    {SDL_SCANCODE_R, dik::kR},
    {SDL_SCANCODE_T, dik::kT},
    {SDL_SCANCODE_Y, dik::kY},
    {SDL_SCANCODE_U, dik::kU},
    {SDL_SCANCODE_I, dik::kI},
    {SDL_SCANCODE_O, dik::kO},
    {SDL_SCANCODE_P, dik::kP},
    {SDL_SCANCODE_LEFTBRACKET, dik::kAt},            // JIS "@ `", US "[ {"
    {SDL_SCANCODE_RIGHTBRACKET, dik::kLeftBracket},  // JIS "[ {", US "] }"
    {SDL_SCANCODE_RETURN, dik::kReturn},
    {SDL_SCANCODE_LCTRL, dik::kLeftControl},
    {SDL_SCANCODE_A, dik::kA},
    {SDL_SCANCODE_S, dik::kS},
    {SDL_SCANCODE_D, dik::kD},
    {SDL_SCANCODE_F, dik::kF},
    {SDL_SCANCODE_G, dik::kG},
    {SDL_SCANCODE_H, dik::kH},
    {SDL_SCANCODE_J, dik::kJ},
    {SDL_SCANCODE_K, dik::kK},
    {SDL_SCANCODE_L, dik::kL},
    {SDL_SCANCODE_SEMICOLON, dik::kSemicolon},  // JIS "; +", US "; :"
    {SDL_SCANCODE_APOSTROPHE, dik::kColon},     // JIS ": *", US "' \""
    {SDL_SCANCODE_GRAVE, dik::kKanji},          // the half/full-width key of a JIS keyboard
    {SDL_SCANCODE_LSHIFT, dik::kLeftShift},
    {SDL_SCANCODE_BACKSLASH, dik::kRightBracket},  // JIS "] }" beside Return, US "\ |"
    {SDL_SCANCODE_NONUSHASH, dik::kRightBracket},
    {SDL_SCANCODE_Z, dik::kZ},
    {SDL_SCANCODE_X, dik::kX},
    {SDL_SCANCODE_C, dik::kC},
    {SDL_SCANCODE_V, dik::kV},
    {SDL_SCANCODE_B, dik::kB},
    {SDL_SCANCODE_N, dik::kN},
    {SDL_SCANCODE_M, dik::kM},
    {SDL_SCANCODE_COMMA, dik::kComma},
    {SDL_SCANCODE_PERIOD, dik::kPeriod},
    {SDL_SCANCODE_SLASH, dik::kSlash},
    {SDL_SCANCODE_RSHIFT, dik::kRightShift},
    {SDL_SCANCODE_KP_MULTIPLY, dik::kNumpadMultiply},
    {SDL_SCANCODE_LALT, dik::kLeftAlt},
    {SDL_SCANCODE_SPACE, dik::kSpace},
    {SDL_SCANCODE_CAPSLOCK, dik::kCapsLock},
    {SDL_SCANCODE_F1, dik::kF1},
    {SDL_SCANCODE_F2, dik::kF2},
    {SDL_SCANCODE_F3, dik::kF3},
    {SDL_SCANCODE_F4, dik::kF4},
    {SDL_SCANCODE_F5, dik::kF5},
    {SDL_SCANCODE_F6, dik::kF6},
    {SDL_SCANCODE_F7, dik::kF7},
    {SDL_SCANCODE_F8, dik::kF8},
    {SDL_SCANCODE_F9, dik::kF9},
    {SDL_SCANCODE_F10, dik::kF10},
    {SDL_SCANCODE_NUMLOCKCLEAR, dik::kNumLock},
    {SDL_SCANCODE_SCROLLLOCK, dik::kScrollLock},
    {SDL_SCANCODE_KP_7, dik::kNumpad7},
    {SDL_SCANCODE_KP_8, dik::kNumpad8},
    {SDL_SCANCODE_KP_9, dik::kNumpad9},
    {SDL_SCANCODE_KP_MINUS, dik::kNumpadMinus},
    {SDL_SCANCODE_KP_4, dik::kNumpad4},
    {SDL_SCANCODE_KP_5, dik::kNumpad5},
    {SDL_SCANCODE_KP_6, dik::kNumpad6},
    {SDL_SCANCODE_KP_PLUS, dik::kNumpadPlus},
    {SDL_SCANCODE_KP_1, dik::kNumpad1},
    {SDL_SCANCODE_KP_2, dik::kNumpad2},
    {SDL_SCANCODE_KP_3, dik::kNumpad3},
    {SDL_SCANCODE_KP_0, dik::kNumpad0},
    {SDL_SCANCODE_KP_PERIOD, dik::kNumpadDecimal},
    {SDL_SCANCODE_NONUSBACKSLASH, dik::kOem102},
    {SDL_SCANCODE_F11, dik::kF11},
    {SDL_SCANCODE_F12, dik::kF12},
    {SDL_SCANCODE_F13, dik::kF13},
    {SDL_SCANCODE_F14, dik::kF14},
    {SDL_SCANCODE_F15, dik::kF15},
    {SDL_SCANCODE_INTERNATIONAL2, dik::kKana},       // katakana/hiragana
    {SDL_SCANCODE_LANG3, dik::kKana},                // katakana
    {SDL_SCANCODE_LANG4, dik::kKana},                // hiragana
    {SDL_SCANCODE_INTERNATIONAL4, dik::kConvert},    // henkan
    {SDL_SCANCODE_INTERNATIONAL5, dik::kNoConvert},  // muhenkan
    {SDL_SCANCODE_INTERNATIONAL3, dik::kYen},
    {SDL_SCANCODE_INTERNATIONAL1, dik::kBackslash},  // the ro key "\ _"
    {SDL_SCANCODE_LANG5, dik::kKanji},               // zenkaku/hankaku
    {SDL_SCANCODE_KP_EQUALS, dik::kNumpadEquals},
    {SDL_SCANCODE_KP_ENTER, dik::kNumpadEnter},
    {SDL_SCANCODE_RCTRL, dik::kRightControl},
    {SDL_SCANCODE_KP_COMMA, dik::kNumpadComma},
    {SDL_SCANCODE_KP_DIVIDE, dik::kNumpadDivide},
    {SDL_SCANCODE_PRINTSCREEN, dik::kSysRq},
    {SDL_SCANCODE_RALT, dik::kRightAlt},
    {SDL_SCANCODE_PAUSE, dik::kPause},
    {SDL_SCANCODE_HOME, dik::kHome},
    {SDL_SCANCODE_UP, dik::kUp},
    {SDL_SCANCODE_PAGEUP, dik::kPageUp},
    {SDL_SCANCODE_LEFT, dik::kLeft},
    {SDL_SCANCODE_RIGHT, dik::kRight},
    {SDL_SCANCODE_END, dik::kEnd},
    {SDL_SCANCODE_DOWN, dik::kDown},
    {SDL_SCANCODE_PAGEDOWN, dik::kPageDown},
    {SDL_SCANCODE_INSERT, dik::kInsert},
    {SDL_SCANCODE_DELETE, dik::kDelete},
    {SDL_SCANCODE_LGUI, dik::kLeftWindows},
    {SDL_SCANCODE_RGUI, dik::kRightWindows},
    {SDL_SCANCODE_APPLICATION, dik::kApps},
};

// Spreads the rows over an array with one slot per possible scancode. The row for
// SDL_SCANCODE_EQUALS, which is 46, puts the circumflex code 0x90 into slot 46. Being evaluated by
// the compiler, a row whose scancode lies outside the array stops the build instead of writing
// past its end.
constexpr std::array<uint8_t, SDL_NUM_SCANCODES> BuildScancodeMap() {
  // The braces set every slot to 0, the answer for a key without a row; the loop fills in only the
  // listed ones.
  std::array<uint8_t, SDL_NUM_SCANCODES> map{};
  for (const ScancodeRow& row : kScancodeRows) {
    // A second row for the same scancode would silently replace the first, so each scancode should
    // stand in the list once.
    map[row.scancode] = row.dik;
  }
  return map;
}

// Declared constexpr to force the evaluation at compile time; the array is complete before any
// code runs, static initializers included.
constexpr std::array<uint8_t, SDL_NUM_SCANCODES> kScancodeMap = BuildScancodeMap();

}  // namespace

// SDL_SCANCODE_UNKNOWN is 0 and has no row, so it gives 0 by way of the array, not the range
// check.
uint8_t SdlScancodeToDik(SDL_Scancode scancode) {
  // Compared as a signed int, so that the test below catches values under zero as well as those
  // past the end.
  const int index = static_cast<int>(scancode);
  // The enum type does not keep a caller from passing a number outside its named values.
  // SDL_NUM_SCANCODES is itself the first index past the array, hence >= and not >.
  if (index < 0 || index >= SDL_NUM_SCANCODES) {
    return 0;
  }
  return kScancodeMap[static_cast<size_t>(index)];
}

}  // namespace kwal::platform
