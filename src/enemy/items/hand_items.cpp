/*
 * Keeps a model at an enemy's bone by reading the bone's matrix anew each time, so the item stores
 * no position of its own. Ctrl watches for the owner's death or the loss of the part and then
 * turns the item into a falling piece, while Disp draws it as long as it is held. Both start from
 * LoadHandMatrix, which overwrites the current matrix.
 */
#include "enemy/items/hand_items.h"

#include "app/models/model_banks.h"
#include "enemy/enemy_entries.h"
#include "enemy/enemy_parts.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "stage/effects/effect_hooks.h"

namespace kwal {
namespace {

// clang-format off
constexpr HandItemRow kHandItemRows[kHandItemRowCount] = {
    {3535, 16, {2.326f, -6.503f, 0.358f}, {0, 0, 0},                1},
    {3600, 10, {1.042f, 0.123f, -0.185f}, {0xFB15, 0x05B1, 0xC711}, 7},
    {3600, 16, {1.042f, 0.123f, 0.185f},  {0x04DF, 0xFA38, 0xC714}, 7},
    {3601, 10, {1.105f, -0.221f, -0.116f}, {0x5D9D, 0xC58B, 0x2C45}, 18},
    {3601, 16, {1.105f, -0.221f, -0.116f}, {0xDD9E, 0xC58B, 0xAC46}, 18},
    {3700, 9,  {1.45f, -0.61f, 0},        {0x438E, 0, 0x0555},      4},
    {3700, 15, {1.45f, -0.61f, 0},        {0xC38F, 0, 0x8556},      4},
    {3710, 9,  {1.45f, -0.61f, 0},        {0x438E, 0, 0x0555},      12},
    {3711, 9,  {1.45f, -0.61f, 0},        {0x438E, 0, 0x0555},      14},
    {3709, 9,  {1.45f, -0.61f, 0},        {0x438E, 0, 0x0555},      16},
    {3713, 9,  {1.45f, -0.61f, 0},        {0x438E, 0, 0x0555},      13},
    {3714, 9,  {1.45f, -0.61f, 0},        {0x438E, 0, 0x0555},      15},
    {3712, 9,  {1.45f, -0.61f, 0},        {0x438E, 0, 0x0555},      17},
    {3799, 16, {1.592f, -0.361f, 0.035f}, {0, 0, 0},                10},
};
// clang-format on

constexpr std::uint32_t kOwnerDrawsModel = 0x100000;

}  // namespace

const HandItemRow& GetHandItemRow(int row) {
  return kHandItemRows[row >= 0 && row < kHandItemRowCount ? row : 0];
}

eneHandItemTask::eneHandItemTask(EnemyTask& owner, int row_index)
    : eneItemBaseTask(owner), row(&GetHandItemRow(row_index)) {
  // The registered states only forward to the virtual Ctrl and Disp, so an override in a derived
  // class is what runs.
  AddState(this, &eneHandItemTask::CtrlState, 0x10001, "&eneHandItemTask::Ctrl", this);
  AddState(this, &eneHandItemTask::DispState, 0x30004, "&eneHandItemTask::Disp", this);
}

// The row's angles are left out here. Disp adds them for the held model, while the falling piece
// starts with the bone's own orientation.
void eneHandItemTask::LoadHandMatrix(const EnemyTask& owner) const {
  KzLoadMatrixFrom(EnemyBoneMatrix(owner, row->bone));
  KzTranslate(row->offset.x, row->offset.y, row->offset.z);
}

void eneHandItemTask::Ctrl() {
  const EnemyTask* owner = Owner();
  if (owner == nullptr) {
    KillSelf();
    return;
  }
  if (!owner->IsDead() && !IsPartLost(*owner, row->bone)) return;
  if (row->drop_model != 0) {
    LoadHandMatrix(*owner);
    // The ground height is looked up under the hand, not under the owner's feet.
    Vec3 hand;
    KzGetTranslation(&hand);
    Effects().CreateObjFallRot(row->drop_model, *KzGetCurrentMatrix(), GroundHeightAt(hand));
  }
  KillSelf();
}

void eneHandItemTask::Disp() {
  const EnemyTask* owner = Owner();
  // The item shows only while the owner has this flag set; Ctrl does not look at it, so a hidden
  // item can still drop.
  if (owner == nullptr || (owner->enemy_flags & kOwnerDrawsModel) == 0) return;
  LoadHandMatrix(*owner);
  // Turned after the offset, so the angles turn the model about the hand point and do not move
  // that point.
  RotateZYX(static_cast<Angle16>(row->angles[0]), static_cast<Angle16>(row->angles[1]),
            static_cast<Angle16>(row->angles[2]));
  DrawModel(row->model);
}

}  // namespace kwal
