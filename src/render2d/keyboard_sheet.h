#pragma once
// The keyboard sheet: the on-screen keyboard of the tutorial's keyboard
// guide: the keyboard base, the romaji and kana key legends with their
// shifted variants, and the coloured key marks. Lazy. Companion: the mask.

#include <array>
#include <string_view>

#include "render2d/screen_sheet.h"

namespace kwal {

inline constexpr const char* kKeyboardSheetArchive = "fs2\\kwal_spr_keyboard.zip";
inline constexpr int kKeyboardSheetRows = 8;
// The texture names as stored (with "keybord").
extern const std::array<std::string_view, kKeyboardSheetRows> kKeyboardSheetTextures;

void AcquireKeyboardSheet();
void ReleaseKeyboardSheet();
bool LoadKeyboardSheet();
void UnloadKeyboardSheet();
ScreenSheet& KeyboardSheet();

// The pictures at their own size, top left at x, y; shift 1 picks the
// shifted legends.
void DrawKeyboardBase(float x, float y, float z, float alpha);
void DrawKeyboardRomaji(float x, float y, float z, float alpha, int shift);
void DrawKeyboardKana(float x, float y, float z, float alpha, int shift);
// A key mark (colour 0 blue, 1 red, 2 yellow) 45 x 38 x scale centred on
// x, y, drawn additively from the top-left 45 x 38 texels of its 64 x 64
// texture. Only set 0 has marks; another set or colour draws nothing.
void DrawKeyboardKeyMark(int set, int colour, float x, float y, float z, float alpha, float scale);

}  // namespace kwal
