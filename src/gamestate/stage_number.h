#pragma once
// The current stage and sub-stage numbers, set by the mode selection and the
// mode code and read by the whole game, with the tests of which mode a stage
// number belongs to: story 0-5, 7 and 19; versus boss 10-18; drill 20-35;
// mission 36-52; word quiz 53-62; lessons 63-72; the lesson courses 73-77.

#include <cstdint>

namespace kwal {

std::int16_t GetStageNumber();
void SetStageNumber(std::int16_t stage);
std::uint16_t GetSubStageNumber();
void SetSubStageNumber(std::uint16_t sub_stage);

bool IsStoryStage();
bool IsDrillStage();
bool IsMissionStage();
bool IsBrainStage();  // word quiz
// Also true anywhere in the lesson-play scene.
bool IsLessonStage();
bool IsStage73To77();

inline constexpr int kLessonPlayScene = 30;

// The index of the current stage's records (its top-10 table and history
// within its mode's group): (0 << 16) | index from a row that takes any
// sub-stage, (0xFFFF << 16) | index from a row keyed by `key`; -1 when no row
// fits.
std::int32_t GetStageRecordIndex(std::int32_t key);

}  // namespace kwal
