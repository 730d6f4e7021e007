/*
 * Draws the flat pieces of the in-game display by turning their arguments into rectangles over
 * textures taken from one shared sheet. Where a piece shows a number or one of several pictures,
 * the digit or index is added to a base row, and the sheet supplies the texture of that row. The
 * sheet is the state these functions share; apart from it no draw leaves anything behind for the
 * next. The calls that acquire, load and release the sheet go straight to that same object.
 */
#include "render2d/game_sheet.h"

#include <algorithm>

#include "render2d/game_sheet_host.h"
#include "render2d/sheet_draw_backend.h"
#include "render2d/sheet_rects.h"
#include "render2d/sheet_shapes.h"
#include "render2d/system_mask.h"

namespace kwal {
namespace {

// A digit or picture index is added to its base, so the rows of a run must stay consecutive and in
// order. The combo digits, for example, take rows 19 to 28 and the combo effect follows at 29.
enum GameRow {
  kFunctionKeyBase = 3,
  kFunctionKeys = 4,
  kComboLabel = 18,
  kComboDigits = 19,
  kComboEffect = 29,
  kCountDigits = 32,
  kMiss = 179,
  kMissL = 180,
  kRankLabel = 228,
  kRankGrades = 229,
  kRemnants = 235,
  kRemnantsDigits = 236,
  kScoreBarBack = 246,
  kScoreBarBar = 247,
  kScoreDigits = 248,
  kSpeedLabel = 258,
  kSpeedDigits = 259,
  kSurvivalBanners = 378,
  kDrillMessages = 366,
  kSurvivalMultiply = 391,
  kZombieIcon = 403,
};

constexpr float kHudDepth = 0.00002f;

}  // namespace

// Both statics are built on the first call. The rows come first, so they are also destroyed last,
// and whatever the sheet keeps of them stays valid for its whole life.
ScreenSheet& GameSheet() {
  static const NamedSheetRows rows(kGameSheetArchive, kGameSheetTexturePrefix, kGameSheetRowNames, ".dds");
  static ScreenSheet sheet(rows.rows(), {.policy = SheetLoadPolicy::kLazy,
                                         .acquire_companions = AcquireSystemMask,
                                         .release_companions = ReleaseSystemMask});
  return sheet;
}

void AcquireGameSheet() { GameSheet().Acquire(); }
void DropGameSheet() { GameSheet().Release(); }
bool LoadGameSheet() { return GameSheet().Load(); }
void UnloadGameSheet() { GameSheet().Unload(); }
bool LoadGameSheetRow(int row) { return GameSheet().LoadRow(row); }

// Each set bit of the exponent multiplies in the matching square of the base. For 10 to the 3rd,
// binary 11, the result goes 10, then 10 x 100 = 1000. Exponent 0 gives 1 for any base.
float PowFloat(int exponent, float base) {
  // Widened first so that the smallest exponent can be negated.
  int64_t remaining = exponent;
  const bool reciprocal = remaining < 0;
  if (reciprocal) remaining = -remaining;
  float result = 1.0f;
  float square = base;
  while (remaining > 0) {
    if ((remaining & 1) != 0) result *= square;
    square *= square;
    remaining >>= 1;
  }
  return reciprocal ? 1.0f / result : result;
}

// Draws at the texture's own size, so the texture has to be checked here before its width and
// height are asked for.
void DrawGameSprite(int row, float x, float y, float z, uint32_t argb, uint32_t anchor_flags) {
  KzTexture* texture = GameSheet().Row(row);
  if (texture == nullptr) return;
  DrawTextureRect(argb, texture, x, y, z, static_cast<float>(KzTextureGetWidth(texture)),
                  static_cast<float>(KzTextureGetHeight(texture)), anchor_flags);
}

void DrawGameSpriteCropped(float tex_w, float tex_h, int row, float x, float y, float z, float w, float h,
                           uint32_t argb, uint32_t anchor_flags) {
  DrawSheetCropped(GameSheet(), row, tex_w, tex_h, x, y, z, w, h, argb, anchor_flags);
}

void DrawGameDigits(int64_t value, int digits, bool leading_zeros, int first_digit_row, float digit_width,
                    float dx, float x, float y, float z, float scale, uint32_t argb) {
  DrawSheetDigits(GameSheet(), value, digits, leading_zeros, first_digit_row, digit_width, dx, x, y, z, scale,
                  argb);
}

// The lit picture goes on top of the common key picture, in the same rectangle and after it. Key 2
// lit draws row 3 and then row 6; a key outside 0 to 3 draws nothing.
void DrawGameFunctionKey(int key, float x, float y, float z, bool lit) {
  if (key < 0 || key > 3) return;
  DrawTextureRect(kOpaqueWhite, GameSheet().Row(kFunctionKeyBase), x, y, z, 64, 64, kAnchorTopLeft);
  if (lit)
    DrawTextureRect(kOpaqueWhite, GameSheet().Row(kFunctionKeys + key), x, y, z, 64, 64, kAnchorTopLeft);
}

// The ones digit keeps its place however long the number is, and longer numbers extend to the
// left. With x = 100 and sx = 1, a speed of 42 puts the 2 at 136 and the 4 at 116. The clamp to
// 999 keeps the hundreds a single digit, and so inside the digit rows.
void DrawGameSpeed(int value, float x, float y, float z, float sx, float sy, uint32_t argb) {
  const int speed = std::clamp(value, 0, 999);
  const float centre = x + 16;
  const auto digit = [&](int d, float digit_x) {
    DrawTextureRect(argb, GameSheet().Row(kSpeedDigits + d), digit_x, y, z, 32 * sx, 32 * sy, kAnchorCentre);
  };
  digit(speed % 10, centre + 20 * sx);
  // The whole speed is tested, not the digit, so that the 0 in the middle of 105 is still drawn.
  if (speed > 9) digit(speed / 10 % 10, centre);
  if (speed > 99) digit(speed / 100, centre - 20 * sx);
  // Half the scaled width is added to the centre, so the label's left edge stays at x + 40 for
  // every sx.
  DrawTextureRect(argb, GameSheet().Row(kSpeedLabel), x + 40 + 32 * sx, y + 4, z, 64 * sx, 32 * sy,
                  kAnchorCentre);
}

void DrawGameScoreBar(float fill, float x, float y, float z) {
  const float amount = std::clamp(fill, 0.0f, 1.0f);
  DrawTextureRect(kOpaqueWhite, GameSheet().Row(kScoreBarBack), x, y, z, 256, 32, kAnchorTopLeft);
  // The bar is inset by 6 and at most 244 wide, which leaves 6 free at the right of the 256-pixel
  // back as well. A fill of 0.5 gives 122.
  DrawTextureRect(kOpaqueWhite, GameSheet().Row(kScoreBarBar), x + 6, y + 5, z, 244 * amount, 8,
                  kAnchorTopLeft);
}

void DrawGameRemnants(float x, float y, float z) {
  DrawTextureRect(kOpaqueWhite, GameSheet().Row(kRemnants), x, y + 8, z, 256, 64, kAnchorTopLeft);
  // This digit is the 0 picture and depends on no count; DrawGameRemnantsDigits draws an actual
  // number.
  DrawTextureRect(kOpaqueWhite, GameSheet().Row(kRemnantsDigits), x + 80, y, z, 32, 64, kAnchorTopLeft);
}

// Always two digits, so 7 shows as 07. The clamp to 99 keeps both the quotient and the remainder
// within 0 to 9.
void DrawGameRemnantsDigits(int value, float x, float y, float z, float s, uint32_t argb) {
  const int count = std::clamp(value, 0, 99);
  DrawTextureRect(argb, GameSheet().Row(kRemnantsDigits + count / 10), x, y, z, 32 * s, 64 * s,
                  kAnchorTopLeft);
  DrawTextureRect(argb, GameSheet().Row(kRemnantsDigits + count % 10), x + 20, y, z, 32 * s, 64 * s,
                  kAnchorTopLeft);
}

namespace {

// The combo number grows from 0.6 of its size at 0 to full size at 50, and
// its digits narrow so that the group is never wider than 90 x growth.
struct ComboLayout {
  int value;
  int digits;
  float growth;
  // Narrows the digits in width only; their height follows growth alone.
  float digit_scale;
};

// At 25 the growth is (54 + 18) / 90 = 0.8 and two digits fit unnarrowed. At 120 the growth is 1
// and three digits would need 96, so they are scaled by 90 / 96 = 0.9375 to 30 pixels each.
ComboLayout LayOutCombo(int value) {
  ComboLayout layout{};
  layout.value = std::clamp(value, 0, 999);
  layout.digits = layout.value > 99 ? 3 : (layout.value > 9 ? 2 : 1);
  layout.growth =
      layout.value >= 50 ? 1.0f : (54.0f + 36.0f * static_cast<float>(layout.value) / 50.0f) / 90.0f;
  layout.digit_scale = std::min(1.0f, 90.0f * layout.growth / (32.0f * static_cast<float>(layout.digits)));
  return layout;
}

// The number is centred on x and stands on y. For 120 at s = 1 the digits start at x - 45, x - 15
// and x + 15.
void DrawComboNumber(const ComboLayout& layout, float x, float y, float z, float s, uint32_t argb) {
  const float width = 32 * layout.digit_scale * s;
  const float height = 64 * layout.growth * s;
  const float left = x - 16 * layout.digit_scale * static_cast<float>(layout.digits) * s;
  // The starting power has to match the digit count, since the loop peels digits off from the
  // left.
  int power = layout.digits == 3 ? 100 : (layout.digits == 2 ? 10 : 1);
  for (int i = 0; i < layout.digits; ++i, power /= 10) {
    const int digit = layout.value / power % 10;
    DrawTextureRectUV(argb, GameSheet().Row(kComboDigits + digit), left + width * static_cast<float>(i),
                      y - height, z, width, height, kAnchorTopLeft, 0.0f, 0.0f, 1.0f, 6.0f / 7.0f);
  }
}

}  // namespace

// Hangs below y, where the number stands, and shares its growth, so the two meet at y and scale
// together. At value 0 it is 55.2 wide and 15 high.
void DrawGameComboLabel(int value, float x, float y, float z) {
  const float k = LayOutCombo(value).growth;
  // The label is the left 92 of its texture's 127 texels.
  DrawTextureRectUV(kOpaqueWhite, GameSheet().Row(kComboLabel), x - 46 * k, y, z, 92 * k, 25 * k,
                    kAnchorTopLeft, 0.0f, 0.0f, 92.0f / 127.0f, 1.0f);
}

void DrawGameCombo(int value, float x, float y, float z) {
  DrawGameComboLabel(value, x, y, z);
  DrawComboNumber(LayOutCombo(value), x, y, z, 1.0f, kOpaqueWhite);
}

void DrawGameComboDigits(int value, float x, float y, float z, float s, uint32_t argb) {
  DrawComboNumber(LayOutCombo(value), x, y, z, s, argb);
}

// Fills the sprite block itself because it needs a rotation, a separate alpha and a flipped
// picture.
void DrawGameComboEffect(float x, float y, float z, float sx, float sy, int16_t rotation, float alpha,
                         uint32_t argb) {
  KzTexture* texture = GameSheet().Row(kComboEffect);
  if (texture == nullptr) return;
  SpriteBlock block;
  block.texture = texture;
  block.x = x;
  block.y = y;
  block.depth = z;
  block.scale_x = sx;
  block.scale_y = sy;
  // Upside down: v runs from 1 at the top to 0 at the bottom.
  block.u0 = 0.0f;
  block.u1 = 1.0f;
  block.v0 = 0.0f;
  block.v1 = 1.0f;
  block.rotation = rotation;
  block.alpha = alpha;
  block.flags = kAnchorCentre;
  // The top byte of argb is dropped; the opacity is given by the alpha argument instead.
  block.colour = argb & 0x00FFFFFFu;
  GetSheetDrawBackend().DrawSpriteNow(block);
}

// At sx = 1.5 the pair is 288 wide and starts at x - 48, so it sticks out 48 on either side of its
// unscaled place. The bottom edges are fixed at y + 64 and y + 96, so a taller scale grows
// upwards.
void DrawGameRank(int grade, uint32_t argb, float x, float y, float z, float sx, float sy) {
  if (grade < 0 || grade > 5) return;
  // Grown about the middle of the 192-pixel wide pair.
  const float left = x - (192 * sx - 192) / 2;
  DrawTextureRect(argb, GameSheet().Row(kRankLabel), left, y + 64, z, 64 * sx, 32 * sy, kAnchorBottomLeft);
  DrawTextureRect(argb, GameSheet().Row(kRankGrades + grade), left + 64 * sx, y + 96, z, 128 * sx, 128 * sy,
                  kAnchorBottomLeft);
}

void DrawGameSurvivalBanner(int banner, float x, float y, float z, float s, uint32_t argb) {
  if (banner < 0 || banner > 9) return;
  DrawTextureRect(argb, GameSheet().Row(kSurvivalBanners + banner), x, y, z, 512 * s, 256 * s,
                  kAnchorTopLeft);
}

// The message is used unchecked as an offset from row 366; from 12 on it would reach the survival
// banners at 378.
void DrawGameDrillMessage(int message, float x, float y, float z, float s) {
  DrawTextureRect(kOpaqueWhite, GameSheet().Row(kDrillMessages + message), x, y, z, 512 * s, 128 * s,
                  kAnchorTopLeft);
}

// Side 1 reverses the order on screen: number, sign, icon from left to right. With the lift the
// sign covers y 398 to 430, just above the item keys.
void DrawGameZombieCount(int side, int count) {
  if (side != 0 && side != 1) return;
  // The HUD lifts the counter above the item keys shown under it (y 430),
  // into the row between them and the lives (down to y 397).
  const float lift = (GetGameSheetHost().HudPartMask(side) & 0x2) != 0 ? 46.0f : 0.0f;
  const bool left_side = side == 0;
  DrawTextureRect(kOpaqueWhite, GameSheet().Row(kZombieIcon), left_side ? 77.0f : 561.0f, 459 - lift,
                  kHudDepth, 64, 64, left_side ? kAnchorCentre : kAnchorCentre | 0x10u);
  DrawTextureRect(kOpaqueWhite, GameSheet().Row(kSurvivalMultiply), left_side ? 97.0f : 518.0f, 444 - lift,
                  kHudDepth, 32, 32, kAnchorTopLeft);
  DrawGameDigits(count, 3, true, kScoreDigits, 32, 22, left_side ? 119.0f : 457.0f, 444 - lift, kHudDepth,
                 1.0f, kOpaqueWhite);
}

void DrawGameCountDigit(int digit, float x, float y, float z, float s) {
  // The remainder of a negative number is negative in C++, so 10 is added and the remainder taken
  // again: -3 gives 7, and 12 gives 2.
  const int shown = (digit % 10 + 10) % 10;
  // The texture fractions are 66 / 128 and 82 / 128, the same 66 and 82 as the drawn size.
  DrawTextureRectUV(kOpaqueWhite, GameSheet().Row(kCountDigits + shown), x, y, z, 66 * s, 82 * s,
                    kAnchorCentre, 0.0f, 0.0f, 0.515625f, 0.640625f);
}

void DrawGameMiss(float x, float y, float z, float s) {
  DrawTextureRectUV(kOpaqueWhite, GameSheet().Row(kMiss), x, y, z, 64 * s, 24 * s, kAnchorCentre, 0.0f, 0.0f,
                    1.0f, 0.75f);
}

// Only part of the texture is shown: 0.875 of 128 is the 112 drawn across, and 0.625 of 64 is the
// 40 drawn down.
void DrawGameMissL(float x, float y, float z, float s) {
  DrawTextureRectUV(kOpaqueWhite, GameSheet().Row(kMissL), x, y, z, 112 * s, 40 * s, kAnchorCentre, 0.0f,
                    0.0f, 0.875f, 0.625f);
}

}  // namespace kwal
