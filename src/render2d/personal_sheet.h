#pragma once
// The personal sheet: the artwork of the player-data screens: the profile
// menu's main panel buttons, page titles and subtitles with their title
// lines, record bars, equipment and item labels, the clone rank and clone
// status labels, the typing-direction arrows and circles of the typing
// ability page, the aim frame, the white selection cursor and the "VS"
// mark. Lazy, with a request entry for the white cursor. Companion: the mask.
//
// Unless said otherwise an element is opaque white with its top left at
// x, y; "centred" elements are centred on their point.

#include <array>
#include <cstdint>
#include <string_view>

#include "render2d/screen_sheet.h"

namespace kwal {

inline constexpr const char* kPersonalSheetArchive = "fs2\\kwal_spr_personal.zip";
inline constexpr int kPersonalSheetRows = 79;
// Row names; the texture is "kwal_spr_personal_" + name + ".dds".
extern const std::array<std::string_view, kPersonalSheetRows> kPersonalSheetRowNames;
inline constexpr int kCloneStatusCategories = 12;

void AcquirePersonalSheet();
void ReleasePersonalSheet();
bool LoadPersonalSheet();
// Drops every sheet's pending requests first.
void UnloadPersonalSheet();
// Warms the white cursor, which result screens need at once.
void RequestPersonalWhiteCursor();
ScreenSheet& PersonalSheet();

// The top-left 364 x 50 texels of a 512 x 64 button, 364 x 50 x scale centred.
void DrawPersonalMainPanel(int index, float x, float y, float z, float scale, uint32_t argb);
// The title label 512 x 32 over its 360-wide title line (from x - 9, y + 25).
void DrawPersonalTitle(int index, float x, float y, float z);
// Caps 8 x 8, the middle stretched to w - 16.
void DrawPersonalTitleLine(float x, float y, float w, float z);
// Index 0 status, 1 records, 2 clone, 3 down: 256 x 32 on its base.
void DrawPersonalSubtitle(int index, float x, float y, float z);
// Caps 8 x 32, the middle stretched to w - 16.
void DrawPersonalRecordBar(float x, float y, float w, float z);
void DrawPersonalRecordBest(float x, float y, float z);
// w x h centred on (x + 64, y + 64).
void DrawPersonalAim(float x, float y, float w, float h, float z);
// Categories 0 to 5 the typing abilities, 6 to 11 the word genres; 64 x 16.
void DrawPersonalCloneStatusLabel(int category, float x, float y, float z);
// The frame, then the letter S (0) to E (5) on it; -1 draws only the frame.
void DrawPersonalCloneRank(int index, float x, float y, float z);
// Index 0 backpack, 1 item, 2 function: 128 x 16.
void DrawPersonalEquipmentLabel(int index, float x, float y, float z);
void DrawPersonalEquipmentFunction(float x, float y, float z);
// Index 0 backpack, 1 item, 2 score, 3 clone: 128 x 32.
void DrawPersonalItemAttribute(int index, float x, float y, float z);
void DrawPersonalItemAttributeMark(float x, float y, float z);
void DrawPersonalItemCursor(float x, float y, float z);
void DrawPersonalNewIcon(float x, float y, float z);
// w x h from the left half of its texture.
void DrawPersonalWhiteCursor(float x, float y, float w, float h, float z, uint32_t argb);
void DrawPersonalVsMark(float x, float y, float z);
// A cross of two bars through x, y with an arrowhead at each end, drawn
// additively: the bars (w + 32) x scale and (h + 32) x scale long.
void DrawPersonalTypingArrows(uint32_t argb, float x, float y, float z, float w, float h, float scale);
// w x h centred, additive.
void DrawPersonalTypingCircle(float x, float y, float w, float h, float z, uint32_t argb);
// (w + 144) x scale by (h + 144) x scale centred, additive.
void DrawPersonalTypingCircleOuter(float x, float y, float w, float h, float z, float scale, uint32_t argb);

// The row of a clone status category (-1 outside 0..11).
int CloneStatusLabelRow(int category);

}  // namespace kwal
