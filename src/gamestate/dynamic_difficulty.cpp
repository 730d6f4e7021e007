/*
 * Combines the current stage, the difficulty setting and a global dynamic value into a word level.
 * AddDifficultyPoints scales points and moves the dynamic value within the stage's range.
 * ComputeStageWordLevel sums a base from the stage table and offsets for the setting and the
 * dynamic value, then divides by 10; in the alternative mode it leaves the dynamic value out. Both
 * tables are searched with the stage and sub-stage numbers current at the call, so the same
 * dynamic value can give different levels as the stage changes.
 */
#include "gamestate/dynamic_difficulty.h"

#include <algorithm>

#include "gamestate/game_record.h"
#include "gamestate/record_services_host.h"
#include "gamestate/stage_number.h"

namespace kwal {
namespace {

std::int32_t g_dynamic_difficulty = 0;

constexpr std::int16_t kAnySubStage = -1;
constexpr std::int32_t kDefaultDifficultyMax = 1600;
// The enemy-attack items move the value that chooses the words this far.
constexpr std::int32_t kEnemyItemShift = 300;

struct DifficultyMaxRow {
  std::int16_t stage;
  std::int16_t sub_stage;
  std::int32_t maximum;
};

// clang-format off
constexpr DifficultyMaxRow kDifficultyMaxRows[] = {
    {0, -1, 400},
    {1, 0, 600}, {1, 1, 600},
    {2, 0, 800}, {2, 1, 800},
    {3, 0, 1000}, {3, 1, 1000},
    {4, 0, 1400}, {4, 1, 1400},
    {5, -1, 1600},
    {36, -1, 600}, {37, -1, 600},
    {38, -1, 800}, {39, -1, 800},
    {40, -1, 1000}, {41, -1, 1000},
    {42, -1, 1400}, {43, -1, 1400},
    {44, -1, 1600}, {45, -1, 1600}, {46, -1, 1600}, {47, -1, 1600}, {48, -1, 1600},
    {49, -1, 1600}, {50, -1, 1600}, {51, -1, 1600}, {52, -1, 1600},
};
// clang-format on
static_assert(sizeof(kDifficultyMaxRows) / sizeof(kDifficultyMaxRows[0]) == 27);

// Bases, like the offsets added to them, are tenths of a word level: 110 on its own gives level
// 11.
struct WordLevelRow {
  std::int16_t stage;
  std::int16_t sub_stage;
  std::int16_t normal_base;
  std::int16_t alternative_base;
};

// clang-format off
constexpr WordLevelRow kWordLevelRows[] = {
    {0, -1, 0, 0},
    {1, 0, 10, 20}, {1, 1, 10, 20},
    {2, 0, 40, 30}, {2, 1, 40, 30},
    {3, 0, 60, 40}, {3, 1, 60, 40},
    {4, 0, 80, 50}, {4, 1, 80, 50},
    {5, -1, 110, 110},
    {10, -1, 10, 20}, {11, -1, 10, 20},
    {12, -1, 40, 30}, {13, -1, 40, 30},
    {14, -1, 60, 40}, {15, -1, 60, 40},
    {16, -1, 80, 50}, {17, -1, 80, 50},
    {18, -1, 110, 110},
    {36, -1, 10, 20}, {37, -1, 10, 20},
    {38, -1, 40, 30}, {39, -1, 40, 30},
    {40, -1, 60, 40}, {41, -1, 60, 40},
    {42, -1, 80, 50}, {43, -1, 80, 50},
    {44, -1, 110, 110}, {45, -1, 110, 110},
    {46, -1, 110, 20}, {47, -1, 110, 20}, {48, -1, 110, 20},
    {49, -1, 110, 30},
    {50, -1, 110, 40},
    {51, -1, 110, 50},
    {52, -1, 110, 110},
};
// clang-format on
static_assert(sizeof(kWordLevelRows) / sizeof(kWordLevelRows[0]) == 36);

// By difficulty setting 0 to 4.
constexpr std::int32_t kDifficultyLevelOffset[] = {0, 10, 20, 20, 20};

// By the dynamic value's hundreds, 0 to 16.
constexpr std::int32_t kDynamicLevelOffset[] = {0,  10, 10, 10, 20, 20, 20, 30, 30,
                                                30, 40, 40, 50, 50, 60, 70, 110};

// Serves both tables, since their row types share the stage and sub_stage fields. The first match
// wins, so a row for any sub-stage would hide later rows of the same stage. Stage 1 with sub-stage
// 2 matches no row, and the caller falls back to its default.
template <typename Row, std::size_t N>
const Row* FindStageRow(const Row (&rows)[N]) {
  const std::int16_t stage = GetStageNumber();
  const std::uint16_t sub_stage = GetSubStageNumber();
  for (const Row& row : rows) {
    // The wildcard needs its own test, because an unsigned sub-stage number does not compare equal
    // to -1.
    if (row.stage == stage && (row.sub_stage == kAnySubStage || row.sub_stage == sub_stage)) return &row;
  }
  return nullptr;
}

}  // namespace

std::int32_t GetDynamicDifficulty() { return g_dynamic_difficulty; }
// The value is stored without clamping; AddDifficultyPoints brings it into range later, and
// ComputeStageWordLevel clamps only its own copy.
void SetDynamicDifficulty(std::int32_t value) { g_dynamic_difficulty = value; }
void ResetDynamicDifficulty() { g_dynamic_difficulty = 0; }
void ClearDynamicDifficulty() { ResetDynamicDifficulty(); }

float GetDifficultyFactor() { return GetUserData().difficulty <= 4 ? 0.8f : 1.0f; }

std::int32_t GetStageDifficultyMax() {
  const DifficultyMaxRow* row = FindStageRow(kDifficultyMaxRows);
  return row != nullptr ? row->maximum : kDefaultDifficultyMax;
}

std::int32_t ClampDynamicDifficulty(std::int32_t value) {
  return std::clamp(value, 0, GetStageDifficultyMax());
}

void AddDifficultyPoints(std::int32_t points) {
  // The cast cuts toward zero: with a factor of 0.8, 12 points become 9, -12 become -9, and a
  // single point has no effect.
  const auto scaled = static_cast<std::int32_t>(GetDifficultyFactor() * static_cast<float>(points));
  // The current stage's top applies to the whole sum, so a value carried over from a harder stage
  // drops at once: 1500 - 80 on stage 1, sub-stage 0, becomes 600.
  g_dynamic_difficulty = ClampDynamicDifficulty(g_dynamic_difficulty + scaled);
}

int ComputeStageWordLevel() {
  const PlayStateView play = GetRecordServicesHost().PlayState();
  const WordLevelRow* row = FindStageRow(kWordLevelRows);
  std::int32_t base = 0;
  // A stage without a row keeps a base of 0, and only the offsets below can raise its level.
  if (row != nullptr) base = play.alternative_word_level ? row->alternative_base : row->normal_base;

  const std::uint8_t difficulty = GetUserData().difficulty;
  // A setting past the end of the table adds nothing.
  if (difficulty < std::size(kDifficultyLevelOffset)) base += kDifficultyLevelOffset[difficulty];

  if (!play.alternative_word_level) {
    // The item shifts act on a copy and leave the stored value alone; with both items they cancel
    // out. Clamping after the shifts keeps the table index from going negative and limits the
    // gain: 350 + 300 on stage 0 becomes 400.
    std::int32_t dynamic = g_dynamic_difficulty;
    if (play.strong_enemy_item) dynamic += kEnemyItemShift;
    if (play.weak_enemy_item) dynamic -= kEnemyItemShift;
    dynamic = ClampDynamicDifficulty(dynamic);
    // Every stage's range ends at 1600 or below, the table's last row.
    base += kDynamicLevelOffset[std::min<std::size_t>(dynamic / 100, std::size(kDynamicLevelOffset) - 1)];
  }
  // Stage 2, sub-stage 0, setting 1 and a dynamic value of 450 give 40 + 10 + 20 = 70, so level 7.
  // The highest sum, 110 + 20 + 110 = 240, would be level 24 and is held at 21.
  return std::clamp(base / 10, 0, kMaxWordLevel);
}

}  // namespace kwal
