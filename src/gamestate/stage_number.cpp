/*
 * Keeps the current stage and sub-stage numbers as two process-wide values and answers questions
 * about the stage. The mode tests compare the stored stage with fixed ranges, so their answers
 * change as soon as SetStageNumber runs. The record lookup scans a constant table for the stored
 * stage and, where a row asks for it, compares a key passed in by the caller; it does not read the
 * stored sub-stage number.
 */
#include "gamestate/stage_number.h"

#include "gamestate/record_services_host.h"

namespace kwal {
namespace {

std::int16_t g_stage_number = 0;
std::uint16_t g_sub_stage_number = 0;

struct StageRecordRow {
  std::int16_t stage;
  std::int16_t key;  // sub-stage key; -1 = any
  // Repeats across modes: stages 0, 11, 20, 36 and 53 all have index 0, so the index means
  // something only together with the mode.
  std::int16_t index;
};

// clang-format off
constexpr StageRecordRow kStageRecordRows[] = {
    // Story.
    {0, -1, 0},
    {1, 0, 1}, {1, 1, 1}, {2, 0, 2}, {2, 1, 2}, {3, 0, 3}, {3, 1, 3}, {4, 0, 4}, {4, 1, 4},
    {5, -1, 5},
    {7, -1, 7},
    // Versus boss.
    {10, -1, 1},
    {11, -1, 0},
    {12, -1, 2}, {13, -1, 3}, {14, -1, 4}, {15, -1, 5}, {16, -1, 6}, {17, -1, 7}, {18, -1, 8},
    // Mission.
    {36, -1, 0}, {37, -1, 1}, {38, -1, 2}, {39, -1, 3}, {40, -1, 4}, {41, -1, 5},
    {42, -1, 6}, {43, -1, 7}, {44, -1, 8}, {45, -1, 9}, {46, -1, 10},
    {47, -1, 10},
    {48, -1, 11}, {49, -1, 11}, {50, -1, 11}, {51, -1, 11},
    {52, -1, 12},
    // Drill.
    {20, -1, 0}, {21, -1, 1}, {22, -1, 2}, {23, -1, 3}, {24, -1, 4}, {25, -1, 5},
    {26, -1, 6}, {27, -1, 7}, {28, -1, 8}, {29, -1, 9}, {30, -1, 10}, {31, -1, 11},
    {32, -1, 12}, {33, -1, 13}, {34, -1, 14}, {35, -1, 15},
    // Word quiz.
    {53, -1, 0}, {54, -1, 1}, {55, -1, 2}, {56, -1, 3}, {57, -1, 4},
    {58, -1, 5}, {59, -1, 6}, {60, -1, 7}, {61, -1, 8}, {62, -1, 9},
};
// clang-format on
static_assert(sizeof(kStageRecordRows) / sizeof(kStageRecordRows[0]) == 63);

// Both bounds are included.
bool InRange(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

std::int16_t GetStageNumber() { return g_stage_number; }
void SetStageNumber(std::int16_t stage) { g_stage_number = stage; }
std::uint16_t GetSubStageNumber() { return g_sub_stage_number; }
void SetSubStageNumber(std::uint16_t sub_stage) { g_sub_stage_number = sub_stage; }

bool IsStoryStage() { return InRange(g_stage_number, 0, 5) || g_stage_number == 7 || g_stage_number == 19; }
bool IsDrillStage() { return InRange(g_stage_number, 20, 35); }
bool IsMissionStage() { return InRange(g_stage_number, 36, 52); }
bool IsBrainStage() { return InRange(g_stage_number, 53, 62); }

// The scene test ignores the stage number, so during lesson play this can be true together with
// another mode's test.
bool IsLessonStage() {
  return GetRecordServicesHost().CurrentScene() == kLessonPlayScene || InRange(g_stage_number, 63, 72);
}

bool IsStage73To77() { return InRange(g_stage_number, 73, 77); }

std::int32_t GetStageRecordIndex(std::int32_t key) {
  for (const StageRecordRow& row : kStageRecordRows) {
    if (row.stage != g_stage_number) continue;
    if (row.key == -1) return row.index;
    // Stage 1 with key 1 gives 0xFFFF0001, which is negative as a signed value. Callers must
    // compare with -1 itself, not test the sign, and take the index from the low 16 bits.
    if (row.key == key) return static_cast<std::int32_t>(0xFFFF0000u | static_cast<std::uint16_t>(row.index));
  }
  // Reached by stage 1 with key 2, for example, or by stage 19, which has no row.
  return -1;
}

}  // namespace kwal
