#include "drill_sheet_pictures.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "sheet_art.h"
#include "sheet_pictures.h"

namespace kwal::datagen {
namespace {

constexpr int kBombAdviceRow = 2;
constexpr int kMarathonBackFirst = 88;
constexpr int kMarathonBackLast = 105;
constexpr int kMarathonDeadlineRow = 106;
constexpr int kPlateOffFirst = 121;
constexpr int kPlateOnFirst = 139;
constexpr int kPlates = 18;
constexpr int kMarathonStartRow = 157;
constexpr int kStartingLineRow = 158;
constexpr int kWordBandRow = 159;
constexpr int kCriminalRow = 365;
constexpr int kMeterFirstRow = 366;
constexpr int kMeterLastRow = 373;
constexpr int kDefusedRow = 374;
constexpr int kOpenCellRow = 375;
constexpr int kClosedCellRow = 376;
constexpr int kGridWallRow = 449;

constexpr uint32_t kShade = 0xA0000000;

uint32_t Mix(uint32_t a, uint32_t b, float t) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const float ca = static_cast<float>((a >> shift) & 0xFF);
    const float cb = static_cast<float>((b >> shift) & 0xFF);
    out |= static_cast<uint32_t>(ca + (cb - ca) * t + 0.5f) << shift;
  }
  return out;
}

void FillRows(Picture& picture, uint32_t y0, uint32_t y1, uint32_t top, uint32_t bottom, uint32_t x1) {
  for (uint32_t y = y0; y < y1 && y < picture.height; ++y) {
    const float t = y1 > y0 + 1 ? static_cast<float>(y - y0) / static_cast<float>(y1 - y0 - 1) : 0.0f;
    const uint32_t colour = Mix(top, bottom, t);
    for (uint32_t x = 0; x < x1 && x < picture.width; ++x) picture.texels[y * picture.width + x] = colour;
  }
}

// A round bomb with its fuse and spark, for the advice plate.
void DrawBomb(Picture& picture, float cx, float cy, float r) {
  FillCircle(picture, cx, cy, r, 0xFF202020);
  FillCircle(picture, cx - r * 0.35f, cy - r * 0.35f, r * 0.25f, 0x80FFFFFF);
  FillRoundedRect(picture, cx - r * 0.3f, cy - r * 1.25f, cx + r * 0.3f, cy - r * 0.8f, 1, 0xFF505050);
  FillRoundedRect(picture, cx - 1, cy - r * 1.7f, cx + 1, cy - r * 1.2f, 1, 0xFFC09060);
  FillCircle(picture, cx, cy - r * 1.75f, r * 0.3f, 0xFFFFC020);
}

Picture BombAdvice() {
  Picture picture = PanelPicture(512, 64, kArtRed);
  DrawBomb(picture, 34, 38, 16);
  ArtPen::Shared().WriteFitted(picture, "爆弾の言葉を時間内に打ち込め！", 280, 32, 430, 40, kArtInk);
  return picture;
}

// The endurance meter's messages, all drawn centred on one point: the round
// calls and the count-in on a plate; the two that ask for the word share the
// picture's halves (they show together); "perfect" when it is typed. The
// upper half is also the memory quizzes' and the tutorial course's call to
// start typing, so its words name no drill's own signal.
Picture MeterMessage(int row) {
  static constexpr const char* kRoundCalls[] = {"第１ラウンド　突撃！", "第２ラウンド　突撃！",
                                               "第３ラウンド　突撃！", "最終ラウンド　突撃！",
                                               "準備はいいか？"};
  if (row >= 369) {
    return TextPlate(512, 128, 512, 96, kRoundCalls[row - 369], kArtGold, kArtDeepNavy);
  }
  Picture picture = FlatPicture(512, 128, 0);
  ArtPen& pen = ArtPen::Shared();
  switch (row) {
    case 366:  // the upper half
      FillRoundedRect(picture, 40, 4, 472, 60, 10, kShade);
      pen.WriteFitted(picture, "言葉を打ち込め！", 256, 32, 400, 44, kArtInk);
      break;
    case 367:  // the lower half
      FillRoundedRect(picture, 40, 68, 472, 124, 10, kShade);
      pen.WriteFitted(picture, "レッツ　タイピング！", 256, 96, 400, 44, kArtGold);
      break;
    default:  // 368
      FillRoundedRect(picture, 16, 16, 496, 112, 16, kShade);
      pen.WriteFitted(picture, "パーフェクト！", 256, 64, 440, 76, 0xFFFFE060);
      break;
  }
  return picture;
}

