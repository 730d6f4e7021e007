#pragma once
// STAND-IN spawners for the spawn kinds whose subsystems are not built yet:
// each reports its spawner's name and creates nothing. Each subsystem
// installs its own spawner with SetSpawner when it lands; the kinds whose
// subsystem has landed have no stand-in (null) here.

#include <array>

#include "stage/event/spawn_table.h"

namespace kwal {

std::array<Spawner, kSpawnKindCount> MakeStandInSpawners();

}  // namespace kwal
