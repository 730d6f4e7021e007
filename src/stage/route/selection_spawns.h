#pragma once
// Spawn kind 14 with sub-code 40 starts the route selection and with
// sub-code 50 the floor selection; every other sub-code goes to the kind's
// spawner as it was before these were installed.

#include <cstdint>
#include <span>

namespace kwal {

inline constexpr std::int32_t kStageSceneRouteSelection = 40;
inline constexpr std::int32_t kStageSceneFloorSelection = 50;

// Starts the selection of the sub-code; false for any other sub-code.
bool StartStageSceneSelection(std::int32_t sub_code);

void SpawnStageSceneSelection(std::span<const std::uint8_t> record);
void InstallSelectionSpawns();

}  // namespace kwal