// A shutter of the grid: closed, grey slats; open, a lit window frame the
// word box shows through.
Picture GridCell(bool open) {
  Picture picture = FlatPicture(128, 128, 0);
  FillRoundedRect(picture, 2, 2, 126, 126, 6, 0xFF303038);
  if (open) {
    FillRoundedRect(picture, 10, 10, 118, 118, 3, 0xFFF0E0A0);
    FillRoundedRect(picture, 16, 16, 112, 112, 2, 0xC0403020);
  } else {
    for (int slat = 0; slat < 9; ++slat) {
      const float y = 10.0f + 12.0f * static_cast<float>(slat);
      FillRoundedRect(picture, 10, y, 118, y + 10, 2, slat % 2 == 0 ? 0xFF8890A0 : 0xFF788090);
    }
    FillRoundedRect(picture, 56, 108, 72, 114, 2, 0xFF404040);  // the handle
  }
  return picture;
}

// The wall behind the grid: bricks in the 160 x 120 texels the drill shows
// over the whole screen.
Picture GridWall() {
  Picture picture = FlatPicture(256, 128, 0xFF402820);
  for (int course = 0; course < 15; ++course) {
    const float y = static_cast<float>(course) * 8.0f;
    const float offset = course % 2 == 0 ? 0.0f : 8.0f;
    for (float x = -offset; x < 160.0f; x += 16.0f) {
      const uint32_t brick = (course * 7 + static_cast<int>(x)) % 3 == 0 ? 0xFF8A4A38 : 0xFF7A4030;
      FillRoundedRect(picture, x + 0.5f, y + 0.5f, x + 15.5f, y + 7.5f, 1, brick);
    }
  }
  return picture;
}

// The marathon's scenery behind the band, one per area: the sky turns from
// morning through noon and dusk to night over the eighteen areas, with a
// road running into the distance and houses or trees by turns.
Picture MarathonBack(int area) {
  static constexpr uint32_t kSkyTop[4] = {0xFF70A8E0, 0xFF3080E0, 0xFFD07040, 0xFF101838};
  static constexpr uint32_t kSkyLow[4] = {0xFFF0D0B0, 0xFFA0D0F0, 0xFFF0C070, 0xFF303060};
  const int time = area * 4 / 18;
  Picture picture = FlatPicture(256, 256, 0);
  FillRows(picture, 0, 150, kSkyTop[time], kSkyLow[time], 256);
  FillRows(picture, 150, 256, 0xFF406030, 0xFF304820, 256);
  for (int i = 0; i < 9; ++i) {
    const float x = 8.0f + 30.0f * static_cast<float>(i);
    const float h = 14.0f + static_cast<float>((area * 5 + i * 7) % 4) * 6.0f;
    if (area % 2 == 0) {
      FillRoundedRect(picture, x, 150 - h, x + 22, 150, 1, Mix(0xFF505868, kSkyLow[time], 0.3f));
      FillTriangle(picture, x - 3, 150 - h, x + 11, 140 - h, x + 25, 150 - h, 0xFF803830);
    } else {
      FillRoundedRect(picture, x + 9, 138, x + 13, 150, 1, 0xFF503020);
      FillCircle(picture, x + 11, 134 - h * 0.3f, 9, 0xFF306028);
    }
  }
  FillTriangle(picture, 118, 150, 138, 150, 240, 256, 0xFF505050);
  FillTriangle(picture, 118, 150, 16, 256, 240, 256, 0xFF505050);
  for (int dash = 0; dash < 5; ++dash) {
    const float y = 156.0f + 20.0f * static_cast<float>(dash);
    FillRoundedRect(picture, 127, y, 129 + dash * 0.8f, y + 8, 0, 0xFFF0F0F0);
  }
  return picture;
}

