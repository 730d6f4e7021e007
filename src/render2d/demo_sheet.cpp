/*
 * Builds one shared ScreenSheet from a list of texture names that all come from the same archive,
 * and draws its pictures. The load and release functions forward to that sheet, and a picture
 * number is directly an index into the name list.
 */
#include "render2d/demo_sheet.h"

#include "render2d/sheet_rects.h"
#include "render2d/system_mask.h"

namespace kwal {

const std::array<std::string_view, kDemoSheetRows> kDemoSheetTextures = {
    "kwal_spr_demo_00.dds", "kwal_spr_demo_01.dds", "kwal_spr_demo_02.dds",
    "kwal_spr_demo_03.dds", "kwal_spr_demo_04.dds", "kwal_spr_demo_05.dds",
    "kwal_spr_demo_06.dds", "kwal_spr_demo_07.dds", "kwal_spr_demo_08.dds",
};

ScreenSheet& DemoSheet() {
  // Pairs each name with the archive once, on the first call; being static, the table lasts as
  // long as the sheet built from it.
  static const std::array<SheetRow, kDemoSheetRows> rows = [] {
    std::array<SheetRow, kDemoSheetRows> table{};
    for (int i = 0; i < kDemoSheetRows; ++i) table[i] = {kDemoSheetArchive, kDemoSheetTextures[i]};
    return table;
  }();
  static ScreenSheet sheet(rows, {.policy = SheetLoadPolicy::kEager,
                                  .acquire_companions = AcquireSystemMask,
                                  .release_companions = ReleaseSystemMask});
  return sheet;
}

void AcquireDemoSheet() { DemoSheet().Acquire(); }
void ReleaseDemoSheet() { DemoSheet().Release(); }
bool LoadDemoSheet() { return DemoSheet().Load(); }
void UnloadDemoSheet() { DemoSheet().Unload(); }

void DrawDemoPicture(int picture, float x, float y, float z) {
  DrawTextureNative(DemoSheet().Row(picture), x, y, z, 1.0f, kAnchorTopLeft);
}

}  // namespace kwal
