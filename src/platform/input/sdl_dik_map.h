#pragma once
// The local keyboard's key numbering: SDL scancodes (USB key positions) to
// DirectInput key codes.

#include <SDL2/SDL_scancode.h>

#include <cstdint>

namespace kwal::platform {

// The DIK number for a key position, 0 for keys the game has no code for.
// Positions map to the numbers a Japanese system reports for a JIS keyboard,
// because both of the game's layout tables (JIS and US legends) are keyed by
// those numbers: the key right of minus is the circumflex key 0x90, the key
// right of P the at key 0x91, and so on.
uint8_t SdlScancodeToDik(SDL_Scancode scancode);

}  // namespace kwal::platform
