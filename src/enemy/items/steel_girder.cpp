/*
 * Carries an animated girder in an enemy's hand, lets shots ring off it and drops it when the hand
 * or the death motion releases it. While it is held, Ctrl answers hits, picks the motion that goes
 * with the owner's, attaches the girder to the hand bone and registers it for collision. Attach
 * also records the hand's movement as velocity, which Fall goes on from once LetGo is true.
 * CtrlSupliment stores matrices in a small ring during attacks, and DispState redraws the posed
 * bones at each of them.
 */
#include "enemy/items/steel_girder.h"

#include <algorithm>
#include <memory>

#include "app/motion/motion_tables.h"
#include "app/sound/sound_effects.h"
#include "enemy/enemy_entries.h"
#include "enemy/enemy_parts.h"
#include "enemy/enemy_task.h"
#include "enemy/items/item_services.h"
#include "engine/direction_angles.h"
#include "engine/matrix_inverse.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/vector_math.h"
#include "render3d/draw_list_model.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/effects/effect_hooks.h"
#include "stage/time_slow.h"

namespace kwal {
namespace {

constexpr float kGirderRadius = 10.0f;
constexpr std::int32_t kClank = 0x3A0EA9;
constexpr Vec3 kGrip = {2.236813f, 0.0f, 0.930479f};
// Acceleration per second squared turned into a per-frame step at 60 Hz: 98.0665 / 3600 is about
// 0.027.
constexpr float kGravity = 98.0665f / (60.0f * 60.0f);
constexpr std::uint32_t kHitBits = kColliHitBySide0 | kColliHitBySide1 | kColliHitWaits;
constexpr int kZyxOrder = 5;

struct MotionPair {
  int owner;
  int girder;
};
constexpr MotionPair kGirderMotions[] = {
    {966, 1011}, {967, 1012}, {968, 1013}, {1004, 1017}, {1009, 1020}, {1010, 1021},
    {970, 1017}, {1002, 1015}, {1003, 1016}, {1006, 1018}, {1007, 1019}, {292, 293},
};

struct FallRow {
  int death_motion;
  float frame;
};
constexpr FallRow kFallTable[] = {{978, 20}, {977, 3}, {981, 5}, {982, 25}, {979, 12}, {980, 7}};

}  // namespace

// Owner motions without a pair give the rest motion, so a new swing needs a row in kGirderMotions
// to move the girder.
int athtekaTekkotuTask::MotionFor(int owner_motion) {
  for (const MotionPair& pair : kGirderMotions) {
    if (pair.owner == owner_motion) return pair.girder;
  }
  return kGirderRestMotion;
}

float athtekaTekkotuTask::FallFrame(int owner_motion) {
  for (const FallRow& row : kFallTable) {
    if (row.death_motion == owner_motion) return row.frame;
  }
  return -1.0f;
}

athtekaTekkotuTask::athtekaTekkotuTask(EnemyTask& owner_enemy)
    : eneItemBaseTask(owner_enemy), ColliObjTask(this, kGirderRadius) {
  model_set_index = kGirderModelSet;
  rotation_order = kZyxOrder;
  channels[0].motion = kGirderRestMotion;
  SetupModel(1.0f);
  Attach(owner_enemy);
  AddState(this, &athtekaTekkotuTask::Ctrl, 0x10001, "&athtekaTekkotuTask::Ctrl", this);
  AddState(this, &athtekaTekkotuTask::DispState, 0x30004, "&athtekaTekkotuTask::Disp", this);
  AddState(this, &athtekaTekkotuTask::CtrlSupliment, 0x40001, "&athtekaTekkotuTask::CtrlSupliment", this);
}

// A lost hand releases the girder even from a living owner. Otherwise the owner must be dead and
// far enough into a listed motion: in motion 977 it lets go from frame 3. A death motion outside
// the table returns -1 and keeps the girder in the hand.
bool athtekaTekkotuTask::LetGo(const EnemyTask& owner) const {
  if (IsPartLost(owner, kGirderHandSlot)) return true;
  if (!owner.IsDead()) return false;
  const float frame = FallFrame(owner.current_motion);
  return frame >= 0.0f && owner.motion_frame >= frame;
}

void athtekaTekkotuTask::SparkAtHitSlots() {
  const float floor = GroundHeightAt(position);
  // The mask is 0x3E, bits 1 to 5. A hit that marked none of them is given to slot 1, so every
  // handled hit makes at least one spark.
  if ((slot_hits & (((1u << (kGirderLastHitSlot + 1)) - 1) & ~1u)) == 0) slot_hits |= 1u << kGirderFirstHitSlot;
  for (int slot = kGirderFirstHitSlot; slot <= kGirderLastHitSlot; ++slot) {
    if ((slot_hits & (1u << slot)) == 0) continue;
    KzLoadMatrixFrom(slot < bone_count && bone_slots ? bone_slots[slot].world_matrix : matrix);
    Vec3 point;
    KzTransformPoint({RandomBetween(-2.0f, 2.0f), RandomBetween(-2.0f, 2.0f), 0.8f}, &point);
    const EffectAngles turn{0, (NextRandom() & 0xFF) * 256, 0};
    // The spark's vertical scale grows with its height above the ground: 25 units up gives 2.5.
    Effects().CreateFcvEffect15(point, turn, {1.0f, (point.y - floor) / 10.0f, 1.0f}, 6);
    slot_hits &= ~(1u << slot);
  }
}

// Sets the girder at the grip point of the hand bone. The position and angles are read back from
// the current matrix, so nothing may change it in between.
void athtekaTekkotuTask::Attach(const EnemyTask& owner) {
  KzLoadMatrixFrom(EnemyBoneMatrix(owner, kGirderHandSlot));
  KzTranslate(kGrip.x, kGrip.y, kGrip.z);
  KzStoreMatrix(&matrix);
  const Vec3 old = position;
  KzGetTranslation(&position);
  // Movement since the last attachment, kept so that a released girder continues with the swing of
  // the hand.
  velocity = {position.x - old.x, position.y - old.y, position.z - old.z};
  const EulerAngles angles = MatrixToAnglesZYX();
  angle_x = angles.x;
  angle_y = angles.y;
  angle_z = angles.z;
}

void athtekaTekkotuTask::Ctrl() {
  const EnemyTask* owner = Owner();
  if (owner == nullptr) return;  // the owner tie ends it
  if (LetGo(*owner)) {
    falling = true;
    SetState(this, &athtekaTekkotuTask::Fall, this);
    // Called at once so that the frame of release already moves the girder. Fall does not register
    // it for collision, so it stops being a target.
    Fall();
    return;
  }
  if ((ColliObjTask::flags & kColliHitWaits) != 0) {
    CountSideHits(ColliObjTask::flags);
    SparkAtHitSlots();
    ColliObjTask::flags &= ~kHitBits;
    PlaySe(kClank);
  }
  // A dead owner's motions are not looked up, so the girder keeps the motion it had when the owner
  // died.
  if (!owner->IsDead()) {
    const int motion = MotionFor(owner->current_motion);
    if (motion != channels[0].motion) {
      // When the owner is blending between motions the girder blends too, to stay in step with the
      // hands; otherwise it starts the motion outright.
      if ((owner->channels[0].state & kChannelBlending) != 0) {
        ApplyMotion(motion, 10.0f, 10);
      } else {
        MotionStart(motion, this);
      }
    }
  }
  // The girder's motion time stands still while either gate is zero, but it still follows the hand
  // and can be hit.
  if (TimeSlowGate() != 0 && TimeSlowGate2() != 0) channels[0].time += 1.0f / MotionFrameUnit;
  Attach(*owner);
  UpdateViewPosition(*this);
  registerCollisionObject(this);
}

void athtekaTekkotuTask::Fall() {
  velocity.y -= kGravity;
  velocity.x *= 0.995f;
  velocity.z *= 0.995f;
  position.x += velocity.x;
  position.y += velocity.y;
  position.z += velocity.z;
  // From full alpha this takes about 50 frames, after which the task ends itself.
  alpha -= 0.02f;
  if (alpha <= 0.0f) KillSelf();
}

void athtekaTekkotuTask::CtrlSupliment() {
  const EnemyTask* owner = Owner();
  if (owner != nullptr && !owner->IsDead() && (owner->action == 3 || owner->action == 4)) {
    afterimages[next_afterimage] = {matrix, 1.0f};
    next_afterimage = (next_afterimage + 1) % kGirderAfterimages;
  }
  // A new afterimage is faded in the same call, so it shows at 0.8, then 0.6, 0.4 and 0.2. The
  // fifth store overwrites the first just as it would reach 0, which is why four entries are
  // enough; a slower fade would need a longer ring.
  for (GirderAfterimage& image : afterimages) image.alpha = std::max(0.0f, image.alpha - 0.2f);
}

void athtekaTekkotuTask::Disp() { DispFaded(*this, alpha); }

// Each afterimage is the girder's posed body moved from where the girder is
// to where the afterimage was left.
void athtekaTekkotuTask::DispState() {
  StepMotion();
  if (!bone_slots || bone_count <= 0) return;
  Matrix4 to_local = matrix;
  if (KzInvertMatrix(&to_local) == 0.0f) return;
  std::unique_ptr<Matrix4[]> posed(new Matrix4[static_cast<std::size_t>(bone_count)]);
  // The bones are overwritten for each afterimage, so the true pose is copied first and put back
  // at the end; otherwise each image would build on the one before and later readers such as
  // SparkAtHitSlots would get a displaced bone.
  for (int i = 0; i < bone_count; ++i) posed[static_cast<std::size_t>(i)] = bone_slots[i].world_matrix;
  for (const GirderAfterimage& image : afterimages) {
    if (image.alpha <= 0.0f) continue;
    Matrix4 moved;
    // Undoes the girder's present placement and applies the stored one. For an image left exactly
    // where the girder is now, this is the identity and the bones do not move.
    KzMatrixMultiply(to_local, &moved, image.matrix);
    for (int i = 0; i < bone_count; ++i)
      KzMatrixMultiply(posed[static_cast<std::size_t>(i)], &bone_slots[i].world_matrix, moved);
    KzSetModelAlpha(image.alpha);
    // The base drawing is named directly because this class's own Disp would draw with the
    // girder's alpha instead of the image's.
    MotObjTask::Disp();
    KzClearModelAlpha();
  }
  for (int i = 0; i < bone_count; ++i) bone_slots[i].world_matrix = posed[static_cast<std::size_t>(i)];
}

}  // namespace kwal
