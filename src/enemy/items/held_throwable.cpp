/*
 * Carries a throwable between an enemy's hands as a hit target, with a word box outside the
 * wordless stages. Each frame Ctrl deals with a waiting hit first, then with the owner's death or
 * a lost hand, then with the throw, and each of these can end the item. Only if it survives them
 * is it placed, given its view position and registered for collision. Breaking and throwing both
 * use the matrix stored by the last Place.
 */
#include "enemy/items/held_throwable.h"

#include "app/models/model_banks.h"
#include "app/sound/sound_effects.h"
#include "enemy/enemy_parts.h"
#include "enemy/items/item_services.h"
#include "enemy/items/throw_attack_task.h"
#include "engine/angle_math.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "gamestate/stage_number.h"
#include "stage/collision/colli_ctrl_task.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

constexpr std::int32_t kCtrlPriority = 0x10001;
constexpr std::int32_t kDispPriority = 0x30004;
constexpr std::uint32_t kHitBits = kColliHitBySide0 | kColliHitBySide1 | kColliHitWaits;
constexpr int kLeftHandBone = 10;
constexpr int kRightHandBone = 16;
constexpr int kDrillHolderModelSet = 23;

bool WordlessStage(int stage) { return stage >= 20 && stage <= 35; }

// Overwrites the current matrix to read the angles.
EulerAngles BoneAngles(const Matrix4& bone) {
  KzLoadMatrixFrom(bone);
  return MatrixToAnglesZYX();
}

// From 0x1000 to 0x3000 this gives 0x1000 + 0x2000 / 2 = 0x2000. The sum is not wrapped here;
// Place casts it to Angle16 before turning.
std::int32_t HalfWay(std::int32_t from, std::int32_t to) { return from + AngleDiff(to, from) / 2; }

}  // namespace

throwItemSaveTask::throwItemSaveTask(EnemyTask& owner, int row_index)
    : ColliObjTask(GetHeldThrowableRow(row_index).radius),
      eneItemBaseTask(owner),
      row(&GetHeldThrowableRow(row_index)),
      handle(HeldThrowableHandle::Register(this)) {
  if (!WordlessStage(GetStageNumber())) {
    AttachWordBox(ThrownWordListKind());
    ShowWordBox(word_box_id, true);
    // The box id can still be -1 after the attach, and then there is no box to set flags on.
    if (word_box_id != -1) SetWordBoxFlags(word_box_id, 0x1000);
  }
  AddState(this, &throwItemSaveTask::Ctrl, kCtrlPriority, "&throwItemSaveTask::Ctrl", this);
  AddState(this, &throwItemSaveTask::Disp, kDispPriority, "&throwItemSaveTask::Disp", this);
  // Gives the item a position and matrix at once, before its first Ctrl.
  Place(owner);
}

// Handles the owner still keeps must no longer lead to this object.
throwItemSaveTask::~throwItemSaveTask() { handle.Forget(); }

void throwItemSaveTask::BreakWith(std::int32_t effect) {
  PlayBreakEffect(effect, row->second_effect, saved_matrix, position, angle_y, row->model);
  KillSelf();
}

void throwItemSaveTask::Ctrl() {
  EnemyTask* owner = Owner();
  if (owner == nullptr) {
    KillSelf();
    return;
  }
  if ((flags & kColliHitWaits) != 0) {
    // Copied before the bits are cleared, because CountSideHits still needs to know which side
    // hit.
    const std::uint32_t hit = flags;
    flags &= ~kHitBits;
    // The count starts at 1, so the first hit breaks the throwable unless the count was raised
    // after creation.
    if (--hits_remaining <= 0) {
      PlaySe(static_cast<std::int32_t>(row->break_sound));
      CountSideHits(hit);
      BreakWith(row->typed_effect);
      return;
    }
    PlaySe(kItemHitSound);
    ShowHitSpark(position);
  }
  // Either hand is enough, since the item hangs between both bones.
  if (owner->IsDead() || IsPartLost(*owner, kRightHandBone) || IsPartLost(*owner, kLeftHandBone)) {
    BreakWith(row->drop_effect);
    return;
  }
  // Tests for at or past the throw frame, so a motion step that skips the exact frame still
  // throws.
  if (owner->current_motion == row->throw_motion && owner->motion_frame >= row->throw_frame) {
    // The word's record and the remaining hits pass to the thrown attack; -1 stands for no word.
    const int pick = word_box_id != -1 ? GetWordBoxRecordIndex(word_box_id) : -1;
    CreateThrowAttack(row->throw_kind, saved_matrix, owner->target_side, hits_remaining, pick);
    KillSelf();
    return;
  }
  if (owner->model_set_index == kDrillHolderModelSet && GetStageNumber() != kDrillThrowStage) visible = 1;
  // The order matters: Place sets the position that the view position is worked out from, and both
  // are current when the object is registered.
  Place(*owner);
  UpdateViewPosition(*this);
  registerCollisionObject(this);
}

// Midway between the two hands, turned halfway from the right hand's angles
// to the left's.
void throwItemSaveTask::Place(const EnemyTask& owner) {
  const Matrix4& left = EnemyBoneMatrix(owner, kLeftHandBone);
  const Matrix4& right = EnemyBoneMatrix(owner, kRightHandBone);
  position = {(left.m[3][0] + right.m[3][0]) * 0.5f, (left.m[3][1] + right.m[3][1]) * 0.5f,
              (left.m[3][2] + right.m[3][2]) * 0.5f};
  // Both hands' angles are read before the identity is loaded below, because reading them replaces
  // the current matrix.
  const EulerAngles from = BoneAngles(right);
  const EulerAngles to = BoneAngles(left);
  angle_x = HalfWay(from.x, to.x);
  angle_y = HalfWay(from.y, to.y);
  angle_z = HalfWay(from.z, to.z);
  KzLoadIdentity();
  KzTranslate(position.x, position.y, position.z);
  RotateZYX(static_cast<Angle16>(angle_x), static_cast<Angle16>(angle_y), static_cast<Angle16>(angle_z));
  // The row's own turn comes on top of the hands' turn, and its offset then runs along the turned
  // axes.
  KzRotateY(row->angles[1]);
  KzRotateX(row->angles[0]);
  KzRotateZ(row->angles[2]);
  KzTranslate(row->offset.x, row->offset.y, row->offset.z);
  KzStoreMatrix(&saved_matrix);
}

void throwItemSaveTask::Disp() {
  // Hides the model only: an invisible throwable is still placed and registered as a target.
  if (visible != 0) DrawModelAt(row->model, saved_matrix);
}

throwItemSaveTask* CreateHeldThrowable(EnemyTask& owner, int row) {
  return CreateEnemyItem<throwItemSaveTask>(owner, row);
}

}  // namespace kwal
