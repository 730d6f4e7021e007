#include "game/wiring/boss_wiring.h"

#include "boss/boss1/boss1_task.h"
#include "boss/boss3/boss3_task.h"
#include "boss/boss3/single_tentacle_task.h"
#include "boss/boss5/boss5_komono.h"
#include "boss/boss5/boss5_task.h"
#include "stage/event/spawn_table.h"

namespace kwal {

void InstallBossServices() {
  SetSpawner(kSpawnKindBoss1, &CreateBoss1Task);
  SetSpawner(kSpawnKindBoss3, &CreateBoss3Task);
  SetSpawner(kSpawnKindSingleTentacle, &CreateSingleTentacleTask);
  SetSpawner(kSpawnKindBoss5, &CreateBoss5Task);
  SetSpawner(kSpawnKindBoss5Minion, &Boss5KomonoCreate);
  SetSpawner(kSpawnKindBoss5Effect, &CreateBoss5KomonoTask2);
}

}  // namespace kwal
