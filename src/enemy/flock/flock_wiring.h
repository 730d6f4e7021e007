#pragma once
// The flocks' and swarms' spawners, installed in the spawn table: the bat
// swarm (kind 5), the aphid nest (8), the boids flock (9) and the condor
// group (10).

namespace kwal {

void InstallFlockSpawners();

}  // namespace kwal
