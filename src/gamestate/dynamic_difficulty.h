#pragma once
// The dynamic difficulty of a stage: a value that word grades, rescues and
// failures move within the stage's range, and the word level (0 to 21) that
// the stage's base level, the difficulty setting and that value give.

#include <cstdint>

namespace kwal {

inline constexpr int kMaxWordLevel = 21;

std::int32_t GetDynamicDifficulty();
void SetDynamicDifficulty(std::int32_t value);
// Value := 0.
void ResetDynamicDifficulty();
void ClearDynamicDifficulty();

// Value += truncate(factor x points), kept within [0, GetStageDifficultyMax()].
void AddDifficultyPoints(std::int32_t points);
// 0.8 for the difficulty settings 0 to 4, 1.0 otherwise.
float GetDifficultyFactor();
// `value` kept within [0, GetStageDifficultyMax()].
std::int32_t ClampDynamicDifficulty(std::int32_t value);
// The range's top for the current stage and sub-stage; 1600 by default.
std::int32_t GetStageDifficultyMax();

// The word level of the current stage, 0 to 21.
int ComputeStageWordLevel();

}  // namespace kwal
