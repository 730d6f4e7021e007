/*
 * Sorts stage-scene spawn records by the sub-code inside them: a selection starts its task, and
 * other records go on to a saved spawner. InstallSelectionSpawns saves whichever spawner is
 * registered when it runs, so that one has to be set first.
 */
#include "stage/route/selection_spawns.h"

#include <cstring>

#include "platform/log.h"
#include "stage/event/spawn_table.h"
#include "stage/route/floor_select_task.h"
#include "stage/route/root_select_task.h"

namespace kwal {
namespace {

constexpr std::size_t kSubCodeOffset = 20;

Spawner g_other_stage_scenes = nullptr;

}  // namespace

bool StartStageSceneSelection(std::int32_t sub_code) {
  switch (sub_code) {
    case kStageSceneRouteSelection:
      CreateRootSelectTask();
      return true;
    case kStageSceneFloorSelection:
      StartFloorSelection();
      return true;
    default:
      return false;
  }
}

void SpawnStageSceneSelection(std::span<const std::uint8_t> record) {
  if (record.size() < kSubCodeOffset + sizeof(std::int32_t)) {
    platform::LogError("KZ_ERROR: a stage-scene spawn record of %zu bytes has no sub-code; nothing spawned",
                       record.size());
    return;
  }
  std::int32_t sub_code = 0;
  // Copied rather than cast, as the record's bytes need not be aligned for a 32-bit read.
  std::memcpy(&sub_code, record.data() + kSubCodeOffset, sizeof sub_code);
  if (StartStageSceneSelection(sub_code)) return;
  if (g_other_stage_scenes != nullptr) {
    g_other_stage_scenes(record);
  } else {
    platform::LogWarning("stage-scene sub-code %d has no task; nothing spawned", sub_code);
  }
}

void InstallSelectionSpawns() {
  const Spawner current = GetSpawner(kSpawnKindStageScene);
  // On a repeated install the current spawner is this one; saving it would make an unknown
  // sub-code call itself endlessly.
  if (current != &SpawnStageSceneSelection) g_other_stage_scenes = current;
  SetSpawner(kSpawnKindStageScene, &SpawnStageSceneSelection);
}

}  // namespace kwal
