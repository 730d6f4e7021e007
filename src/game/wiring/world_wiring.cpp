#include "game/wiring/world_wiring.h"

#include "stage/play/stage_build.h"
#include "world/world_standins.h"

namespace kwal {

void InstallWorldServices() { SetComponentRootKill(&KillComponentRoot); }

}  // namespace kwal
