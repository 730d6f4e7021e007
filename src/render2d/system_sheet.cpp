/*
 * Draws the shared system pieces from one lazily loaded sheet. The name table becomes the sheet's
 * rows when SystemSheet() first runs; the picture functions then fetch a texture with Row() and
 * hand it to the rectangle helpers at a fixed size. The shade rectangle differs: it tints the mask
 * texture, so the sheet holds the mask as its companion.
 */
#include "render2d/system_sheet.h"

#include "render2d/sheet_rects.h"
#include "render2d/system_mask.h"

namespace kwal {

const std::array<std::string_view, kSystemSheetRows> kSystemSheetTextures = {
    "kwal_spr_system_loading.dds",                // 0
    "kwal_spr_system_development.dds",            // 1
    "kwal_spr_system_offline.dds",                // 2
    "kwal_spr_system_offlineicon.dds",            // 3
    "kwal_spr_system_offline_dummy.dds",          // 4
    "kwal_spr_system_offline_right.dds",          // 5
    "kwal_spr_system_offlineicon_cut_dummy.dds",  // 6
    "kwal_spr_system_offlineicon_dummy.dds",      // 7
    "kwal_spr_system_paselect.dds",               // 8
    "kwal_spr_system_surewaku.dds",               // 9
    "kwal_spr_system_sureyes_e.dds",              // 10
    "kwal_spr_system_sureno_e.dds",               // 11
};

namespace {

// Positions in kSystemSheetTextures. Reordering that table means renumbering these, or the
// functions below draw the wrong picture.
enum SystemRow {
  kOfflineIcon = 3,
  kOfflinePlate = 4,
  kOfflineMark = 5,
  kOfflineIconCut = 6,
  kOfflineIconSlice = 7,
  kSelectBar = 8,
  kConfirmFrame = 9,
  kConfirmYes = 10,
  kConfirmNo = 11,
};

}  // namespace

ScreenSheet& SystemSheet() {
  // Filled once, on the first call. Being constructed before the sheet, this static is also
  // destroyed after it.
  static const std::array<SheetRow, kSystemSheetRows> rows = [] {
    std::array<SheetRow, kSystemSheetRows> table{};
    for (int i = 0; i < kSystemSheetRows; ++i) table[i] = {kSystemSheetArchive, kSystemSheetTextures[i]};
    return table;
  }();
  static ScreenSheet sheet(rows, {.policy = SheetLoadPolicy::kLazy,
                                  .acquire_companions = AcquireSystemMask,
                                  .release_companions = ReleaseSystemMask});
  return sheet;
}

void AcquireSystemSheet() { SystemSheet().Acquire(); }
void ReleaseSystemSheet() { SystemSheet().Release(); }
bool LoadSystemSheet() { return SystemSheet().Load(); }
void UnloadSystemSheet() { SystemSheet().Unload(); }

// Only the alpha byte is put into the ARGB word, so red, green and blue stay zero: an alpha byte
// of 0x80 gives 0x80000000, half-transparent black.
void DrawSystemShadeRect(float x, float y, float z, float w, float h, float alpha) {
  DrawSystemMaskRect(AlphaByte(alpha) << 24, x, y, z, w, h);
}

void DrawSystemOfflineIcon(float x, float y, float z, float alpha) {
  DrawTextureRect(WhiteWithAlpha(alpha), SystemSheet().Row(kOfflineIcon), x, y, z, 64, 64, kAnchorTopLeft);
}

void DrawSystemOfflinePlate(float x, float y, float z) {
  DrawTextureRect(kOpaqueWhite, SystemSheet().Row(kOfflinePlate), x, y, z, 128, 32, kAnchorTopLeft);
}

void DrawSystemOfflineIconCut(float x, float y, float z) {
  DrawTextureRect(kOpaqueWhite, SystemSheet().Row(kOfflineIconCut), x, y, z, 16, 16, kAnchorTopLeft);
}

// Width and texture range both come from the same two columns, so the texels are not stretched: 8
// to 24 draws 16 wide with u from 0.25 to 0.75.
void DrawSystemOfflineIconSlice(float x, float y, float z, float from, float to) {
  DrawTextureRectUV(kOpaqueWhite, SystemSheet().Row(kOfflineIconSlice), x, y, z, to - from, 16,
                    kAnchorTopLeft, from / 32.0f, 0.0f, to / 32.0f, 1.0f);
}

void DrawSystemOfflineMark(float x, float y, float z, float alpha) {
  DrawTextureRect(WhiteWithAlpha(alpha), SystemSheet().Row(kOfflineMark), x, y, z, 16, 16, kAnchorCentre);
}

void DrawSystemConfirmWindow(float x, float y, float z, float alpha) {
  const uint32_t colour = WhiteWithAlpha(alpha);
  DrawTextureRect(colour, SystemSheet().Row(kConfirmFrame), x, y, z, 512, 128, kAnchorCentre);
  float label_y = y + 20;
  // The yes and no rows must stay adjacent, as one loop draws both. With y = 240 the labels are
  // centred at 260 and 284.
  for (int row = kConfirmYes; row <= kConfirmNo; ++row, label_y += 24) {
    DrawTextureRect(colour, SystemSheet().Row(row), x, label_y, z, 64, 32, kAnchorCentre);
  }
}

void DrawSystemSelectBar(float x, float y, float z, float alpha) {
  DrawTextureRect(WhiteWithAlpha(alpha), SystemSheet().Row(kSelectBar), x, y, z, 256, 32, kAnchorCentre);
}

}  // namespace kwal
