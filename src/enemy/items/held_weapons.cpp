/*
 * Runs two kinds of held weapon that follow a hand bone and fall when the owner dies or loses that
 * hand. The axe is also a hit target: it places itself, answers a waiting hit with a spark, a
 * count and a sound, and registers for collision again. The scalpels cannot be hit; they feed a
 * blade trail whose alpha rises during slashing motions and sinks after them. Drops and drawing
 * build their matrices on the shared current matrix, starting from the bone.
 */
#include "enemy/items/held_weapons.h"

#include <algorithm>

#include "app/models/model_banks.h"
#include "app/sound/sound_effects.h"
#include "enemy/enemy_entries.h"
#include "enemy/enemy_parts.h"
#include "enemy/items/item_services.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/effects/effect_hooks.h"

namespace kwal {
namespace {

constexpr float kAxeRadius = 1.5f;
constexpr std::int32_t kAxeClank = 0x390EA9;
constexpr std::uint32_t kHitBits = kColliHitBySide0 | kColliHitBySide1 | kColliHitWaits;

constexpr Vec3 kScalpelOffsets[kFingerScalpels] = {
    {2.34f, 0.54f, 0.0f}, {2.39f, 0.18f, -0.07f}, {2.25f, -0.2f, -0.06f}, {1.96f, -0.54f, 0.02f}};
// Indexed by the scalpel row, as is kScalpelTurn.
constexpr int kScalpelBones[2] = {16, 10};
// Row 0 turns (0xC000, 0, 0xC000), row 1 (0x4000, 0, 0x4000).
constexpr std::int32_t kScalpelTurn[2] = {0xC000, 0x4000};
constexpr std::int32_t kScalpelModel = 3592;
constexpr std::int32_t kScalpelPiece = 6;
constexpr int kVolleyMotion = 1234;

// Row 1 lists the offsets in reverse order.
const Vec3& ScalpelOffset(int row, int i) { return kScalpelOffsets[row == 1 ? kFingerScalpels - 1 - i : i]; }

// Also true for a null owner, so callers must test for null again before they read a bone for the
// drop.
bool OwnerLosesHand(const EnemyTask* owner, int bone) {
  return owner == nullptr || owner->IsDead() || IsPartLost(*owner, bone);
}

}  // namespace

jonyAxeTask::jonyAxeTask(EnemyTask& owner, int row_index)
    : ColliObjTask(kAxeRadius), eneItemBaseTask(owner), row(&GetHandItemRow(row_index)) {
  AddState(this, &jonyAxeTask::Ctrl, 0x10001, "&jonyAxeTask::Ctrl", this);
  AddState(this, &jonyAxeTask::Disp, 0x30004, "&jonyAxeTask::Disp", this);
}

void jonyAxeTask::Ctrl() {
  const EnemyTask* owner = Owner();
  if (OwnerLosesHand(owner, row->bone)) {
    if (owner != nullptr && row->drop_model != 0) {
      KzLoadMatrixFrom(EnemyBoneMatrix(*owner, row->bone));
      KzTranslate(row->offset.x, row->offset.y, row->offset.z);
      // The ground is looked up under the position stored in the last held frame, while the piece
      // starts at the bone's present matrix.
      Effects().CreateObjFallRot(row->drop_model, *KzGetCurrentMatrix(), GroundHeightAt(position));
    }
    KillSelf();
    return;
  }
  KzLoadMatrixFrom(EnemyBoneMatrix(*owner, row->bone));
  KzTranslate(row->offset.x, row->offset.y, row->offset.z);
  RotateZYX(static_cast<Angle16>(row->angles[0]), static_cast<Angle16>(row->angles[1]),
            static_cast<Angle16>(row->angles[2]));
  // Stored before the next shift: the model is drawn at the grip, while the hit centre lies 3
  // units further along the axe's own y axis.
  KzStoreMatrix(&saved_matrix);
  KzTranslate(0.0f, 3.0f, 0.0f);
  KzGetTranslation(&position);
  if ((flags & kColliHitWaits) != 0) {
    ShowHitSpark(position);
    CountSideHits(flags);
    // Cleared after the sides are counted; left set, the same hit would spark and count again in
    // the next frame.
    flags &= ~kHitBits;
    PlaySe(kAxeClank);
  }
  UpdateViewPosition(*this);
  registerCollisionObject(this);
}

void jonyAxeTask::Disp() { DrawModelAt(row->model, saved_matrix); }

// Any row but 1 becomes 0, which keeps the index inside the two-entry tables.
zm06MesuTask::zm06MesuTask(EnemyTask& owner, int scalpel_row)
    : eneItemBaseTask(owner), row(scalpel_row == 1 ? 1 : 0) {
  trail.Init(EnemyBoneMatrix(owner, kScalpelBones[row]), 1.0f);
  AddState(this, &zm06MesuTask::Ctrl, 0x10001, "&zm06MesuTask::Ctrl", this);
  AddState(this, &zm06MesuTask::Disp, 0x30004, "&zm06MesuTask::Disp", this);
}

void zm06MesuTask::Ctrl() {
  const EnemyTask* owner = Owner();
  const int bone = kScalpelBones[row];
  const std::int32_t turn = kScalpelTurn[row];
  if (OwnerLosesHand(owner, bone)) {
    if (owner != nullptr) {
      // One floor height, taken at the owner's position, serves all four pieces.
      const float floor = GroundHeightAt(owner->position);
      for (int i = 0; i < kFingerScalpels; ++i) {
        const Vec3& offset = ScalpelOffset(row, i);
        // Loaded anew for each scalpel, since the shift and turn of the one before changed the
        // current matrix.
        KzLoadMatrixFrom(EnemyBoneMatrix(*owner, bone));
        KzTranslate(offset.x, offset.y, offset.z);
        RotateZYX(static_cast<Angle16>(turn), 0, static_cast<Angle16>(turn));
        Effects().CreateObjFallRot(kScalpelPiece, *KzGetCurrentMatrix(), floor);
      }
    }
    KillSelf();
    return;
  }
  const Vec3& first = ScalpelOffset(row, 0);
  KzLoadMatrixFrom(EnemyBoneMatrix(*owner, bone));
  // The trail follows the first scalpel of the row, 1 unit further out along x: 2.34 + 1 = 3.34
  // for row 0, and 1.96 + 1 = 2.96 for row 1, whose order is reversed.
  KzTranslate(first.x + 1.0f, first.y, first.z);
  KzRotateZ(static_cast<Angle16>(turn));
  // Row 0 gives 0xC000 + 0x4000 = 0x10000, a full turn and so no turn at all; row 1 gives 0x8000,
  // half a turn.
  KzRotateX(static_cast<Angle16>(turn + 0x4000));
  KzStoreMatrix(&saved_matrix);
  trail.Update(saved_matrix);
  const int motion = owner->current_motion;
  const bool slashing =
      owner->action == 3 || motion == 355 || motion == 356 || motion == 464 || motion == 465;
  if (slashing) {
    // From zero it takes about 70 frames of slashing to reach the ceiling of 0.7, and as long to
    // fade again.
    trail_alpha = std::min(0.7f, trail_alpha + 0.01f);
  } else if (trail_alpha > 0.0f) {
    trail_alpha -= 0.01f;
  }
}

void zm06MesuTask::Disp() {
  const EnemyTask* owner = Owner();
  if (owner == nullptr) return;
  // Only row 1 is hidden, from frame 70 to 100 inclusive, and its trail with it.
  if (row == 1 && owner->current_motion == kVolleyMotion && owner->motion_frame >= 70.0f &&
      owner->motion_frame <= 100.0f) {
    return;  // in flight as a volley
  }
  const int bone = kScalpelBones[row];
  const std::int32_t turn = kScalpelTurn[row];
  for (int i = 0; i < kFingerScalpels; ++i) {
    const Vec3& offset = ScalpelOffset(row, i);
    KzLoadMatrixFrom(EnemyBoneMatrix(*owner, bone));
    KzTranslate(offset.x, offset.y, offset.z);
    RotateZYX(static_cast<Angle16>(turn), 0, static_cast<Angle16>(turn));
    DrawModel(kScalpelModel);
  }
  if (trail_alpha > 0.0f) trail.Draw(trail_alpha);
}

}  // namespace kwal
