/*
 * Splits a crawler's body in two: a second body takes over the legs while the owner keeps the
 * rest. The Create functions make the task and hand the owner's fall motion back to the caller.
 * `Ctrl0` counts down to `DoSplit`, then advances the motion time and ends the task when the
 * motion is over. `CtrlKageo` or `CtrlEbitan`, chosen once in the constructor, does nothing until
 * the split and then times its effects by that same motion time. Parts are hidden in one of two
 * ways, by slot variant or by the models in the frame trees, depending on whether the model set
 * has a part table.
 */
#include "enemy/kinds/lower_half.h"

#include <algorithm>
#include <cmath>

#include "app/motion/motion_parts.h"
#include "app/motion/motion_tables.h"
#include "app/sound/sound_effects.h"
#include "enemy/ene_human.h"
#include "enemy/enemy_entries.h"
#include "enemy/enemy_task.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "render3d/actor_records.h"
#include "render3d/draw_list_model.h"
#include "render3d/node_tree.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/effects/effect_hooks.h"
#include "stage/time_slow.h"

namespace kwal {
namespace {

// The order matters: `CreateKageoLowerHalf` picks from the first two rows and
// `CreateEbitanLowerHalf` adds 2 to reach the others.
constexpr LowerHalfVariant kVariants[4] = {
    {1187, 1185, kLowerHalfSplitDelay},
    {1188, 1186, kLowerHalfSplitDelay},
    {1220, 1218, kLowerHalfSplitDelay},
    {1221, 1219, kLowerHalfSplitDelay},
};
constexpr int kEbitanModelSet = 4;
constexpr int kDecaySound = 0xB0EA9;
constexpr int kDecayEffect = 18;
constexpr int kEbitanEffect = 78;
constexpr int kDecaySpan = 48;  // the motion's last frames, 16 steps of 3
constexpr int kEbitanEffectBeforeEnd = 5;

// The name is what links a skeleton bone to its node in the frame trees. Null covers a missing
// actor, skeleton or node and an index out of range, and callers then leave the bone alone.
const char* BoneName(const MotObjTask& body, int bone) {
  const Kz3DActor* actor = body.actor;
  if (actor == nullptr || actor->skeleton == nullptr || bone < 0 || bone >= actor->skeleton->node_count) return nullptr;
  const Kz3DActorNode* node = actor->skeleton->nodes[bone];
  return node != nullptr ? node->name : nullptr;
}

// A body without part variants shows or hides a bone's part through its
// models in both frame trees; a body with them goes by its variants alone.
void SetBoneModelsHidden(MotObjTask& body, int bone, bool hidden) {
  if (GetMotionPartTable(body.model_set_index) != nullptr) return;
  const char* name = BoneName(body, bone);
  if (name == nullptr) return;
  for (Kz3DNode* tree : body.model_trees) {
    Kz3DNode* node = Kz3DNodeFind(tree, name);
    if (node == nullptr) continue;
    for (int32_t i = 0; i < node->model_count; ++i) Kz3DNodeSetModelHidden(node, i, hidden);
  }
}

// The first value of a slot's entry in the body's part-variant table (its
// variant count); -1 without one.
int FirstPartValue(const MotObjTask& body, int slot) {
  const PartSlot* part = GetPartSlot(body.model_set_index, slot);
  return part != nullptr ? part->variant_count : -1;
}

void ShowSlotVariant(MotObjTask& body, int slot, int variant) {
  // Negative variants are dropped here, so callers may subtract from `FirstPartValue` without
  // testing for its -1. The variant is also recorded in the slot because `DoSplit` copies it from
  // the owner.
  if (variant < 0 || body.bone_slots == nullptr || slot >= kMotBoneSlotCount) return;
  body.SelectSlotPart(variant, slot);
  body.bone_slots[slot].part_variant = static_cast<std::int16_t>(variant);
}

float MotionLengthOf(int motion) { return static_cast<float>(GetMotionInfo(motion).length); }

}  // namespace

const LowerHalfVariant* FindLowerHalfVariant(int variant) {
  if (variant < 0 || variant >= static_cast<int>(std::size(kVariants))) return nullptr;
  return &kVariants[variant];
}

void HideLegParts(MotObjTask& enemy) {
  for (int slot = kFirstLegSlot; slot <= kLastLegSlot; ++slot) {
    // Valid variants run from 0 to the count less one, so the count itself leaves the slot with
    // nothing to show.
    ShowSlotVariant(enemy, slot, FirstPartValue(enemy, slot));
    SetBoneModelsHidden(enemy, slot, true);
  }
  // The last two hip variants are the two stumps. With 5 variants the owner shows 3 here, and the
  // legs show 4 at the end of `DoSplit`.
  ShowSlotVariant(enemy, kHipSlot, FirstPartValue(enemy, kHipSlot) - 2);
  // A body without variants has no stump: its hips go with the legs.
  SetBoneModelsHidden(enemy, kHipSlot, true);
}

void ShowAllBoneModels(MotObjTask& body) {
  // Stops at the smaller of the two limits. A body with a part table is left as it is, since
  // `SetBoneModelsHidden` returns early for it.
  for (int bone = 0; bone < body.bone_count && bone < kMotBoneSlotCount; ++bone) SetBoneModelsHidden(body, bone, false);
}

bool IsBoneModelHidden(const MotObjTask& body, int bone) {
  const char* name = BoneName(body, bone);
  if (name == nullptr) return false;
  Kz3DNode* node = Kz3DNodeFind(body.model_trees[0], name);
  // The first model in the first tree can stand for the rest, as `SetBoneModelsHidden` gives them
  // all the same state.
  return node != nullptr && node->model_count > 0 && Kz3DNodeIsModelHidden(node, 0);
}

kageoTheLowerHalfOfTheBody::kageoTheLowerHalfOfTheBody(EneHuman& owner_enemy, int variant)
    : DeadTexChg(owner_enemy.skeleton_type), owner(owner_enemy.handle) {
  // The variant must be 0 to 3, because the row is used without a null test; both Create functions
  // clamp to that range.
  const LowerHalfVariant& row = *FindLowerHalfVariant(variant);
  position = owner_enemy.position;
  angle_x = owner_enemy.angle_x;
  angle_y = owner_enemy.angle_y;
  angle_z = owner_enemy.angle_z;
  model_set_index = owner_enemy.model_set_index;
  rotation_order = owner_enemy.rotation_order;
  channels[0].motion = row.lower_motion;
  SetupModel(1.0f);
  ShowAllBoneModels(*this);
  body_radius = owner_enemy.body_radius;
  split_delay = row.split_delay;
  ebitan = model_set_index == kEbitanModelSet;
  AddState(this, &kageoTheLowerHalfOfTheBody::DispState, 4, "&kageoTheLowerHalfOfTheBody::Disp", this);
  AddState(this, &kageoTheLowerHalfOfTheBody::Ctrl0, 0x10001, "&kageoTheLowerHalfOfTheBody::Ctrl0", this);
  if (ebitan) {
    AddState(this, &kageoTheLowerHalfOfTheBody::CtrlEbitan, 0x20001, "&kageoTheLowerHalfOfTheBody::Ctrl_Ebitan",
             this);
  } else {
    AddState(this, &kageoTheLowerHalfOfTheBody::CtrlKageo, 0x20001, "&kageoTheLowerHalfOfTheBody::Ctrl_Kageo",
             this);
    // Only the decaying legs gather materials; `CtrlEbitan` never starts a decay.
    CollectMaterials(model_trees[0]);
    CollectMaterials(model_trees[1]);
  }
}

kageoTheLowerHalfOfTheBody::~kageoTheLowerHalfOfTheBody() { ShowAllBoneModels(*this); }

// Slots 0 to 16, all below the hips, are hidden on this body. If the owner is already gone, the
// split still happens and the legs keep the variants they have.
void kageoTheLowerHalfOfTheBody::DoSplit() {
  for (int slot = 0; slot < kHipSlot; ++slot) {
    ShowSlotVariant(*this, slot, FirstPartValue(*this, slot));
    SetBoneModelsHidden(*this, slot, true);
  }
  if (EnemyTask* upper = owner.Get()) {
    if (upper->bone_slots != nullptr && bone_slots != nullptr) {
      // The owner's leg variants, which carry its damage, must be copied before `HideLegParts`
      // overwrites them; the other way round, the legs would be hidden on both bodies.
      for (int slot = kFirstLegSlot; slot <= kLastLegSlot; ++slot)
        ShowSlotVariant(*this, slot, upper->bone_slots[slot].part_variant);
    }
    HideLegParts(*upper);
  }
  ShowSlotVariant(*this, kHipSlot, FirstPartValue(*this, kHipSlot) - 1);
}

void kageoTheLowerHalfOfTheBody::Ctrl0() {
  if (split_delay > 0) {
    // With a delay of 6, the sixth call makes the split and the seventh is the first to advance
    // the motion.
    if (--split_delay == 0) DoSplit();
  } else {
    // Both gates must be open for time to move on, so slowed time also holds back the decay and
    // the end of the task.
    if (TimeSlowGate() != 0 && TimeSlowGate2() != 0) channels[0].time += channels[0].speed / MotionFrameUnit;
    if (ended != 0 || channels[0].time > MotionLengthOf(channels[0].motion)) {
      KillSelf();
      return;
    }
  }
  PushOut();
}

void kageoTheLowerHalfOfTheBody::PushOut() {
  // The sphere's lowest point lies 2 units above the position, so ground at the feet does not
  // count as a contact. A radius of 3.5 puts the centre 5.5 up.
  const Vec3 centre{position.x, position.y + body_radius + 2.0f, position.z};
  if (sphereTestObjects(centre, body_radius, nullptr) == 0) return;
  const MeshQueryResult& contact = GetMeshQueryResult();
  // Moves the body out along the contact normal by the depth of the overlap, one contact per step.
  position.x += contact.normal.x * contact.depth;
  position.y += contact.normal.y * contact.depth;
  position.z += contact.normal.z * contact.depth;
}

void kageoTheLowerHalfOfTheBody::CtrlKageo() {
  if (!Split()) return;
  // Before the last 48 frames the count is negative: no step (a truncating
  // division would start the decay two frames early).
  const int from_start = static_cast<int>(std::floor(channels[0].time)) -
                         static_cast<int>(MotionLengthOf(channels[0].motion)) + kDecaySpan;
  if (from_start < 0) return;
  const int step = from_start / 3;
  if (step >= kDecayFrameCount) return;
  // A decay step spans three frames, so the flag keeps the sound, the effect and `BeginDecay` to a
  // single start.
  if (!decay_started) {
    decay_started = true;
    BeginDecay();
    PlaySeIfInFront(CameraViewPoint(position), kDecaySound);
    if (Effects().CreateFcvEffect != nullptr) Effects().CreateFcvEffect(kDecayEffect, position, {}, 1.0f, 0);
  }
  SetDecayFrame(step);
  // Just under 1, the alpha hardly changes the look but makes `Disp` take its blended path.
  alpha = 0.999f;
}

void kageoTheLowerHalfOfTheBody::CtrlEbitan() {
  if (!Split()) return;
  // Counts whole frames: in a motion of 100 frames, the effect belongs to frame 95.
  const int left = static_cast<int>(MotionLengthOf(channels[0].motion)) - static_cast<int>(std::floor(channels[0].time));
  if (left == kEbitanEffectBeforeEnd && Effects().CreateFcvEffect != nullptr)
    Effects().CreateFcvEffect(kEbitanEffect, position, {}, 1.0f, 0);
}

void kageoTheLowerHalfOfTheBody::DispState() {
  // The pose is not stepped before the split, in keeping with `Ctrl0`, which does not advance the
  // time until then.
  if (Split()) StepMotion();
}

void kageoTheLowerHalfOfTheBody::Disp() { DispFaded(*this, alpha); }

// The task goes after its owner's, with no owner of its own: the legs stay
// when the upper body dies.
static int MakeLowerHalf(EneHuman& enemy, int variant) {
  CreateTask<kageoTheLowerHalfOfTheBody>(enemy.task_node.list, &enemy.task_node, nullptr, enemy, variant);
  return kVariants[variant].upper_fall_motion;
}

int CreateKageoLowerHalf(EneHuman& enemy, int r) { return MakeLowerHalf(enemy, std::clamp(r, 0, 1)); }

// Clamping before the addition keeps the row at 2 or 3: an r of 7 gives 3 and an r of -1 gives 2.
int CreateEbitanLowerHalf(EneHuman& enemy, int r) { return MakeLowerHalf(enemy, std::clamp(r, 0, 1) + 2); }

}  // namespace kwal
