/*
 * Draws the key-guide strips and a small caption panel from a sheet that is filled by loading, not
 * by drawing. Both draws fetch their textures through Slot, so the rows must be loaded beforehand
 * to appear. The panel's captions come from fixed row tables, and its position is a static that
 * the first draw sets and ForgetKeyInfoPanelPosition clears.
 */
#include "render2d/key_info_sheet.h"

#include "render2d/sheet_rects.h"

namespace kwal {

// clang-format off
const std::array<std::string_view, kKeyInfoSheetRows> kKeyInfoSheetRowNames = {
    // 0-18: the strips
    "01", "02", "03", "04", "05", "06", "07", "08", "09", "10",
    "11", "12", "13", "14", "15", "16", "17", "18", "19",
    // 19-37: their dimmed variants
    "off_01", "off_02", "off_03", "off_04", "off_05", "off_06", "off_07", "off_08", "off_09", "off_10",
    "off_11", "off_12", "off_13", "off_14", "off_15", "off_16", "off_17", "off_18", "off_19",
    // 38-40
    "keyinfobase", "keyinfobase_l", "keyinfobase_s",
    // 41-46
    "ent_decision", "ent_dev", "ent_next", "ent_select", "ent_skip", "ent_start",
    // 47-50
    "esc_back", "esc_search", "esc_skip", "esc_stop",
    // 51-56
    "spa_day", "spa_play", "spa_setting", "spa_typ", "spa_w", "spa_word",
    // 57
    "randl_select",
};
// clang-format on

namespace {

constexpr int kWarmedStrip = 3;
// Rows 39 and 40 are "keyinfobase_l" and "keyinfobase_s"; these numbers, like the caption rows,
// depend on the order of kKeyInfoSheetRowNames.
constexpr int kLongBase = 39;
constexpr int kShortBase = 40;
// Lies outside the 58 rows, so it cannot clash with a real caption row.
constexpr int kEndOfCaptions = 255;
constexpr int kMostCaptions = 4;
constexpr uint32_t kGreyRgb = 0x808080;

// The captions the panel shows, ended by 255, and whether each is enabled.
constexpr int kCaptionRows[kMostCaptions] = {41, 47, kEndOfCaptions, kEndOfCaptions};
constexpr bool kCaptionEnabled[kMostCaptions] = {true, true, true, true};

struct PanelPlace {
  bool taken = false;
  float x = 0.0f;
  float y = 0.0f;
};

PanelPlace& Place() {
  static PanelPlace place;
  return place;
}

}  // namespace

ScreenSheet& KeyInfoSheet() {
  static const NamedSheetRows rows(kKeyInfoSheetArchive, "kwal_spr_keyinfo_", kKeyInfoSheetRowNames, ".dds");
  static ScreenSheet sheet(rows.rows(),
                           {.policy = SheetLoadPolicy::kEagerSkipFilled, .has_request_entry = true});
  return sheet;
}

void AcquireKeyInfoSheet() { KeyInfoSheet().Acquire(); }
void ReleaseKeyInfoSheet() { KeyInfoSheet().Release(); }
bool LoadKeyInfoSheet() { return KeyInfoSheet().Load(); }
void UnloadKeyInfoSheet() { KeyInfoSheet().Unload(); }
void RequestKeyInfoTexture() { KeyInfoSheet().Request(kWarmedStrip); }

void DrawKeyInfoBar(int row, float alpha, float x, float y) {
  DrawTextureRect(WhiteWithAlpha(alpha), KeyInfoSheet().Slot(row), x, y, kKeyInfoBarDepth, 1024, 32,
                  kAnchorTopLeft);
}

void DrawKeyInfoPanel(float x, float y, float alpha, float z) {
  PanelPlace& place = Place();
  if (!place.taken) place = {true, x, y};
  int count = 0;
  while (count < kMostCaptions && kCaptionRows[count] != kEndOfCaptions) ++count;

  const uint32_t white = WhiteWithAlpha(alpha);
  const bool short_base = count <= 2;
  const float base_y = short_base ? place.y + 16 : place.y;
  DrawTextureRect(white, KeyInfoSheet().Slot(short_base ? kShortBase : kLongBase), place.x, base_y, z, 256,
                  64, kAnchorTopLeft);

  // The two captions listed above select the short base, so first_y ends as place.y + 16 + 6 - 2,
  // which is place.y + 20, and the second caption sits at place.y + 36.
  float first_y = base_y + 6;
  if (count == 1) first_y += 6;
  if (count == 2 || count == 3) first_y -= 2;
  for (int j = 0; j < count; ++j) {
    // A disabled caption keeps the alpha and swaps white for grey: 0x80FFFFFF becomes 0x80808080.
    const uint32_t colour = kCaptionEnabled[j] ? white : (white & 0xFF000000u) | kGreyRgb;
    DrawTextureRect(colour, KeyInfoSheet().Slot(kCaptionRows[j]), place.x + 2, first_y + 16.0f * j, z, 256,
                    32, kAnchorTopLeft);
  }
}

// Resetting to the defaults clears taken, which is what makes the next draw store its x and y.
void ForgetKeyInfoPanelPosition() { Place() = {}; }

}  // namespace kwal
