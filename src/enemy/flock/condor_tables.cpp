/*
 * Looks up condor hit points, dive speed factors and cry ids in constant tables. Row picks one of
 * four rows from the stage and play mode, and Step holds the difficulty within the columns, so an
 * out-of-range difficulty still reads a valid cell.
 */
#include "enemy/flock/condor_tables.h"

#include <algorithm>

namespace kwal {
namespace {

// One column per difficulty step, 0 to 16; both difficulty tables and the clamp in Step depend on
// it.
constexpr int kSteps = 17;

// Rows: one side on stage 0, one side elsewhere, both sides on stage 0,
// both sides elsewhere.
// clang-format off
constexpr std::int8_t kHitPoints[4][kSteps] = {
    {2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7},
    {2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6},
    {3, 4, 4, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 10},
    {3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 9},
};

constexpr float kDiveFactors[4][kSteps] = {
    {1.2f, 1.3f, 1.4f, 1.4f, 1.5f, 1.6f, 1.5f, 1.6f, 1.7f, 1.6f, 1.7f, 1.8f, 1.7f, 1.8f, 1.9f, 1.9f, 2.0f},
    {1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.5f, 1.6f, 1.7f, 1.8f, 1.7f, 1.8f, 1.9f, 1.8f, 1.9f, 2.0f, 1.9f, 2.0f},
    {1.3f, 1.3f, 1.4f, 1.4f, 1.5f, 1.5f, 1.6f, 1.7f, 1.6f, 1.7f, 1.8f, 1.7f, 1.8f, 1.9f, 1.8f, 1.9f, 2.0f},
    {1.4f, 1.5f, 1.4f, 1.5f, 1.6f, 1.5f, 1.6f, 1.7f, 1.6f, 1.7f, 1.8f, 1.7f, 1.8f, 1.9f, 1.8f, 1.9f, 1.9f},
};

constexpr std::int32_t kCries[2][kCondorCryCount] = {
    {3610793, 3676329, 3741865, 3872937, 3938473, 4004009, 4069545, 4135081, 4200617},
    {8617, 74153, 139689, 270761, 336297, 401833, 467369, 532905, 598441},
};
// clang-format on

int Row(int stage, bool both_sides) { return (both_sides ? 2 : 0) + (stage == 0 ? 0 : 1); }
int Step(int step) { return std::clamp(step, 0, kSteps - 1); }

}  // namespace

// For stage 3, step 20 and both sides, Row gives 3 and Step gives 16, so the result is 9.
int CondorHitPoints(int stage, int difficulty_step, bool both_sides) {
  // Tested before the table, so difficulty and play mode do not alter the drill's hit points.
  if (stage == kCondorDrillStage) return kCondorDrillHitPoints;
  return kHitPoints[Row(stage, both_sides)][Step(difficulty_step)];
}

float CondorDiveFactor(int stage, int difficulty_step, bool both_sides) {
  return kDiveFactors[Row(stage, both_sides)][Step(difficulty_step)];
}

std::int32_t CondorCry(int stage, int k) {
  // Stage 30 with k = 12 takes set 1 and the last entry, 598441.
  const int set = stage == 4 || stage == kCondorDrillStage ? 1 : 0;
  return kCries[set][std::clamp(k, 0, kCondorCryCount - 1)];
}

}  // namespace kwal
