#pragma once
// The option sheet: the labels, menu items, buttons and volume bar of the
// options screen (general, graphics, sound and story settings). Lazy.
// Companion: the mask. Every element is opaque white, top left at x, y.

#include <array>
#include <cstdint>
#include <string_view>

#include "render2d/screen_sheet.h"

namespace kwal {

inline constexpr const char* kOptionSheetArchive = "fs2\\kwal_spr_option.zip";
inline constexpr int kOptionSheetRows = 32;
// Row names; the texture is "kwal_spr_option_" + name + ".dds".
extern const std::array<std::string_view, kOptionSheetRows> kOptionSheetRowNames;

void AcquireOptionSheet();
void ReleaseOptionSheet();
bool LoadOptionSheet();
void UnloadOptionSheet();
ScreenSheet& OptionSheet();

// The titles, 256 x 32 (indices past the titles reach the cursor rows).
void DrawOptionLabel(int index, float x, float y, float z);
// The items of each page and the buttons (0 back, 1 exit, 2 default),
// 512 x 32.
void DrawOptionMainItem(int index, float x, float y, float z);
void DrawOptionGeneralItem(int index, float x, float y, float z);
void DrawOptionGraphicItem(int index, float x, float y, float z);
void DrawOptionSoundItem(int index, float x, float y, float z);
void DrawOptionStoryItem(int index, float x, float y, float z);
void DrawOptionButton(int index, float x, float y, float z);
// The volume bar of a level 0 to 255: trunc(level x 254 / 255) segments
// 8 x 16 one pixel apart from x + 4 (so they join into one bar), then the
// 512 x 32 frame over them.
void DrawOptionVolume(uint8_t level, float x, float y, float z);

}  // namespace kwal
