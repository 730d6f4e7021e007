/*
 * Draws charts, bar gauges, the ability radar and the deviation figures from one lazily loaded
 * sheet of 63 textures. The draw functions pick a texture by row number and hand it to the shared
 * rectangle, tile-frame or quad helpers, working out their geometry afresh on each call. Chart
 * lines and the radar fill use the system mask texture instead, so the sheet names that mask as
 * its companion. The sheet object is the state they share.
 */
#include "render2d/graph_sheet.h"

#include <algorithm>
#include <cmath>

#include "render2d/sheet_rects.h"
#include "render2d/sheet_shapes.h"
#include "render2d/system_mask.h"

namespace kwal {

// clang-format off
const std::array<std::string_view, kGraphSheetRows> kGraphSheetRowNames = {
    "aim01", "aim02", "aim03", "aim04", "bar", "barframe01", "barframe02", "barframe03", "bargraph",  // 0-8
    "category_bestrecord", "category_bestscore", "category_recentrecore", "category_recentscore",     // 9-12
    "character_best", "character_recent", "character_new", "character_old",                          // 13-16
    "deviationvalue", "deviationvalue_graph", "font_networkdv", "frame",                             // 17-20
    "graph00", "graph01", "graph02", "graph03", "graph04", "graph05", "graph06", "graph07", "graph08",  // 21-29
    "graph_b00", "graph_b01", "graph_b02", "graph_b03", "graph_b04", "graph_b05", "graph_b06",
    "graph_b07", "graph_b08",                                                                        // 30-38
    "graph_b_line_h", "graph_b_line_w", "graph_line_h", "graph_line_w", "historychart",              // 39-43
    "param", "param50p", "point_red", "point_yellow", "light_point_red", "light_point_yellow",
    "light_point_blue", "pt",                                                                        // 44-51
    "pt_0", "pt_1", "pt_2", "pt_3", "pt_4", "pt_5", "pt_6", "pt_7", "pt_8", "pt_9", "pt_comma",      // 52-62
};
// clang-format on

namespace {

// Indices into kGraphSheetRowNames: moving or inserting a name there changes what these values
// pick. Several start a run that is addressed by offset, such as the four aim marks, the three bar
// frame pieces and the ten digits.
enum GraphRow {
  kAimMarks = 0,
  kBar = 4,
  kBarFrame = 5,
  kDeviationLabel = 17,
  kDeviationGraph = 18,
  kNetworkDeviationFont = 19,
  kFrameTiles = 21,
  kFrameTilesB = 30,
  kGridLineVertical = 39,
  kGridLineHorizontal = 40,
  kParamChart = 44,
  kParamChart50 = 45,
  kPoints = 46,
  kPointDigits = 52,
  kPointComma = 62,
};

constexpr int kPointKinds = 5;
constexpr float kDigitStep = 26.0f;

void DrawWhite(int row, float x, float y, float z, float w, float h, uint32_t argb = kOpaqueWhite) {
  DrawTextureRect(argb, GraphSheet().Row(row), x, y, z, w, h, kAnchorTopLeft);
}

void DrawParamChart(int row, float x, float y, float z, float sx, float sy) {
  // The UVs stop at 168/256 and 147/256, so just the top-left part of the texture is sampled; sx
  // and sy scale the quad, not the sampled area.
  DrawTextureRectUV(kOpaqueWhite, GraphSheet().Row(row), x, y, z, 168 * sx, 147 * sy, kAnchorCentre, 0.0f,
                    0.0f, 168.0f / 256.0f, 147.0f / 256.0f);
}

// A triangle passed as a quad whose fourth corner is the first again.
void DrawMaskTriangle(QuadPoint a, QuadPoint b, QuadPoint c, uint32_t argb, float z) {
  const QuadPoint corners[4] = {a, b, c, a};
  const QuadPoint uvs[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  DrawTextureQuad(SystemMaskTexture(), corners, uvs, argb, z, 3);
}

}  // namespace

ScreenSheet& GraphSheet() {
  // The sheet is built from rows, so rows has to come first; as function statics both are made
  // once, on the first call.
  static const NamedSheetRows rows(kGraphSheetArchive, "kwal_spr_graph_", kGraphSheetRowNames, ".dds");
  static ScreenSheet sheet(rows.rows(), {.policy = SheetLoadPolicy::kLazy,
                                         .has_request_entry = true,
                                         .acquire_companions = AcquireSystemMask,
                                         .release_companions = ReleaseSystemMask});
  return sheet;
}

void AcquireGraphSheet() { GraphSheet().Acquire(); }
void ReleaseGraphSheet() { GraphSheet().Release(); }
bool LoadGraphSheet() { return GraphSheet().Load(); }
void UnloadGraphSheet() { GraphSheet().Unload(); }
void RequestGraphTexture(int row) { GraphSheet().Request(row); }

void DrawGraphSpriteCropped(float tex_w, float tex_h, int row, float x, float y, float z, float w, float h,
                            uint32_t argb, uint32_t anchor_flags) {
  DrawSheetCropped(GraphSheet(), row, tex_w, tex_h, x, y, z, w, h, argb, anchor_flags);
}

void DrawGraphFrame(float x, float y, float w, float h, float z) {
  DrawSheetTileFrame(GraphSheet(), kFrameTiles, x, y, w, h, z, kOpaqueWhite);
}

void DrawGraphFrameB(float x, float y, float w, float h, float z) {
  DrawSheetTileFrame(GraphSheet(), kFrameTilesB, x, y, w, h, z, kOpaqueWhite);
}

void DrawGraphGridLines(float x, float y, float w, float h, float step_x, float step_y, float z,
                        uint32_t argb) {
  if (step_x > 0) {
    // Taking 4 off w leaves a 2-pixel margin on both sides. With w 104 and step_x 25 this gives 4
    // lines, at x + 27, 52, 77 and 102, the last on the right margin. A step of zero or less skips
    // the division and draws no lines.
    const int columns = static_cast<int>(std::trunc((w - 4) / step_x));
    for (int k = 1; k <= columns; ++k) DrawWhite(kGridLineVertical, x + 2 + k * step_x, y + 2, z, 8, h - 4, argb);
  }
  if (step_y > 0) {
    const int rows = static_cast<int>(std::trunc((h - 4) / step_y));
    // Starting at 1 keeps the bottom margin itself free of a line; larger k moves up from it.
    for (int k = 1; k <= rows; ++k)
      DrawWhite(kGridLineHorizontal, x + 2, y + h - 2 - k * step_y, z, w - 4, 8, argb);
  }
}

void DrawGraphPoint(int kind, float x, float y, float z) {
  if (kind < 0 || kind >= kPointKinds) return;
  const float size = kind < 2 ? 8.0f : 32.0f;
  DrawTextureAlpha(GraphSheet().Row(kPoints + kind), kAnchorCentre, x, y, z, size, size, 1.0f);
}

void DrawGraphLine(uint32_t argb, float x1, float y1, float x2, float y2, float z) {
  QuadPoint corners[4];
  // The line is widened by 1 pixel up and down. For a vertical line that would leave a quad with
  // no area, so its ends are widened left and right instead.
  if (x1 != x2) {
    corners[0] = {x1, y1 - 1};
    corners[1] = {x1, y1 + 1};
    corners[2] = {x2, y2 - 1};
    corners[3] = {x2, y2 + 1};
  } else {
    corners[0] = {x1 - 1, y1};
    corners[1] = {x1 + 1, y1};
    corners[2] = {x2 - 1, y2};
    corners[3] = {x2 + 1, y2};
  }
  const QuadPoint uvs[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  DrawTextureQuad(SystemMaskTexture(), corners, uvs, argb, z, 4);
}

void DrawGraphParamChart(float x, float y, float z, float sx, float sy) {
  DrawParamChart(kParamChart, x, y, z, sx, sy);
}

void DrawGraphParamChart50(float x, float y, float z, float sx, float sy) {
  DrawParamChart(kParamChart50, x, y, z, sx, sy);
}

void DrawGraphAbilityRadar(const RadarGeometry& geometry, const float values[6], float z, uint32_t argb,
                           float growth) {
  growth = std::min(growth, 1.0f);
  const QuadPoint centre{geometry.centre_x, geometry.centre_y};
  QuadPoint outer[6];
  QuadPoint inner[6];
  // How each inner point sits 2 pixels toward the centre.
  constexpr float kInward[6][2] = {{-2, 2}, {-2, 0}, {-2, -2}, {2, -2}, {2, 0}, {2, 2}};
  for (int i = 0; i < 6; ++i) {
    const float value = std::clamp(values[i], 0.0f, 1.0f);
    // Each point lies on the line from the centre to its vertex: with the centre at x 100, the
    // vertex at x 180, value 0.5 and growth 0.5, it lands at x 120.
    outer[i] = {centre.x + growth * value * (geometry.vertex[i][0] - centre.x),
                centre.y + growth * value * (geometry.vertex[i][1] - centre.y)};
    inner[i] = {outer[i].x + kInward[i][0], outer[i].y + kInward[i][1]};
  }
  // Only a negative growth would mirror the points across the centre; keep
  // each on its own vertex's side.
  for (int i = 0; i < 3; ++i) outer[i].x = std::max(outer[i].x, centre.x);
  for (int i = 3; i < 6; ++i) outer[i].x = std::min(outer[i].x, centre.x);
  for (int i : {0, 5}) outer[i].y = std::min(outer[i].y, centre.y);
  // Just the top bit of the alpha survives: 0xFF and 0x90 both become 0x80, while an alpha below
  // 0x80 becomes 0.
  const uint32_t inner_argb = argb & 0x80FFFFFFu;
  for (int i = 0; i < 6; ++i) {
    const int next = (i + 1) % 6;
    DrawMaskTriangle(centre, outer[i], outer[next], argb, z);
    DrawMaskTriangle(centre, inner[i], inner[next], inner_argb, z);
  }
}

void DrawGraphBar(float fill, float x, float y, float w, float z) {
  fill = std::clamp(fill, 0.0f, 1.0f);
  DrawWhite(kBar, x + 2, y + 1, z, std::trunc(fill * w), 8);
  DrawWhite(kBarFrame, x, y, z, 8, 16);
  // With w 100 there are 11 middle tiles and the right cap starts at x + 96, so the frame ends at
  // x + 104. A full fill runs from x + 2 to x + 102, 2 pixels inside both ends.
  const int tiles = static_cast<int>(std::trunc((w - 8) / 8));
  for (int k = 0; k < tiles; ++k) DrawWhite(kBarFrame + 1, x + 8 + 8 * k, y, z, 8, 16);
  DrawWhite(kBarFrame + 2, x + 8 + 8 * tiles, y, z, 8, 16);
}

void DrawGraphDeviationValue(float x, float y, float z, uint32_t argb) {
  // Centred at y + 128 with a height of 256, so the graph's top edge is at y. The tint goes to the
  // graph but not to the label.
  DrawTextureRect(argb, GraphSheet().Row(kDeviationGraph), x, y + 128, z, 512, 256, kAnchorCentre);
  DrawTextureAlpha(GraphSheet().Row(kDeviationLabel), kAnchorTopLeft, x - 266, y - 32, z, 256, 64, 1.0f);
}

void DrawGraphDeviationValue2(float x, float y, float z) {
  DrawTextureRect(kOpaqueWhite, GraphSheet().Row(kDeviationGraph), x, y + 128, z, 512, 256, kAnchorCentre);
  DrawTextureAlpha(GraphSheet().Row(kDeviationLabel), kAnchorTopLeft, x - 266, y + 16, z, 256, 64, 1.0f);
}

void DrawGraphNetworkDeviation(float value, float x, float y, float z, uint32_t argb) {
  const float v = std::clamp(value, 0.0f, 100.0f);
  KzTexture* label = GraphSheet().Row(kNetworkDeviationFont);
  // The label is drawn at its image's own size, so the texture must be present before its width
  // and height are read.
  if (label != nullptr) {
    DrawTextureRect(argb, label, x - 71, y, z, static_cast<float>(label->image.width),
                    static_cast<float>(label->image.height), kAnchorTopLeft);
  }
  // Cut off, not rounded: 52.37 gives 523 and the digit 3, and 100 gives 1000 and the digit 0.
  const int tenths = static_cast<int>(std::trunc(v * 10)) % 10;
  DrawWhite(kPointDigits + tenths, x + 18, y + 32, z, 22.4f, 44.8f, argb);
  DrawWhite(kPointComma, x - 2, y + 20, z, 32, 64, argb);
  int whole = static_cast<int>(std::trunc(v));
  float digit_x = x - 28;
  // Digits run right to left from the units at x - 28. The do-while still draws a single 0 for a
  // value below 1. For 52 it draws 2 at x - 28 and 5 at x - 54, leaving digit_x at x - 80.
  do {
    DrawWhite(kPointDigits + whole % 10, digit_x, y + 20, z, 32, 64, argb);
    whole /= 10;
    digit_x -= kDigitStep;
  } while (whole > 0);
  const float left = digit_x;  // 26 pixels left of the leftmost digit
  // The left marks move with the digit count, to x - 80 for two digits and x - 106 for three; the
  // right ones stay at x + 44.
  DrawWhite(kAimMarks + 0, left, y - 16, z, 32, 32, argb);
  DrawWhite(kAimMarks + 1, x + 44, y - 16, z, 32, 32, argb);
  DrawWhite(kAimMarks + 2, left, y + 48, z, 32, 32, argb);
  DrawWhite(kAimMarks + 3, x + 44, y + 48, z, 32, 32, argb);
}

}  // namespace kwal
