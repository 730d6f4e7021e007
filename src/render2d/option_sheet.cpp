/*
 * Draws the options screen's elements from one lazily loaded texture sheet, in which related
 * pictures sit in consecutive rows. The item functions add their index to the start of a block and
 * pass the sum to DrawRow, which fetches that row from OptionSheet and draws it 32 high. Indices
 * are not checked, so one past its block draws from the next. The volume bar is built from two
 * rows, a narrow segment repeated by level and a frame.
 */
#include "render2d/option_sheet.h"

#include <cstdint>

#include "render2d/sheet_rects.h"
#include "render2d/system_mask.h"

namespace kwal {

// clang-format off
const std::array<std::string_view, kOptionSheetRows> kOptionSheetRowNames = {
    // 0-4
    "title", "generaltitle", "storytitle", "soundtitle", "graphictitle",
    // 5-8
    "options01", "options02", "options03", "options04",
    // 9-11
    "cursor01", "cursor02", "cursor03",
    // 12-16
    "general01", "general02", "general03", "general04", "general05",
    // 17-20
    "graphic01", "graphic02", "graphic03", "graphic04",
    // 21-23
    "sound01", "sound02", "sound03",
    // 24-26
    "story01", "story02", "story03",
    // 27-31
    "back", "exit", "default", "volume", "volumebar",
};
// clang-format on

namespace {

// Each value is a position in kOptionSheetRowNames, so a name inserted there shifts every later
// block. The compiler checks neither the order nor the starts.
enum OptionRow {
  kLabels = 0,
  kMainItems = 5,
  kGeneralItems = 12,
  kGraphicItems = 17,
  kSoundItems = 21,
  kStoryItems = 24,
  kButtons = 27,
  kVolumeFrame = 30,
  kVolumeSegment = 31,
};

void DrawRow(int row, float x, float y, float z, float w) {
  DrawTextureRect(kOpaqueWhite, OptionSheet().Row(row), x, y, z, w, 32, kAnchorTopLeft);
}

}  // namespace

ScreenSheet& OptionSheet() {
  // Both statics are built on the first call, rows first because the sheet is constructed from its
  // list.
  static const NamedSheetRows rows(kOptionSheetArchive, "kwal_spr_option_", kOptionSheetRowNames, ".dds");
  static ScreenSheet sheet(rows.rows(), {.policy = SheetLoadPolicy::kLazy,
                                         .acquire_companions = AcquireSystemMask,
                                         .release_companions = ReleaseSystemMask});
  return sheet;
}

void AcquireOptionSheet() { OptionSheet().Acquire(); }
void ReleaseOptionSheet() { OptionSheet().Release(); }
bool LoadOptionSheet() { return OptionSheet().Load(); }
void UnloadOptionSheet() { OptionSheet().Unload(); }

void DrawOptionLabel(int index, float x, float y, float z) { DrawRow(kLabels + index, x, y, z, 256); }
void DrawOptionMainItem(int index, float x, float y, float z) { DrawRow(kMainItems + index, x, y, z, 512); }
void DrawOptionGeneralItem(int index, float x, float y, float z) {
  DrawRow(kGeneralItems + index, x, y, z, 512);
}
void DrawOptionGraphicItem(int index, float x, float y, float z) {
  DrawRow(kGraphicItems + index, x, y, z, 512);
}
void DrawOptionSoundItem(int index, float x, float y, float z) { DrawRow(kSoundItems + index, x, y, z, 512); }
void DrawOptionStoryItem(int index, float x, float y, float z) { DrawRow(kStoryItems + index, x, y, z, 512); }
// Index 3 would already draw the volume frame, row 30.
void DrawOptionButton(int index, float x, float y, float z) { DrawRow(kButtons + index, x, y, z, 512); }

void DrawOptionVolume(uint8_t level, float x, float y, float z) {
  // The product is formed in int, so it does not wrap at 8 bits: level 255 gives 254 segments, 128
  // gives 127, and 1 gives 0, which leaves only the frame.
  const int segments = level * 254 / 255;
  if (segments > 0) {
    KzTexture* segment = OptionSheet().Row(kVolumeSegment);
    for (int i = 0; i < segments; ++i) {
      DrawTextureRect(kOpaqueWhite, segment, x + 4 + static_cast<float>(i), y, z, 8, 16, kAnchorTopLeft);
    }
  }
  DrawRow(kVolumeFrame, x, y, z, 512);
}

}  // namespace kwal
