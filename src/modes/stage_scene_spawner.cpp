#include "modes/stage_scene_spawner.h"

#include <cstring>

#include "modes/results/prank_disp_task.h"
#include "modes/stage_scene_standins.h"
#include "modes/story/story_ctrl_task.h"
#include "modes/story/story_result_task.h"
#include "modes/tutorial/tutorial_mode.h"
#include "platform/log.h"
#include "stage/event/spawn_table.h"

namespace kwal {
namespace {

constexpr std::size_t kSubCodeOffset = 20;
constexpr int kSpawnKindStoryCtrl = 29;
constexpr int kSpawnKindTutorialMode = 23;

// The kind's spawner before the game modes took it (the stage's route and
// floor selections): it gets every sub-code the modes do not serve.
Spawner g_other_stage_scenes = nullptr;

}  // namespace

void CreateStageSceneTask(std::span<const std::uint8_t> record) {
  if (record.size() < kSubCodeOffset + 4) {
    platform::LogError("KZ_ERROR: stage-scene spawn record of %zu bytes has no sub-code; nothing spawned",
                       record.size());
    return;
  }
  std::int32_t sub_code = 0;
  std::memcpy(&sub_code, record.data() + kSubCodeOffset, sizeof sub_code);
  if (sub_code == kStageSceneStoryResult) {
    CreateStoryResultTask();
    return;
  }
  if (sub_code == kStageScenePlayerRank) {
    CreatePrankDispTask();
    return;
  }
  if (g_other_stage_scenes != nullptr) {
    g_other_stage_scenes(record);
  } else {
    CreateStageSceneStandIn(sub_code);
  }
}

void InstallModes() {
  const Spawner current = GetSpawner(kSpawnKindStageScene);
  if (current != &CreateStageSceneTask) g_other_stage_scenes = current;
  SetSpawner(kSpawnKindStageScene, &CreateStageSceneTask);
  SetSpawner(kSpawnKindStoryCtrl, &CreateStoryCtrlTask);
  SetSpawner(kSpawnKindTutorialMode, &CreateTutorialModeTask);
}

}  // namespace kwal
