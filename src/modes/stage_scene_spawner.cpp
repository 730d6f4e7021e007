/*
 * Routes a stage-scene spawn record to the task its sub-code names, and registers the game modes'
 * spawners. Installing first saves the spawner that already holds the stage-scene kind and then
 * takes its place; sub-codes not served here are forwarded to the saved one. Installation
 * therefore has to come after that spawner's own registration, or there is nothing to forward to
 * and such records end in a warning.
 */
#include "modes/stage_scene_spawner.h"

#include <cstring>

#include "modes/boss_mode/boss_mode_task.h"
#include "modes/boss_mode/boss_result_task.h"
#include "modes/brain_shock/brain_shock_mode_task.h"
#include "modes/brain_shock/brain_shock_result_task.h"
#include "modes/drill/drill_mode_task.h"
#include "modes/drill/drill_result_task.h"
#include "modes/mission/mi_mode_task.h"
#include "modes/mission/mi_result_task.h"
#include "modes/mission/mission_sheet_host.h"
#include "modes/results/prank_disp_task.h"
#include "modes/staff_roll/staff_roll_ctrl_task.h"
#include "modes/stage_select/select_task.h"
#include "modes/story/story_ctrl_task.h"
#include "modes/story/story_result_task.h"
#include "modes/time_attack/time_attack_ctrl_task.h"
#include "modes/tutorial/tutorial_globals.h"
#include "modes/tutorial/tutorial_mode.h"
#include "platform/log.h"
#include "stage/event/spawn_table.h"
#include "typing/typing_test_settings.h"

namespace kwal {
namespace {

constexpr std::size_t kSubCodeOffset = 20;
constexpr int kSpawnKindStageSelect = 17;
constexpr int kSpawnKindBossMode = 18;
constexpr int kSpawnKindDrill = 19;
constexpr int kSpawnKindMission = 20;
constexpr int kSpawnKindBrainShock = 21;
constexpr int kSpawnKindTutorialMode = 23;
constexpr int kSpawnKindStaffRoll = 26;
constexpr int kSpawnKindTimeAttack = 28;
constexpr int kSpawnKindStoryCtrl = 29;

// The kind's spawner before the game modes took it (the stage's route and
// floor selections): it gets every sub-code the modes do not serve.
Spawner g_other_stage_scenes = nullptr;

}  // namespace

void CreateStageSceneTask(std::span<const std::uint8_t> record) {
  // The sub-code fills bytes 20 to 23, so 24 bytes is the shortest record that can be read; with
  // 23 the copy below would run past the end.
  if (record.size() < kSubCodeOffset + 4) {
    platform::LogError("KZ_ERROR: stage-scene spawn record of %zu bytes has no sub-code; nothing spawned",
                       record.size());
    return;
  }
  std::int32_t sub_code = 0;
  // Copied rather than read through a cast pointer, because a byte span promises no alignment for
  // a 32-bit value.
  std::memcpy(&sub_code, record.data() + kSubCodeOffset, sizeof sub_code);
  // These tasks are created from the sub-code alone and get nothing else from the record. Each
  // match returns at once, so the forwarding at the end sees only sub-codes that none of the tests
  // took.
  if (sub_code == kStageSceneStoryResult) {
    CreateStoryResultTask();
    return;
  }
  if (sub_code == kStageScenePlayerRank) {
    CreatePrankDispTask();
    return;
  }
  if (sub_code == kStageSceneDrillResult) {
    CreateDrillResultTask();
    return;
  }
  if (sub_code == kStageSceneMissionResult) {
    CreateMiResultTask();
    return;
  }
  if (sub_code == kStageSceneBossResult) {
    CreateBossResult();
    return;
  }
  if (sub_code == kStageSceneBrainResult) {
    CreateBrainShockResultTask();
    return;
  }
  if (g_other_stage_scenes != nullptr) {
    // The whole record is passed on, as the saved spawner has to find the sub-code in it by
    // itself.
    g_other_stage_scenes(record);
  } else {
    platform::LogWarning("stage-scene sub-code %d has no task; nothing spawned", sub_code);
  }
}

void InstallModes() {
  // Read before the registration below overwrites it.
  const Spawner current = GetSpawner(kSpawnKindStageScene);
  // On a second call the table already holds this file's own function. Saving that would make an
  // unserved sub-code call itself without end, so the spawner saved first is kept.
  if (current != &CreateStageSceneTask) g_other_stage_scenes = current;
  SetSpawner(kSpawnKindStageScene, &CreateStageSceneTask);
  SetSpawner(kSpawnKindStageSelect, &CreateSelectTask);
  SetSpawner(kSpawnKindStoryCtrl, &CreateStoryCtrlTask);
  SetSpawner(kSpawnKindBossMode, &CreateBossModeTask);
  SetSpawner(kSpawnKindDrill, &CreateDrillModeTask);
  SetSpawner(kSpawnKindMission, &CreateMiModeTask);
  SetSpawner(kSpawnKindBrainShock, &CreateBrainShockModeTask);
  SetSpawner(kSpawnKindTimeAttack, &CreateTimeAttackCtrlTask);
  SetSpawner(kSpawnKindTutorialMode, &CreateTutorialModeTask);
  SetSpawner(kSpawnKindStaffRoll, &CreateStaffRollCtrlTask);
  InstallMissionSheetHost();
  // The practice stage's words follow the free practice's choices.
  SetTypingTestSettingsSource(&PracticeWordChoices);
}

}  // namespace kwal
