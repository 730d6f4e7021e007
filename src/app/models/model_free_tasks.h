#pragma once
// Objects that the frame being drawn may still use are freed late: a small
// task holds the object, returns at its first visit, kills itself at its
// second and frees the object when it is destroyed at its third, after the
// frames that may still draw it.

#include <cstdint>

#include "engine/task_system.h"
#include "render3d/model_records.h"
#include "render3d/node_tree.h"

namespace kwal {

class delayKz3DModelFreeTask : public virtual SystemTask2 {
 public:
  explicit delayKz3DModelFreeTask(Kz3DModel* model);
  ~delayKz3DModelFreeTask() override;
  void DoJob();

 private:
  Kz3DModel* model_;
  int32_t turns_ = 1;
};

class delayKz3DObjectFreeTask : public virtual SystemTask2 {
 public:
  explicit delayKz3DObjectFreeTask(Kz3DNode* tree);
  ~delayKz3DObjectFreeTask() override;
  void DoJob();

 private:
  Kz3DNode* tree_;
  int32_t turns_ = 1;
};

// `SpawnModelFreeTask` and `SpawnObjectFreeTask`: in the current task's tree.
// Without a current task (or task memory) the object is freed at once.
void SpawnModelFreeTask(Kz3DModel* model);
void SpawnObjectFreeTask(Kz3DNode* tree);

}  // namespace kwal
