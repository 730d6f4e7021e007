/*
 * Answers the first boss's rule questions from constant tables and keeps no state of its own. A
 * stage leads to a family, and the family to a variant and word levels; a stage and area lead to a
 * preset, whose route range gives the total life. Difficulty and play level are clamped before
 * they index a table, while an area outside its row gives no start.
 */
#include "boss/boss1/boss1_rules.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "boss/boss1/route_data.h"

namespace kwal {
namespace {

// The level tables have five entries, so -3 reads entry 0 and 9 reads entry 4.
int ClampLevel(int value) { return std::clamp(value, 0, 4); }

constexpr Boss1VariantRow kVariants[2] = {
    {740, 730, 661929, 733, 742, 334249, 29},
    {813, 803, 1974953, 810, 816, 1778345, 79},
};

constexpr LevelBounds kFamily1Levels[5] = {{40, 60}, {60, 80}, {80, 100}, {90, 120}, {100, 130}};
constexpr LevelBounds kFamily4Levels[5] = {{60, 90}, {70, 100}, {80, 110}, {90, 120}, {100, 130}};
constexpr LevelBounds kOtherLevels = {80, 100};

// clang-format off
constexpr Boss1Preset kPresets[kBoss1PresetCount] = {
    // action requested route  life range   visible
    {6, 2, 0,  1, 6,   true},   // P1
    {1, 2, 2,  2, 6,   false},  // P2
    {1, 6, 4,  5, 6,   false},  // P3
    {1, 2, 7,  7, 11,  false},  // P4
    {1, 6, 8,  10, 11, false},  // P5
    {1, 6, 9,  10, 11, false},  // P6
    {6, 2, 12, 13, 25, true},   // P7
    {1, 6, 15, 16, 25, false},  // P8
    {1, 2, 16, 16, 25, false},  // P9
    {1, 6, 18, 19, 25, false},  // P10
    {1, 2, 19, 19, 25, false},  // P11
    {1, 6, 21, 19, 25, false},  // P12
    {1, 2, 22, 22, 25, false},  // P13
    {1, 2, 23, 23, 25, false},  // P14
    {6, 2, 27, 28, 40, true},   // P15
    {1, 6, 30, 31, 40, false},  // P16
    {1, 2, 31, 31, 40, false},  // P17
    {1, 2, 33, 33, 40, false},  // P18
    {1, 6, 34, 35, 40, false},  // P19
    {1, 2, 35, 35, 40, false},  // P20
    {1, 6, 37, 38, 40, false},  // P21
    {1, 2, 38, 38, 40, false},  // P22
};

// Preset numbers by area (0: none), one row per stage.
constexpr int kStage1[] = {0, 1, 2, 3, 0, 4, 5, 6};
constexpr int kStage10[] = {1, 2, 3};
constexpr int kStage11[] = {1, 4, 5, 6};
constexpr int kStage36[] = {1, 4, 5};
constexpr int kStage37[] = {2};
constexpr int kStage48[] = {1, 2, 3};
constexpr int kStage16[] = {7, 8, 9, 10, 11, 12, 12, 13, 14};
constexpr int kStage17[] = {15, 16, 17, 18, 18, 19, 20, 21, 22, 22};
constexpr int kStage42[] = {8, 8, 9, 10, 11, 11, 11, 12, 12};
constexpr int kStage43[] = {16, 16, 16, 17, 18, 18, 19, 20, 21};
constexpr int kStage51[] = {11, 20, 14};
constexpr int kOtherStages[] = {7, 8, 8, 9, 10, 11, 11, 11, 12, 12, 13, 14, 0,
                                15, 16, 16, 16, 17, 18, 18, 19, 20, 21, 22, 22};
// clang-format on

std::span<const int> PresetRow(int stage) {
  switch (stage) {
    case 1:
      return kStage1;
    case 10:
      return kStage10;
    case 11:
      return kStage11;
    case 36:
      return kStage36;
    case 37:
      return kStage37;
    case 48:
      return kStage48;
    case 16:
      return kStage16;
    case 17:
      return kStage17;
    case 42:
      return kStage42;
    case 43:
      return kStage43;
    case 51:
      return kStage51;
    default:
      return kOtherStages;
  }
}

// The life factors 0.8 to 1.2, in tenths: kept as tenths the products are
// exact (770 x 0.9 is 693; a single float 0.9 would truncate it to 692).
constexpr std::int32_t kLifeFactorTenths[5] = {8, 9, 10, 11, 12};
constexpr float kStrikeSlowFactors[5] = {1.0f, 0.71f, 0.59f, 0.58f, 0.44f};

}  // namespace

// Stages 49 and 50 are in neither list and keep their own numbers, so they get variant 1 and the
// 80 to 100 word levels.
int Boss1Family(int stage) {
  switch (stage) {
    case 1:
    case 10:
    case 11:
    case 36:
    case 37:
    case 48:
      return 1;
    case 4:
    case 16:
    case 17:
    case 42:
    case 43:
    case 51:
      return 4;
    default:
      return stage;
  }
}

int Boss1Variant(int family) { return family == 1 ? 0 : 1; }

const Boss1VariantRow& GetBoss1Variant(int variant) { return kVariants[variant == 0 ? 0 : 1]; }

LevelBounds Boss1WordLevels(int family, int difficulty) {
  const auto level = static_cast<std::size_t>(ClampLevel(difficulty));
  if (family == 1) return kFamily1Levels[level];
  if (family == 4) return kFamily4Levels[level];
  return kOtherLevels;
}

const Boss1Preset& GetBoss1Preset(int number) {
  // Presets count from 1 and the array from 0. A number out of range is clamped, so 0 would give
  // P1; FindBoss1Start() therefore filters out the 0 entries itself.
  return kPresets[static_cast<std::size_t>(std::clamp(number, 1, kBoss1PresetCount) - 1)];
}

std::optional<Boss1Start> FindBoss1Start(int stage, int area) {
  const std::span<const int> row = PresetRow(stage);
  if (area < 0 || area >= static_cast<int>(row.size())) return std::nullopt;
  const int preset = row[static_cast<std::size_t>(area)];
  // A 0 marks an area inside the row that has no fight preset, such as area 4 of stage 1.
  if (preset == 0) return std::nullopt;
  return Boss1Start{preset, (stage == 10 || stage == 11) && area == 0};
}

// Truncated toward zero as int() does; the product of a table value and a
// factor in tenths fits easily in 64 bits.
std::int32_t ScaledLife(std::int32_t value, int play_level) {
  const std::int64_t tenths = kLifeFactorTenths[static_cast<std::size_t>(ClampLevel(play_level))];
  // Multiplying before dividing keeps the fraction until the end: 755 at level 3 is 8305 / 10 =
  // 830, where dividing first would give 825.
  return static_cast<std::int32_t>(static_cast<std::int64_t>(value) * tenths / 10);
}

std::int32_t Boss1SegmentLife(int route, int play_level) {
  return ScaledLife(RouteSegmentLife(route), play_level);
}

std::int32_t Boss1TotalLife(const Boss1Preset& preset, int play_level, int cells) {
  std::int32_t total = 0;
  // Both ends of the range count, and each route's life is truncated on its own, so the sum can be
  // lower than scaling the whole at once.
  for (int route = preset.life_first; route <= preset.life_last; ++route)
    total += Boss1SegmentLife(route, play_level);
  // The 1 lifts a sum just short of a full multiple: with 6 cells, 1199 becomes 1200 and stays
  // 1200, while 1000 becomes 1001 and is cut to 996. With cells at 0 or below the rounding is
  // skipped, which also avoids dividing by zero.
  total += 1;
  return cells > 0 ? total / cells * cells : total;
}

int Boss1Cells(int stage) {
  if (Boss1Family(stage) == 1) return 6;
  return stage == 51 ? 7 : 10;
}

// This covers the stages of families 1 and 4 and also 49 and 50, so it cannot be replaced by a
// test on Boss1Family().
bool IsBoss1Stage(int stage) {
  switch (stage) {
    case 1:
    case 4:
    case 10:
    case 11:
    case 16:
    case 17:
    case 36:
    case 37:
    case 42:
    case 43:
    case 48:
    case 49:
    case 50:
    case 51:
      return true;
    default:
      return false;
  }
}

bool IsBoxClosedMotion(std::int32_t motion) {
  // 742 is variant 0's stance after a down, and 803, 810 and 816 are variant 1's down, flinch and
  // stance; a change to those in kVariants needs a look here too.
  return motion == 728 || motion == 729 || motion == 742 || (motion >= 800 && motion <= 804) ||
         motion == 810 || motion == 812 || motion == 816 || motion == 817;
}

bool IsAttackMotion(std::int32_t motion) {
  return motion == 726 || motion == 727 || motion == 796 || motion == 797 || motion == 798;
}

std::int32_t StrikeSlowFrames(int difficulty) {
  const float factor = kStrikeSlowFactors[static_cast<std::size_t>(ClampLevel(difficulty))];
  // The float factors lie slightly below their decimal values and the double product keeps that,
  // so truncation gives 300, 212, 176, 173 and 131 frames. A float product would round 0.71 x 300
  // up to 213.
  return static_cast<std::int32_t>(static_cast<double>(factor) * 300.0);
}

// The lowest threshold is tried first and a set bit passes on to the next rule. At armour 150 with
// no bits set the answer is piece 3, with 0x80 set piece 2, then the cap. Nothing is recorded
// here: until the caller's behaviour word has the bit, the same piece is given again.
HeadPieceRule HeadPieceFor(std::int32_t armour, std::uint32_t behaviour) {
  if (armour < 200 && (behaviour & 0x80) == 0) return {HeadPiece::kPiece3, 0x80, 3820, 3, 462505};
  if (armour < 600 && (behaviour & 0x40) == 0) return {HeadPiece::kPiece2, 0x40, 3819, 2, 462505};
  if (armour < 1000 && (behaviour & 0x100) == 0) return {HeadPiece::kCap, 0x100, 3817, -1, 3346089};
  return {HeadPiece::kNone, 0, 0, -1, armour < 600 ? 593577 : 3215017};
}

// The limits are strict, so exactly 120 frames gives 32 and exactly 60 gives 48; reached wins over
// any frame count.
std::uint32_t StandColourMode(float frames_to_step, bool reached) {
  if (reached) return 64;
  if (frames_to_step > 120.0f) return 16;
  if (frames_to_step > 60.0f) return 32;
  return 48;
}

}  // namespace kwal
