#pragma once
// The character-icon sheet: the two characters' icons and the no-data icon of
// the mode-selection and network screens. Eager. Companion: the mask.

#include <array>

#include "render2d/screen_sheet.h"

namespace kwal {

inline constexpr const char* kCharaIconSheetArchive = "fs2\\kwal_spr_charaicon.zip";
inline constexpr int kCharaIconSheetRows = 3;
extern const std::array<SheetRow, kCharaIconSheetRows> kCharaIconSheetTable;

void AcquireCharaIconSheet();
void ReleaseCharaIconSheet();
bool LoadCharaIconSheet();
void UnloadCharaIconSheet();
ScreenSheet& CharaIconSheet();

// Icon 0 no data, 1 and 2 the characters: 64 x scale square, top left at
// x, y. Another icon draws nothing.
void DrawCharaIcon(int icon, float x, float y, float z, float scale);

}  // namespace kwal
