#include "game/wiring/world_wiring.h"

#include "stage/play/stage_build.h"
#include "world/components/component_tree.h"

namespace kwal {
namespace {

void CreateComponentRootIn(SYSTEM_TASK* list) { CreateComponentRoot(list); }

}  // namespace

void InstallWorldServices() {
  SetComponentRootKill(&KillComponentRoot);
  SetStageTaskCreator(StageBuildStep::kComponentTree, &CreateComponentRootIn);
}

}  // namespace kwal
