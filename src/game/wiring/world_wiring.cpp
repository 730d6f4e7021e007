/*
 * Registers the component-root, enemy-chain and cloth functions as callbacks, so that the stage
 * code can reach them through hooks; CreateComponentRootIn wraps the root's creator in the form
 * that is registered for the component-tree build step.
 */
#include "game/wiring/world_wiring.h"

#include "app/objects/cloth.h"
#include "stage/npc/npc_attachments.h"
#include "stage/play/stage_build.h"
#include "world/cloth/create_cloth.h"
#include "world/components/component_tree.h"
#include "world/rope/enemy_chain_task.h"

namespace kwal {
namespace {

void CreateComponentRootIn(SYSTEM_TASK* list) { CreateComponentRoot(list); }

}  // namespace

void InstallWorldServices() {
  SetComponentRootKill(&KillComponentRoot);
  SetStageTaskCreator(StageBuildStep::kComponentTree, &CreateComponentRootIn);
  NpcAttachmentHooks npc;
  npc.create_chains = &CreateEnemyChains;
  InstallNpcAttachmentHooks(npc);
  InstallClothMaker(&CreateCloth);
}

}  // namespace kwal
