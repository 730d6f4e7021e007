#pragma once
// What the NPCs hang on themselves from the stage world, which lives above
// stage play and installs these hooks at start-up: the two chains of model
// set 33. Until then nothing is hung (a test that needs none runs without).

#include "app/objects/mot_obj_task.h"
#include "engine/live_handle.h"
#include "engine/task_system.h"

namespace kwal {

struct NpcAttachmentHooks {
  // `CreateEnemyChains`: the chains follow `model` while `owner` resolves.
  void (*create_chains)(LiveHandle<SystemTask2> owner, MotObjTask& model) = nullptr;
};

void InstallNpcAttachmentHooks(const NpcAttachmentHooks& hooks);
const NpcAttachmentHooks& GetNpcAttachmentHooks();

}  // namespace kwal