// The distance plates: a signboard naming the leg, grey while passed by,
// green when it is the current one.
Picture MarathonPlate(int plate, bool on) {
  const std::string text = "第" + std::to_string(plate + 1) + "区間";
  return TextPlate(256, 64, text, on ? kArtInk : kArtDimInk, on ? 0xF0208040 : kArtGrey);
}

// The band the word boxes run along: the same in every column, so the band
// reads alike however far it is stretched.
// The band is drawn from y 380, 100 high, over the row of the first side's
// lives and its frame (down to y 421): its picture leaves them its top
// rows, and the word boxes centred at y 430 stand out above it.
constexpr uint32_t kBandTop = 42;

Picture WordBand() {
  Picture picture = FlatPicture(256, 128, 0);
  FillRows(picture, kBandTop, kBandTop + 4, 0xFFF0F0F0, 0xFFF0F0F0, 256);
  FillRows(picture, kBandTop + 4, 96, 0xC0283040, 0xC0101820, 256);
  FillRows(picture, 96, 100, 0xFFF0F0F0, 0xFFF0F0F0, 256);
  return picture;
}

// The deadline at the band's left end: hazard stripes in the 70 x 100 texels
// the band shows of it.
Picture Deadline() {
  Picture picture = FlatPicture(128, 128, 0);
  for (int stripe = -4; stripe < 8; ++stripe) {
    const float x = static_cast<float>(stripe) * 20.0f;
    FillTriangle(picture, x, 100, x + 10, 100, x + 60, 0, 0xC0F0C020);
    FillTriangle(picture, x + 10, 100, x + 70, 0, x + 60, 0, 0xC0F0C020);
  }
  FillRoundedRect(picture, 62, 0, 70, 100, 0, 0xFFE02020);
  // As high as the band it ends.
  for (uint32_t y = 0; y < kBandTop; ++y) {
    for (uint32_t x = 0; x < picture.width; ++x) picture.texels[y * picture.width + x] = 0;
  }
  return picture;
}

// The chequered starting line.
Picture StartingLine() {
  Picture picture = FlatPicture(128, 128, 0xFFF0F0F0);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      if ((x + y) % 2 == 0) {
        FillRoundedRect(picture, x * 16.0f, y * 16.0f, x * 16.0f + 16, y * 16.0f + 16, 0, 0xFF202020);
      }
    }
  }
  return picture;
}

}  // namespace

std::optional<Picture> DrillSheetPicture(int row) {
  if (row == kBombAdviceRow) return BombAdvice();
  if (row >= kMarathonBackFirst && row <= kMarathonBackLast) return MarathonBack(row - kMarathonBackFirst);
  if (row == kMarathonDeadlineRow) return Deadline();
  if (row >= kPlateOffFirst && row < kPlateOffFirst + kPlates) return MarathonPlate(row - kPlateOffFirst, false);
  if (row >= kPlateOnFirst && row < kPlateOnFirst + kPlates) return MarathonPlate(row - kPlateOnFirst, true);
  // Drawn 512 wide from x 165: the plate keeps to the 310 texels that stand
  // centred on the screen, inside its right edge.
  if (row == kMarathonStartRow) return TextPlate(512, 64, 310, 64, "スタート！", kArtGold, kArtRed);
  if (row == kStartingLineRow) return StartingLine();
  if (row == kWordBandRow) return WordBand();
  if (row == kCriminalRow) return TextPlate(256, 64, "犯人", kArtInk, kArtRed);
  if (row >= kMeterFirstRow && row <= kMeterLastRow) return MeterMessage(row);
  if (row == kDefusedRow) return TextPlate(512, 64, "爆弾解除成功！", kArtInk, kArtGreen);
  if (row == kOpenCellRow || row == kClosedCellRow) return GridCell(row == kOpenCellRow);
  if (row == kGridWallRow) return GridWall();
  return std::nullopt;
}

}  // namespace kwal::datagen
