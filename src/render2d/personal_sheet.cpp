/*
 * Draws the player-data screens' elements from one texture sheet whose rows are found by position.
 * Most functions add an index to a block start and go through DrawWhite, which anchors at the top
 * left, or through DrawAdditiveCentred for the typing arrows and circles. Bars made of caps and a
 * middle go to a shared helper instead. All of them reach their textures through PersonalSheet,
 * which holds the only state. Only the clone status and clone rank functions check their index;
 * elsewhere the caller must stay within the block.
 */
#include "render2d/personal_sheet.h"

#include "render2d/sheet_pieces.h"
#include "render2d/sheet_rects.h"
#include "render2d/system_mask.h"

namespace kwal {

// clang-format off
const std::array<std::string_view, kPersonalSheetRows> kPersonalSheetRowNames = {
    // 0-4
    "aim", "aim01", "aim02", "aim03", "aim04",
    // 5-12
    "clone_rank_s", "clone_rank_a", "clone_rank_b", "clone_rank_c", "clone_rank_d", "clone_rank_e",
    "clone_rank_frame", "clone_registered",
    // 13-25
    "clone_status_accel", "clone_status_accuracy", "clone_status_culture", "clone_status_decide",
    "clone_status_hobby", "clone_status_point", "clone_status_reflect", "clone_status_speed",
    "clone_status_sport", "clone_status_study", "clone_status_talk", "clone_status_trend", "clone_unknown",
    // 26-34
    "equipment_backpack", "equipment_item", "equipment_function", "item_attribute",
    "item_attribute_backpack", "item_attribute_item", "item_attribute_score", "item_attribute_clone",
    "item_cursor",
    // 35-46
    "main_panel_status", "main_panel_records", "main_panel_clone", "main_panel_data", "main_panel_adility",
    "main_panel_change", "main_panel_point", "main_panel_story", "main_panel_boss", "main_panel_mission",
    "main_panel_drill", "main_panel_brain",
    // 47-60
    "newicon", "record00", "record01", "record02", "record_best", "subtitle_base", "subtitle_status",
    "subtitle_records", "subtitle_clone", "subtitle_down", "titleline", "titleline00", "titleline01",
    "titleline02",
    // 61-67
    "typing_arrow_down", "typing_arrow_left", "typing_arrow_right", "typing_arrow_top", "typing_arrow_line",
    "typing_circle", "typing_circle02",
    // 68-78
    "playerdata_titile", "ability_titile", "item_titile", "typing_title", "record_story_title",
    "boss_titile", "mission_titile", "drill_titile", "brain_titile", "vsmark", "whitecursor",
};
// clang-format on

namespace {

// Positions in kPersonalSheetRowNames; adding or moving a name there means renumbering these and
// kCloneStatusRows. Block starts take an index on top, as with kMainPanels, where index 11 gives
// row 46, the last panel.
enum PersonalRow {
  kAim = 0,
  kCloneRanks = 5,
  kCloneRankFrame = 11,
  kEquipmentLabels = 26,
  kEquipmentFunction = 28,
  kItemAttributeMark = 29,
  kItemAttributes = 30,
  kItemCursor = 34,
  kMainPanels = 35,
  kNewIcon = 47,
  kRecordBar = 48,
  kRecordBest = 51,
  kSubtitleBase = 52,
  kSubtitles = 53,
  kTitleLine = 58,
  kArrowDown = 61,
  kArrowLeft = 62,
  kArrowRight = 63,
  kArrowTop = 64,
  kArrowLine = 65,
  kCircle = 66,
  kCircleOuter = 67,
  kTitles = 68,
  kVsMark = 77,
  kWhiteCursor = 78,
};

// Rows 5 to 10 hold the letters; row 11, next to them, is the frame, so a larger count would draw
// the frame as a letter.
constexpr int kCloneRankLetters = 6;
constexpr uint32_t kAdditiveCentre = 0x800A;

// Category -> row: speed, accel, point, accuracy, reflect, decide, then the
// genres talk, sport, hobby, trend, culture, study.
constexpr int kCloneStatusRows[kCloneStatusCategories] = {20, 13, 18, 14, 19, 16, 23, 21, 17, 24, 15, 22};

void DrawWhite(int row, float x, float y, float z, float w, float h) {
  DrawTextureRect(kOpaqueWhite, PersonalSheet().Row(row), x, y, z, w, h, kAnchorTopLeft);
}

// Here x, y is the middle of the rectangle, so a change of w or h grows it evenly to both sides.
// The colour comes from the caller, unlike in DrawWhite.
void DrawAdditiveCentred(int row, uint32_t argb, float x, float y, float z, float w, float h) {
  DrawTextureRect(argb, PersonalSheet().Row(row), x, y, z, w, h, kAdditiveCentre);
}

}  // namespace

ScreenSheet& PersonalSheet() {
  static const NamedSheetRows rows(kPersonalSheetArchive, "kwal_spr_personal_", kPersonalSheetRowNames,
                                   ".dds");
  // The request entry is switched on for RequestPersonalWhiteCursor. The mask is acquired and
  // released through the two companion callbacks, so callers of this sheet need not do it
  // themselves.
  static ScreenSheet sheet(rows.rows(), {.policy = SheetLoadPolicy::kLazy,
                                         .has_request_entry = true,
                                         .acquire_companions = AcquireSystemMask,
                                         .release_companions = ReleaseSystemMask});
  return sheet;
}

void AcquirePersonalSheet() { PersonalSheet().Acquire(); }
void ReleasePersonalSheet() { PersonalSheet().Release(); }
bool LoadPersonalSheet() { return PersonalSheet().Load(); }
void UnloadPersonalSheet() { PersonalSheet().Unload(); }
void RequestPersonalWhiteCursor() { PersonalSheet().Request(kWhiteCursor); }

// The table is needed because the rows follow the alphabetical order of the names, not the
// category order: category 0 gives row 20, speed, and category 11 gives row 22, study. A caller
// must test for -1 before using the result as a row.
int CloneStatusLabelRow(int category) {
  if (category < 0 || category >= kCloneStatusCategories) return -1;
  return kCloneStatusRows[category];
}

void DrawPersonalMainPanel(int index, float x, float y, float z, float scale, uint32_t argb) {
  // The scale changes only the drawn size, never the texture part, so the button grows around its
  // centre: at 1.5 it is 546 x 75.
  DrawTextureRectUV(argb, PersonalSheet().Row(kMainPanels + index), x, y, z, 364 * scale, 50 * scale,
                    kAnchorCentre, 0.0f, 0.0f, 364.0f / 512.0f, 50.0f / 64.0f);
}

void DrawPersonalTitle(int index, float x, float y, float z) {
  // The line goes first so that the label lies over it; both use the same z. For a title at 100,
  // 50 the line runs from x 91 to 451 and from y 75 to 83.
  DrawPersonalTitleLine(x - 9, y + 25, 360, z);
  DrawWhite(kTitles + index, x, y, z, 512, 32);
}

void DrawPersonalTitleLine(float x, float y, float w, float z) {
  // Starts at row 58, titleline00, not at the single titleline row before it. The two caps take 16
  // of the width, so w should be at least 16.
  DrawSheetStretchedBar(PersonalSheet(), kTitleLine, 8, x, y, w, w - 16, 8, z, kOpaqueWhite);
}

void DrawPersonalSubtitle(int index, float x, float y, float z) {
  // The base must come first, as both pictures cover the same rectangle.
  DrawWhite(kSubtitleBase, x, y, z, 256, 32);
  DrawWhite(kSubtitles + index, x, y, z, 256, 32);
}

void DrawPersonalRecordBar(float x, float y, float w, float z) {
  DrawSheetStretchedBar(PersonalSheet(), kRecordBar, 8, x, y, w, w - 16, 32, z, kOpaqueWhite);
}

void DrawPersonalRecordBest(float x, float y, float z) { DrawWhite(kRecordBest, x, y, z, 64, 16); }

void DrawPersonalAim(float x, float y, float w, float h, float z) {
  // The centre is fixed at 64, 64 from x, y whatever the size. At 128 x 128 the frame starts
  // exactly at x, y; at 192 x 192 it reaches 32 further out on each side.
  DrawTextureRect(kOpaqueWhite, PersonalSheet().Row(kAim), x + 64, y + 64, z, w, h, kAnchorCentre);
}

void DrawPersonalCloneStatusLabel(int category, float x, float y, float z) {
  const int row = CloneStatusLabelRow(category);
  if (row < 0) return;
  DrawWhite(row, x, y, z, 64, 16);
}

void DrawPersonalCloneRank(int index, float x, float y, float z) {
  DrawWhite(kCloneRankFrame, x, y, z, 64, 64);
  // The frame is already drawn here, so an index without a letter still shows an empty frame.
  if (index < 0 || index >= kCloneRankLetters) return;
  DrawWhite(kCloneRanks + index, x, y, z, 64, 64);
}

void DrawPersonalEquipmentLabel(int index, float x, float y, float z) {
  DrawWhite(kEquipmentLabels + index, x, y, z, 128, 16);
}

void DrawPersonalEquipmentFunction(float x, float y, float z) {
  // The same row as equipment label 2, drawn 256 wide here instead of 128.
  DrawWhite(kEquipmentFunction, x, y, z, 256, 16);
}

void DrawPersonalItemAttribute(int index, float x, float y, float z) {
  DrawWhite(kItemAttributes + index, x, y, z, 128, 32);
}

void DrawPersonalItemAttributeMark(float x, float y, float z) {
  DrawWhite(kItemAttributeMark, x, y, z, 16, 16);
}
void DrawPersonalItemCursor(float x, float y, float z) { DrawWhite(kItemCursor, x, y, z, 64, 128); }
void DrawPersonalNewIcon(float x, float y, float z) { DrawWhite(kNewIcon, x, y, z, 128, 64); }

void DrawPersonalWhiteCursor(float x, float y, float w, float h, float z, uint32_t argb) {
  // The u range ends at 0.5, so w stretches the left half alone over the full width.
  DrawTextureRectUV(argb, PersonalSheet().Row(kWhiteCursor), x, y, z, w, h, kAnchorTopLeft, 0.0f, 0.0f, 0.5f,
                    1.0f);
}

void DrawPersonalVsMark(float x, float y, float z) {
  DrawTextureNative(PersonalSheet().Row(kVsMark), x, y, z, 1.0f, kAnchorTopLeft);
}

void DrawPersonalTypingArrows(uint32_t argb, float x, float y, float z, float w, float h, float scale) {
  // The 32 added before scaling lets each bar run 16 x scale past both sides of the w x h area.
  // With w 64 and scale 1 the bar is 96 long, from x - 48 to x + 48.
  const float across = scale * (w + 32);
  const float down = scale * (h + 32);
  const float head = 32 * scale;
  DrawAdditiveCentred(kArrowLine, argb, x, y, z, 8 * scale, down);
  DrawAdditiveCentred(kArrowLine, argb, x, y, z, across, 8 * scale);
  // Half the bar plus half the head puts the arrowhead's inner edge exactly on the bar's end. With
  // a bar of 96 and a head of 32 the centre is at y + 64 and the head covers y + 48 to y + 80, so
  // the additive pictures meet without a brighter overlap.
  DrawAdditiveCentred(kArrowDown, argb, x, y + down / 2 + head / 2, z, head, head);
  DrawAdditiveCentred(kArrowTop, argb, x, y - down / 2 - head / 2, z, head, head);
  DrawAdditiveCentred(kArrowLeft, argb, x - across / 2 - head / 2, y, z, head, head);
  DrawAdditiveCentred(kArrowRight, argb, x + across / 2 + head / 2, y, z, head, head);
}

void DrawPersonalTypingCircle(float x, float y, float w, float h, float z, uint32_t argb) {
  DrawAdditiveCentred(kCircle, argb, x, y, z, w, h);
}

void DrawPersonalTypingCircleOuter(float x, float y, float w, float h, float z, float scale, uint32_t argb) {
  // The margin is 72 on each side before scaling and shrinks with the scale: w 56 at scale 0.5
  // gives 100.
  DrawAdditiveCentred(kCircleOuter, argb, x, y, z, (w + 144) * scale, (h + 144) * scale);
}

}  // namespace kwal
