/*
 * Registers the enemy creators with the stage play: some under spawn kinds, one as a step of the
 * stage build, and others through the install functions called last.
 */
#include "game/wiring/enemy_wiring.h"

#include "enemy/enemy_ctrl_master.h"
#include "enemy/enemy_entries.h"
#include "enemy/feeler/en_feeler_task.h"
#include "enemy/flock/flock_wiring.h"
#include "enemy/kinds/enemy_factory.h"
#include "enemy/rescue/rescue_task.h"
#include "enemy/word_box_enemy.h"
#include "stage/event/spawn_table.h"
#include "stage/play/stage_build.h"
#include "typing/staff_roll_word_box.h"

namespace kwal {

void InstallEnemyServices() {
  SetSpawner(kSpawnKindWordBoxEnemy, &CreateWordBoxEnemy);
  // The staff roll's word box gets its owner through this query.
  SetStaffRollOwnerQuery(&ReadStaffRollOwner);
  SetSpawner(kSpawnKindEnemy, &createEnemyByKind);
  SetSpawner(kSpawnKindRescue, &SpawnRescueTask);
  SetSpawner(kSpawnKindFeeler, &SpawnEnFeeler);
  // The controller is made by a stage build step, not by a spawn kind.
  SetStageTaskCreator(StageBuildStep::kEnemyControl, &CreateEnemyCtrlMaster);
  InstallEnemyEntryOpcodes();
  InstallEnemyTextureSetOpcode();
  InstallFlockSpawners();
}

}  // namespace kwal
