/*
 * Ties a fixed table of three textures to one shared ScreenSheet and draws icons from it. The load
 * and release functions all forward to that sheet, and an icon number is directly a row of the
 * table, so the row order decides which picture appears.
 */
#include "render2d/chara_icon_sheet.h"

#include "render2d/sheet_rects.h"
#include "render2d/system_mask.h"

namespace kwal {

// These three names have "sprit" where the other sheets have "spr".
const std::array<SheetRow, kCharaIconSheetRows> kCharaIconSheetTable = {{
    {kCharaIconSheetArchive, "kwal_sprit_charaicon_nodata.dds"},
    {kCharaIconSheetArchive, "kwal_sprit_charaicon_01.dds"},
    {kCharaIconSheetArchive, "kwal_sprit_charaicon_00.dds"},
}};

ScreenSheet& CharaIconSheet() {
  // Built on the first call and shared by all later ones.
  static ScreenSheet sheet(kCharaIconSheetTable, {.policy = SheetLoadPolicy::kEager,
                                                  .acquire_companions = AcquireSystemMask,
                                                  .release_companions = ReleaseSystemMask});
  return sheet;
}

void AcquireCharaIconSheet() { CharaIconSheet().Acquire(); }
void ReleaseCharaIconSheet() { CharaIconSheet().Release(); }
bool LoadCharaIconSheet() { return CharaIconSheet().Load(); }
void UnloadCharaIconSheet() { CharaIconSheet().Unload(); }

void DrawCharaIcon(int icon, float x, float y, float z, float scale) {
  // Keeps the row index within the table.
  if (icon < 0 || icon >= kCharaIconSheetRows) return;
  // A scale of 0.5 gives a 32-pixel square.
  DrawTextureRect(kOpaqueWhite, CharaIconSheet().Row(icon), x, y, z, 64 * scale, 64 * scale, kAnchorTopLeft);
}

}  // namespace kwal
