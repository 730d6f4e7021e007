/*
 * Enters one creation function per creature kind in the spawn table, which is how spawn events for
 * these four kinds come to reach them.
 */
#include "enemy/flock/flock_wiring.h"

#include "enemy/flock/animal_flock.h"
#include "enemy/flock/aphid_swarm.h"
#include "enemy/flock/bat_swarm.h"
#include "enemy/flock/condor.h"
#include "stage/event/spawn_table.h"

namespace kwal {

void InstallFlockSpawners() {
  SetSpawner(kSpawnKindBatSwarm, &CreateEnTmpBatTask);
  SetSpawner(kSpawnKindAphids, &CreateAphidMasterTask);
  SetSpawner(kSpawnKindFlock, &CreateAnimalFlock);
  SetSpawner(kSpawnKindCondors, &CreateCondorParent1);
}

}  // namespace kwal
