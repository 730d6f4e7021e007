#include "game/wiring/boss_wiring.h"

#include "boss/boss1/boss1_task.h"
#include "stage/event/spawn_table.h"

namespace kwal {

void InstallBossServices() { SetSpawner(kSpawnKindBoss1, &CreateBoss1Task); }

}  // namespace kwal
