#pragma once
// The player-select sheet: the profile list of the player-select screen (the
// profile slots' data frames with their slanted score digits, the empty-slot
// frame, the screen title, the new-player label, the network players'
// names), the input box of the one-line text entry window and the large
// split panel of the player-select screen. Lazy. Companion: the menu sheet,
// whose boxes the panel is made of.
//
// Unless said otherwise an element is opaque white with its top left at x, y.

#include <array>
#include <cstdint>
#include <string_view>

#include "render2d/screen_sheet.h"

namespace kwal {

inline constexpr const char* kPlayerSelectSheetArchive = "fs2\\kwal_spr_playerselect.zip";
inline constexpr int kPlayerSelectSheetRows = 31;
// Row names; the texture is "kwal_spr_playerselect_" + name + ".dds".
extern const std::array<std::string_view, kPlayerSelectSheetRows> kPlayerSelectSheetRowNames;
inline constexpr uint32_t kInputBoxColour = 0xFFDDDDDD;

void AcquirePlayerSelectSheet();
void ReleasePlayerSelectSheet();
bool LoadPlayerSelectSheet();
void UnloadPlayerSelectSheet();
ScreenSheet& PlayerSelectSheet();

// 256 x 32.
void DrawPlayerSelectTitle(float x, float y, float z);
// At its own size.
void DrawPlayerSelectMakeLabel(float x, float y, float z);
// Index 0 or 1: 256 x 64.
void DrawPlayerSelectNetName(int index, float x, float y, float z);
// The score bar 128 x 16, then the value's last one, two or three digits
// (three from 100, one below 10), units first, 32 x 64 each, climbing to
// the right: digit i at (x + 46 - 22 i, y - 36 + 2 i). A value below 0
// shows as 0.
void DrawPlayerSelectScore(int value, float x, float y, float z, uint32_t argb);
// Caps 16 x 128, the middle trunc(w - 32) wide.
void DrawPlayerSelectDataFrame(uint32_t argb, float x, float y, float z, float w);
// 512 x 128.
void DrawPlayerSelectNoDataFrame(float x, float y, float z, uint32_t argb);
// An 8-wide left piece, trunc(w - 16) / 8 middle pieces of 8 and the right
// piece after them, all h high, in light grey.
void DrawPlayerSelectInputBox(float x, float y, float z, float w, float h);
// The split panel of the screen from the menu sheet's green boxes: a tall
// box open on its right, a low box open on its left, and the column of
// pieces that joins them.
void DrawPlayerSelectPanel(float x, float y, float z);

}  // namespace kwal
