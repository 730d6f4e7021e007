#pragma once
// `CreateStageSceneTask` (spawn kind 14): the tasks of a stage's end and
// its presentations, chosen by the sub-code at byte 20 of the spawn record.
// Sub-code 30 is the story's chapter result, 31 the player rank display, 35
// the drill result, 36 the mission result, 37 the boss battle's result;
// every other sub-code goes to the kind's spawner the game modes found
// installed (the stage's own selections, then a log line for a sub-code
// with no task).

#include <cstdint>
#include <span>

namespace kwal {

inline constexpr std::int32_t kStageSceneStoryResult = 30;
inline constexpr std::int32_t kStageScenePlayerRank = 31;
inline constexpr std::int32_t kStageSceneDrillResult = 35;
inline constexpr std::int32_t kStageSceneMissionResult = 36;
inline constexpr std::int32_t kStageSceneBossResult = 37;
inline constexpr std::int32_t kStageSceneBrainResult = 38;

void CreateStageSceneTask(std::span<const std::uint8_t> record);

// Installs the game modes' spawners in the spawn table, the mission
// queries the game sheet asks, and the free practice's choices that the
// practice stage's word selection reads.
void InstallModes();

}  // namespace kwal
