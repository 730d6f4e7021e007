/*
 * Draws a keyboard picture in layers: a base, a romaji or kana legend, and coloured key marks.
 * Each layer has its own call and position, so the caller has to line them up. The textures come
 * from a lazy sheet of eight rows, and the order of its names must match KeyboardRow.
 */
#include "render2d/keyboard_sheet.h"

#include "render2d/sheet_rects.h"
#include "render2d/system_mask.h"

namespace kwal {

const std::array<std::string_view, kKeyboardSheetRows> kKeyboardSheetTextures = {
    "kwal_spr_keybord_bace.dds",          // 0
    "kwal_spr_keybord_romaji.dds",        // 1
    "kwal_spr_keybord_romaji_shift.dds",  // 2
    "kwal_spr_keybord_kana.dds",          // 3
    "kwal_spr_keybord_kana_shift.dds",    // 4
    "kwal_spr_keybord_bule_key.dds",      // 5
    "kwal_spr_keybord_red_key.dds",       // 6
    "kwal_spr_keybord_yellow_key.dds",    // 7
};

namespace {

enum KeyboardRow {
  kBase = 0,
  kRomaji = 1,
  kRomajiShift = 2,
  kKana = 3,
  kKanaShift = 4,
  // The colour, 0 to 2, is added to this to reach rows 5 to 7.
  kFirstMark = 5,
};

constexpr int kMarkColours = 3;
constexpr uint32_t kAdditiveCentre = 0x800A;

void DrawNative(int row, float x, float y, float z, float alpha) {
  DrawTextureNative(KeyboardSheet().Row(row), x, y, z, alpha, kAnchorTopLeft);
}

}  // namespace

ScreenSheet& KeyboardSheet() {
  // Pairs the archive with each full texture name once, on the first call, so the table is
  // complete before the sheet is built from it.
  static const std::array<SheetRow, kKeyboardSheetRows> rows = [] {
    std::array<SheetRow, kKeyboardSheetRows> table{};
    for (int i = 0; i < kKeyboardSheetRows; ++i)
      table[i] = {kKeyboardSheetArchive, kKeyboardSheetTextures[i]};
    return table;
  }();
  static ScreenSheet sheet(rows, {.policy = SheetLoadPolicy::kLazy,
                                  .acquire_companions = AcquireSystemMask,
                                  .release_companions = ReleaseSystemMask});
  return sheet;
}

void AcquireKeyboardSheet() { KeyboardSheet().Acquire(); }
void ReleaseKeyboardSheet() { KeyboardSheet().Release(); }
bool LoadKeyboardSheet() { return KeyboardSheet().Load(); }
void UnloadKeyboardSheet() { KeyboardSheet().Unload(); }

void DrawKeyboardBase(float x, float y, float z, float alpha) { DrawNative(kBase, x, y, z, alpha); }

void DrawKeyboardRomaji(float x, float y, float z, float alpha, int shift) {
  // Just the value 1 selects the shifted legend; 0, 2 or a negative shift gives the plain one.
  DrawNative(shift == 1 ? kRomajiShift : kRomaji, x, y, z, alpha);
}

void DrawKeyboardKana(float x, float y, float z, float alpha, int shift) {
  DrawNative(shift == 1 ? kKanaShift : kKana, x, y, z, alpha);
}

void DrawKeyboardKeyMark(int set, int colour, float x, float y, float z, float alpha, float scale) {
  // The colour check keeps the row index within the table's last three rows.
  if (set != 0 || colour < 0 || colour >= kMarkColours) return;
  // Samples the top-left 45/64 by 38/64 of the texture whatever the scale; scale 2 gives a 90 x 76
  // quad.
  DrawTextureRectUV(WhiteWithAlpha(alpha), KeyboardSheet().Row(kFirstMark + colour), x, y, z, 45 * scale,
                    38 * scale, kAdditiveCentre, 0.0f, 0.0f, 45.0f / 64.0f, 38.0f / 64.0f);
}

}  // namespace kwal
