/*
 * Hangs simulated ropes from the bones of a model and draws their links. The constructor places
 * the root, sets up the rope and registers Ctrl and Disp as two separate states. Ctrl moves the
 * root to the bone and then steps the rope, and Disp only reads the resulting nodes.
 */
#include "world/rope/enemy_chain_task.h"

#include "app/models/model_banks.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "engine/task_system.h"

namespace kwal {
namespace {

constexpr ChainRow kChains[2] = {
    {8, {7.333f, 2.617f, -0.045f}, 7, 0x3000},
    {25, {9.88f, 3.66f, 0.0f}, 3, 0x5000},
};

// The rope's set-up in its own order: spare, speed limit, link spacing,
// damping, spare per link, mass, gravity factor, drag factor.
constexpr float kSetup[8] = {0.0f, 1.5f, 2.0f, 1.0f, 10.0f, 1.0f, 1.0f, 0.5f};

}  // namespace

// A row other than 1 yields row 0, so the table index stays in range.
const ChainRow& GetChainRow(int row) { return kChains[row == 1 ? 1 : 0]; }

enemyChainTask::enemyChainTask(ChainOwner chain_owner, MotObjTask& model, int row)
    : YarnBase(GetChainRow(row).links),
      owner(chain_owner),
      owner_model(&model),
      anchor(GetChainRow(row).anchor),
      bone(GetChainRow(row).bone),
      link_count(GetChainRow(row).links),
      roll(GetChainRow(row).roll) {
  Anchor();
  Setup(kSetup[0], kSetup[1], kSetup[2], kSetup[3], kSetup[4], kSetup[5], kSetup[6], kSetup[7]);
  AddState(this, &enemyChainTask::Ctrl, kChainCtrlPriority, "&enemyChainTask::Ctrl", this);
  AddState(this, &enemyChainTask::Disp, kChainDispPriority, "&enemyChainTask::Disp", this);
}

void enemyChainTask::Anchor() {
  // The push and pop leave the caller's current matrix as it was; AttachRoot has to run between
  // them, while the anchored bone matrix is current.
  KzPushCurrent();
  KzLoadMatrixFrom(owner_model->bone_slots[static_cast<std::size_t>(bone)].world_matrix);
  KzTranslate(anchor.x, anchor.y, anchor.z);
  AttachRoot();
  KzPopMatrix();
}

void enemyChainTask::Ctrl() {
  // `owner_model` is a plain pointer, so the handle must be tested before Anchor reads the bones
  // through it.
  if (owner.Get() == nullptr) {
    KillSelf();
    return;
  }
  Anchor();
  Step();
}

void enemyChainTask::Disp() {
  if (owner.Get() == nullptr || (owner_model->flags & kMotModelBound) == 0) return;
  for (std::int32_t i = 1; i < count(); ++i) {
    const YarnNode& link = nodes[static_cast<std::size_t>(i)];
    KzPushIdentity();
    KzTranslate(link.position.x, link.position.y, link.position.z);
    KzRotateY(static_cast<Angle16>(link.angles[1]));
    KzRotateX(static_cast<Angle16>(link.angles[0]));
    // The cast wraps the sum to one turn. With roll 0x3000, link 1 adds 0x7000 and link 2 adds
    // 0xB000 to its own angle.
    KzRotateZ(static_cast<Angle16>(link.angles[2] + i * 0x4000 + roll));
    DrawModel(link_model);
    KzPopMatrix();
  }
}

void CreateEnemyChains(ChainOwner owner, MotObjTask& model) {
  SystemTask2* task = owner.Get();
  // The bones are required here because the constructor already reads one of them through Anchor.
  if (task == nullptr || !model.bone_slots) return;
  SYSTEM_TASK* node = &task->task_node;
  for (int row = 0; row < 2; ++row)
    CreateTask<enemyChainTask>(node->list, node->list->prev, node, owner, model, row);
}

}  // namespace kwal
