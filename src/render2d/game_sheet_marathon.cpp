// The marathon pieces of the game sheet: the scrolling backdrop, the track
// with its start and finish lines, the stage plates, the lamp and the
// distance counter.
#include <algorithm>

#include "render2d/game_sheet.h"
#include "render2d/sheet_rects.h"

namespace kwal {
namespace {

enum MarathonRow {
  kBacks = 88,
  kDeadline = 106,
  kDistanceKm = 357,
  kDistanceDigits = 347,
  kLampOff = 119,
  kLampOn = 120,
  kPlatesOff = 121,
  kPlatesOn = 139,
  kStartingLine = 158,
  kTrack = 159,
};

// Ties the two plate runs together: rows 121 to 138 are off, and the same plates lit follow from
// 139.
constexpr int kPlates = 18;
constexpr float kLineDepth = 0.00002f;

}  // namespace

void DrawGameMarathonBack(int picture, float x, float y, float z, float w, float h) {
  DrawTextureRectUV(kOpaqueWhite, GameSheet().Row(kBacks + picture), x, y, z, w, h, kAnchorTopLeft, 0.0f,
                    0.0f, 1.0f, 0.75f);
}

// Only the track takes z and width. The two lines have a fixed depth and stay 560 apart, however
// wide the track is drawn.
void DrawGameMarathonTrack(float x, float y, float z, float width) {
  DrawTextureRect(kOpaqueWhite, GameSheet().Row(kTrack), x, y + 110, z, width, 128, kAnchorTopLeft);
  DrawTextureRect(kOpaqueWhite, GameSheet().Row(kDeadline), x, y + 110, kLineDepth, 128, 128, kAnchorTopLeft);
  DrawTextureRect(kOpaqueWhite, GameSheet().Row(kStartingLine), x + 560, y + 110, kLineDepth, 128, 128,
                  kAnchorTopLeft);
}

void DrawGameMarathonPlate(int plate, float x, float y, float z, bool on) {
  // Both states of every plate are loaded before the range check, so a later change of plate or
  // state finds its row already tried.
  for (int i = 0; i < kPlates; ++i) {
    static_cast<void>(GameSheet().LoadRow(kPlatesOff + i));
    static_cast<void>(GameSheet().LoadRow(kPlatesOn + i));
  }
  if (plate < 0 || plate >= kPlates) return;
  DrawTextureRect(kOpaqueWhite, GameSheet().Row((on ? kPlatesOn : kPlatesOff) + plate), x, y, z, 256, 64,
                  kAnchorTopLeft);
}

void DrawGameMarathonLamp(float x, float y, float z, bool on) {
  DrawTextureRect(kOpaqueWhite, GameSheet().Row(on ? kLampOn : kLampOff), x, y, z, 32, 64, kAnchorTopLeft);
}

// Leading zeros are skipped but their places stay empty, so the number is right-aligned. For 4070
// the digits fall at offsets 280, 302, 323 and 345.
void DrawGameMarathonDistance(int64_t value, float x, float y, float z) {
  // The digit places are not evenly spaced: they follow the plate's artwork.
  static constexpr float kDigitX[6] = {237, 258, 280, 302, 323, 345};
  const int64_t distance = std::clamp<int64_t>(value, 0, 999999);
  int64_t power = 100000;
  bool drawn = false;
  for (int i = 0; i < 6; ++i, power /= 10) {
    const int digit = static_cast<int>(distance / power % 10);
    // Once a digit is drawn, later zeros are drawn too, and the last place is always drawn so that
    // 0 is visible.
    if (digit != 0 || drawn || i == 5) {
      DrawTextureRect(kOpaqueWhite, GameSheet().Row(kDistanceDigits + digit), x + kDigitX[i], y + 20, z, 32,
                      32, kAnchorTopLeft);
      drawn = true;
    }
  }
  DrawTextureRect(kOpaqueWhite, GameSheet().Row(kDistanceKm), x + 368, y + 20, z, 32, 32, kAnchorTopLeft);
}

}  // namespace kwal
