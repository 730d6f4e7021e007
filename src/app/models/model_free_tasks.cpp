/*
 * Puts off freeing a model or node tree by giving it to a task whose destructor releases it. The
 * Spawn functions pass ownership to that task, or free the object themselves when none could be
 * made.
 */
#include "app/models/model_free_tasks.h"

#include "engine/task_state.h"
#include "render3d/model_lifetime.h"
#include "render3d/node_draw.h"

namespace kwal {

delayKz3DModelFreeTask::delayKz3DModelFreeTask(Kz3DModel* model) : model_(model) {
  AddState(this, &delayKz3DModelFreeTask::DoJob, 0, "&delayKz3DModelFreeTask::DoJob", this);
}

delayKz3DModelFreeTask::~delayKz3DModelFreeTask() { Kz3DModelRelease(model_); }

void delayKz3DModelFreeTask::DoJob() {
  // With turns_ at 1, the first visit returns and leaves 0; the second falls through to KillSelf.
  if (turns_-- > 0) return;
  KillSelf();
}

delayKz3DObjectFreeTask::delayKz3DObjectFreeTask(Kz3DNode* tree) : tree_(tree) {
  AddState(this, &delayKz3DObjectFreeTask::DoJob, 0, "&delayKz3DObjectFreeTask::DoJob", this);
}

delayKz3DObjectFreeTask::~delayKz3DObjectFreeTask() {
  if (tree_ == nullptr) return;
  // The texture release needs the tree, so it comes before the tree itself goes.
  Kz3DNodeReleaseTextures(tree_);
  Kz3DNodeRelease(tree_);
}

void delayKz3DObjectFreeTask::DoJob() {
  if (turns_-- > 0) return;
  KillSelf();
}

void SpawnModelFreeTask(Kz3DModel* model) {
  if (model == nullptr) return;
  if (SpawnTask<delayKz3DModelFreeTask>(model) == nullptr) Kz3DModelRelease(model);
}

void SpawnObjectFreeTask(Kz3DNode* tree) {
  if (tree == nullptr) return;
  if (SpawnTask<delayKz3DObjectFreeTask>(tree) == nullptr) {
    Kz3DNodeReleaseTextures(tree);
    Kz3DNodeRelease(tree);
  }
}

}  // namespace kwal
