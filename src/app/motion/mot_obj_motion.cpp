// Motion playback of MotObjTask: binding to a model set, the two motion
// channels with their blends, one frame of pose, skinning and drawing, and
// the swappable parts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

#include "app/models/body_loader.h"
#include "app/models/body_table.h"
#include "app/models/model_banks.h"
#include "app/models/model_free_tasks.h"
#include "app/motion/motion_banks.h"
#include "app/motion/motion_keys.h"
#include "app/motion/motion_parts.h"
#include "app/motion/motion_tables.h"
#include "app/objects/mot_obj_task.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/angle_math.h"
#include "engine/direction_angles.h"
#include "engine/frame_scale.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/matrix_stack.h"
#include "engine/stage_services.h"
#include "platform/log.h"
#include "render3d/actor_access.h"
#include "render3d/actor_build.h"
#include "render3d/actor_copies.h"
#include "render3d/actor_instance.h"
#include "render3d/actor_passes.h"
#include "render3d/actor_skin.h"
#include "render3d/camera_view.h"
#include "render3d/draw_list_model.h"
#include "render3d/node_draw.h"
#include "render3d/render_core_transforms.h"

namespace kwal {

namespace {

// A full turn is 65536 units, so 16384 units are pi / 2 radians; kUnitsPerRadian is the same ratio
// the other way round, 65536 / (2 x pi).
constexpr float kRadiansPerUnit = 2.0f * std::numbers::pi_v<float> / 65536.0f;
constexpr float kUnitsPerRadian = 10430.378f;
constexpr int32_t kDefaultSlotModel = 57;

// While this is false StepMotion still poses and draws, but the blend counters, the root's drift
// and the angles stored in the bone slots stand still.
bool Unpaused() { return IsTopStateBelow(1); }

int32_t BlendLength(int32_t frames) { return MotionBlendLength(frames); }

Vec3 AnglesToRadians(const int32_t angles[3]) {
  return {static_cast<float>(angles[0]) * kRadiansPerUnit, static_cast<float>(angles[1]) * kRadiansPerUnit,
          static_cast<float>(angles[2]) * kRadiansPerUnit};
}

void CopyTriple(int32_t out[3], const AngleTriple& t) {
  out[0] = t.x;
  out[1] = t.y;
  out[2] = t.z;
}

AngleTriple Triple(const int32_t a[3]) { return {a[0], a[1], a[2]}; }

// Twist bones by model set: a twist bone takes its key at once and hands the
// turn it made to its child.
bool IsTwistBone(int32_t model_set, int32_t bone) {
  static constexpr int32_t kHumans[] = {6, 12, 18, 21, 23, 26};
  static constexpr int32_t kSmall[] = {5, 11, 17, 20, 22, 25};
  static constexpr int32_t kSet30[] = {22, 25, 27, 30};
  static constexpr int32_t kTall[] = {6, 12, 18, 21, 24, 27};
  auto in = [bone](const auto& list) {
    for (int32_t b : list) {
      if (b == bone) return true;
    }
    return false;
  };
  if (model_set >= 23 && model_set <= 27) return in(kSmall);
  if (model_set == 30) return in(kSet30);
  if ((model_set >= 35 && model_set <= 38) || (model_set >= 42 && model_set <= 47) ||
      (model_set >= 60 && model_set <= 76)) {
    return false;
  }
  if (model_set == 41 || (model_set >= 49 && model_set <= 59)) return in(kTall);
  // Sets not caught by the ranges above, numbers outside the table included, use this list.
  return in(kHumans);
}

// `MotionSelectKey` for a channel: its time folded, its key chosen, its scale
// data refreshed.
void SelectChannelKey(MotObjTask* o, int k) {
  // `time` itself is left unfolded, since StepChannel1 compares it with the motion's length to see
  // the end. The two channels have separate key buffers, so choosing a key for one leaves the
  // other's key intact.
  MotionChannel& c = o->channels[k];
  const MotionInfo info = GetMotionInfo(c.motion);
  c.wrapped = MotionWrapTime(c.time, info.length, &c.key_index);
  c.key = MotionSelectKey(c.motion, c.wrapped, c.key_index, o->key_buffers->key[k]);
  c.scale = GetMotionScaleData(c.motion);
}

int32_t MotionBones(int32_t motion) { return GetMotionInfo(motion).bone_count; }

// `MotionCaptureBlendStart`.
void CaptureBlendStart(MotObjTask* o, int k) {
  const MotionChannel& c = o->channels[k];
  const int32_t bones = MotionBones(c.motion);
  for (int32_t i = 0; i < o->bone_count && i < kMotBoneSlotCount; ++i) {
    MotBoneSlot& slot = o->bone_slots[i];
    if (slot.channel != k) continue;
    const AngleTriple key = KeyAngles(c.key, i, bones);
    // A twist bone with no slot after it has no child to take the turn, so it blends like an
    // ordinary bone, from its present angles to the key.
    if (!IsTwistBone(o->model_set_index, i) || i + 1 >= o->bone_count || i + 1 >= kMotBoneSlotCount) {
      CopyTriple(slot.blend_target, key);
      std::memcpy(slot.blend_start, slot.angles, sizeof(slot.blend_start));
      continue;
    }
    const AngleTriple old = Triple(slot.angles);
    // With start and target both equal to the key, the blend yields the key at any fraction, so
    // the twist bone arrives at once.
    CopyTriple(slot.blend_start, key);
    CopyTriple(slot.blend_target, key);
    CopyTriple(slot.angles, key);
    // The child carries the turn the twist bone gave up.
    MotBoneSlot& child = o->bone_slots[i + 1];
    // Builds inverse(key) x old x child, so that the new key followed by the child's new angles
    // gives the same orientation as before and the limb below does not jump. The inverse ends with
    // a z turn and the old rotation begins with one, so both merge: old z 3000 and key z 1000
    // become a single turn of 2000.
    KzPushIdentity();
    KzRotateX(static_cast<Angle16>(-key.x));
    KzRotateY(static_cast<Angle16>(-key.y));
    RotateZYX(static_cast<Angle16>(old.x), static_cast<Angle16>(old.y), static_cast<Angle16>(old.z - key.z));
    RotateZYX(static_cast<Angle16>(child.angles[0]), static_cast<Angle16>(child.angles[1]),
              static_cast<Angle16>(child.angles[2]));
    const EulerAngles turned = MatrixToAnglesZYX();
    KzPopMatrix();
    child.angles[0] = turned.x;
    child.angles[1] = turned.y;
    child.angles[2] = turned.z;
    std::memcpy(child.blend_start, child.angles, sizeof(child.blend_start));
    CopyTriple(child.blend_target, KeyAngles(c.key, i + 1, bones));
    // The child's start and target were captured just above, so the loop passes over it.
    ++i;
  }
}

void AllBonesOnChannel0(MotObjTask* o) {
  // A bone left on channel 1 after that channel stops would go on reading a key that StepChannel1
  // no longer refreshes.
  for (int32_t i = 0; i < kMotBoneSlotCount; ++i) o->bone_slots[i].channel = 0;
}

// Orders 0 to 4 name the other five sequences; 5, which SetupModel sets, and unknown values turn
// about z, then y, then x.
void ApplyRotationOrder(const MvObjTask& position, int32_t order) {
  const auto x = static_cast<Angle16>(position.angle_x);
  const auto y = static_cast<Angle16>(position.angle_y);
  const auto z = static_cast<Angle16>(position.angle_z);
  switch (order) {
    case 0:
      KzRotateX(x);
      KzRotateY(y);
      KzRotateZ(z);
      break;
    case 1:
      KzRotateX(x);
      KzRotateZ(z);
      KzRotateY(y);
      break;
    case 2:
      KzRotateY(y);
      KzRotateX(x);
      KzRotateZ(z);
      break;
    case 3:
      KzRotateY(y);
      KzRotateZ(z);
      KzRotateX(x);
      break;
    case 4:
      KzRotateZ(z);
      KzRotateX(x);
      KzRotateY(y);
      break;
    default:
      KzRotateZ(z);
      KzRotateY(y);
      KzRotateX(x);
      break;
  }
}

// The object's own transform on the current matrix: position, angles, scale.
void ApplyObjectTransform(MotObjTask* o) {
  KzTranslate(o->position.x, o->position.y, o->position.z);
  ApplyRotationOrder(*o, o->rotation_order);
  KzScale(o->model_scale, o->model_scale, o->model_scale);
}

Kz3DActorNode* BoneNode(MotObjTask* o, int32_t bone) {
  if (o->actor == nullptr || o->actor->skeleton == nullptr || bone < 0 ||
      bone >= o->actor->skeleton->node_count) {
    return nullptr;
  }
  return o->actor->skeleton->nodes[bone];
}

void SetNodeAngles(MotObjTask* o, int32_t bone, const int32_t angles[3]) {
  if (Kz3DActorNode* node = BoneNode(o, bone)) {
    const Vec3 r = AnglesToRadians(angles);
    Kz3DActorNodeSetRotation(node, r.x, r.y, r.z);
  }
}

// The root motion of this frame, moved into the object's position.
void ApplyRootMotion(MotObjTask* o, const MotionInfo& info) {
  // With neither flag set the root's travel stays in the skeleton and the object does not move. If
  // both are set, XYZ wins.
  const bool xyz = (o->flags & kMotRootMotionXYZ) != 0;
  if (!xyz && (o->flags & kMotRootMotionXZ) == 0) return;
  const MotionChannel& c = o->channels[0];
  Vec3 delta = {o->root_position.x - o->previous_root_position.x,
                o->root_position.y - o->previous_root_position.y,
                o->root_position.z - o->previous_root_position.z};
  // A jump of more than half the length can only be read as a wrap. With length 100, a step from
  // 98 to 2 differs by 96, which is over 50.
  if (std::fabs(c.wrapped - o->previous_time) > static_cast<float>(info.length) / 2.0f) {
    // The motion wrapped: through the last key and the first.
    const int32_t last = MotionKeyCount(info) - 1;
    const Vec3 first_key = KeyRootPosition(MotionKeyPtr(c.motion, 0));
    const Vec3 last_key = KeyRootPosition(MotionKeyPtr(c.motion, last));
    const bool forward = c.wrapped < o->previous_time;
    const Vec3& leave = forward ? last_key : first_key;
    const Vec3& enter = forward ? first_key : last_key;
    // Adds the travel up to the end key left behind to the travel from the end key entered. With x
    // 0 in the first key, 10 in the last, 9.8 before and 0.2 now, the step is 0.2 + 0.2 = 0.4; the
    // plain difference would throw the object back by 9.6. Backward play swaps the two end keys.
    delta = {leave.x - o->previous_root_position.x + o->root_position.x - enter.x,
             leave.y - o->previous_root_position.y + o->root_position.y - enter.y,
             leave.z - o->previous_root_position.z + o->root_position.z - enter.z};
  }
  // In XZ mode the height stays on the root node, where StepMotion puts it, so it must not reach
  // the object as well.
  if (!xyz) delta.y = 0.0f;
  // Root keys are in the model's own space, so the step is turned and scaled with the object
  // before it is added to the position.
  KzPushIdentity();
  ApplyObjectTransform(o);
  Vec3 moved;
  KzTransformNormal(delta, &moved);
  KzPopMatrix();
  o->position.x += moved.x;
  o->position.y += moved.y;
  o->position.z += moved.z;
}

// Has three paths: plain playback, a blend under way, and the frame on which the blend ends. Root
// motion reaches the object only in plain playback; during a blend the root drifts by `root_step`
// instead, and StepMotion records each drifted place as the previous one, so the drift is not
// counted later as travel.
void StepChannel0(MotObjTask* o, bool unpaused) {
  MotionChannel& c = o->channels[0];
  const MotionInfo info = GetMotionInfo(c.motion);
  const int32_t bones = MotionBones(c.motion);
  MotBoneSlot& root_slot = o->bone_slots[0];
  if ((c.state & kChannelBlending) == 0) {
    SelectChannelKey(o, 0);
    // Set one step ahead: with length 100, folded time 99 and a step of 2, 101 passes the end and
    // `ended` is 1. During a blend it keeps the 0 that StepMotion wrote.
    o->ended = static_cast<float>(info.length) < c.speed / MotionFrameUnit + c.wrapped ? 1 : 0;
    o->root_position = KeyRootPosition(c.key);
    CopyTriple(o->root_angles, KeyAngles(c.key, 0, bones));
    ApplyRootMotion(o, info);
    return;
  }
  if (unpaused) ++c.blend_counter;
  // The frame on which the counter meets the length takes the key itself rather than a last step.
  // For a distance of 8 over 4 frames the drift adds 2, 4 and 6, and the fourth frame lands on 8
  // without rounding error.
  if (c.blend_counter != c.blend_length) {
    if (unpaused) {
      o->root_position = {o->root_position.x + o->root_step.x, o->root_position.y + o->root_step.y,
                          o->root_position.z + o->root_step.z};
    }
    const float f = static_cast<float>(c.blend_counter) / static_cast<float>(c.blend_length);
    CopyTriple(o->root_angles, SlerpAngles(Triple(root_slot.blend_start), Triple(root_slot.blend_target), f));
    return;
  }
  // `wrapped` still holds the time at which the blend's target key was chosen, so playback resumes
  // from that key, whatever happened to `time` during the blend.
  c.time = c.wrapped;
  c.state = static_cast<uint8_t>((c.state & ~kChannelBlending) | kChannelBlendDone);
  SelectChannelKey(o, 0);
  o->root_position = KeyRootPosition(c.key);
  CopyTriple(o->root_angles, KeyAngles(c.key, 0, bones));
  o->ended = static_cast<float>(info.length) < c.speed / MotionFrameUnit + c.wrapped ? 1 : 0;
}

// Channel 1 drives a part of the skeleton over channel 0. Reaching its motion's length starts a
// fade-out by itself, unless kChannelNoAutoFade is set or a blend is still running.
void StepChannel1(MotObjTask* o, bool unpaused) {
  if (o->channel1_active == 0) return;
  MotionChannel& c = o->channels[1];
  const MotionInfo info = GetMotionInfo(c.motion);
  if ((c.state & (kChannelBlending | kChannelNoAutoFade)) == 0 && c.time >= static_cast<float>(info.length)) {
    c.state |= kChannelBlending | kChannelFadingOut;
    c.blend_counter = 1;
    c.blend_length = o->fade_length;
  }
  // In a fade-out the counter stays at 1 and the length counts down. Each frame the start is
  // captured afresh from the present angles, so the fraction 1 / length is a share of what is
  // left: a fade of 4 gives 1/3, 1/2 and 1/1, and the fourth step hands the bones back to channel
  // 0.
  if ((c.state & kChannelFadingOut) != 0) {
    const int16_t previous = c.blend_length;
    if (unpaused) --c.blend_length;
    if (c.blend_counter == previous) {
      o->channel1_active = 0;
      AllBonesOnChannel0(o);
    } else {
      CaptureBlendStart(o, 1);
    }
    return;
  }
  // Only the counter moves here; StepMotion does the mixing of the bones' angles. When the count
  // is full, the time is put back to the target key's time, as on channel 0.
  if ((c.state & kChannelBlending) != 0) {
    if (unpaused) ++c.blend_counter;
    if (c.blend_counter >= c.blend_length) {
      c.time = c.wrapped;
      c.state = static_cast<uint8_t>((c.state & ~kChannelBlending) | kChannelBlendDone);
      SelectChannelKey(o, 1);
    }
    return;
  }
  SelectChannelKey(o, 1);
}

// `MotObjTask::ApplyScaleChannels`, from the root down.
void ApplyScaleChannels(MotObjTask* o, Kz3DActorNode* node, const Vec3& inherited, bool root) {
  // Goes through a node and its siblings and calls itself for their children. On the top call the
  // loop stops after one node, and the root itself gets no scale.
  for (; node != nullptr; node = node->sibling) {
    Vec3 handed = {1, 1, 1};
    const int32_t bone = Kz3DActorNodeGetBoneIndex(node);
    if (!root && bone > 0 && bone < kMotBoneSlotCount) {
      const MotionChannel& c = o->channels[o->bone_slots[bone].channel];
      if (c.scale != nullptr && c.scale->triple_count >= bone) {
        // Past the scale data's duration the last moment is held, so the curve is not evaluated
        // beyond its end.
        const float t = std::fmin(static_cast<float>(c.scale->duration), c.wrapped);
        float values[3];
        for (int axis = 0; axis < 3; ++axis) {
          const std::span<const uint8_t> channel = c.scale->Channel(bone, axis);
          float v = channel.empty() ? 1.0f : EvalSplineChannel(channel, t);
          // The children divide by this value, so it is kept at least 0.001 away from zero with
          // its sign kept: -0.0002 becomes -0.001.
          if (std::fabs(v) < 0.001f) v = v < 0 ? -0.001f : 0.001f;
          values[axis] = v;
        }
        // Scale values are absolute for each bone, while a node inherits its parent's scale. The
        // parent's value is therefore divided out: under a parent at 2, a bone meant to be 3 gets
        // 1.5. The children are handed the undivided value, here 3, and a bone without scale data
        // hands on 1.
        handed = {values[0], values[1], values[2]};
        Vec3 scale = {values[0] / inherited.x, values[1] / inherited.y, values[2] / inherited.z};
        const bool differs = std::fabs(scale.x - node->scale.x) > 1e-6f ||
                             std::fabs(scale.y - node->scale.y) > 1e-6f ||
                             std::fabs(scale.z - node->scale.z) > 1e-6f;
        if (differs) {
          if ((c.state & kChannelBlending) != 0) {
            // No start scale is stored, so each frame covers a share of the remaining way from the
            // node's present scale. Going from 1 to 2 with length 4, the shares 1/4, 1/3 and 1/2
            // give 1.25, 1.5 and 1.75, an even climb.
            const float part = 1.0f / static_cast<float>(c.blend_length - c.blend_counter + 1);
            scale = {node->scale.x + (scale.x - node->scale.x) * part,
                     node->scale.y + (scale.y - node->scale.y) * part,
                     node->scale.z + (scale.z - node->scale.z) * part};
          }
          Kz3DActorNodeSetScale(node, scale.x, scale.y, scale.z);
        }
      }
    }
    ApplyScaleChannels(o, node->child, handed, false);
    if (root) return;
  }
}

// Re-aim: the object turns toward where bone R faces, and the bones below
// the root turn back by as much, so the pose stays while the object turns.
void Reaim(MotObjTask* o, int32_t motion, float start_time) {
  const int32_t set = o->model_set_index;
  const int32_t r = set < 23 ? 17 : (set <= 27 ? 16 : (set == 30 ? 21 : 17));
  if (r >= o->bone_count) return;
  // Two units of time make one key, so a start time of 10 reads key 5.
  const uint8_t* key = MotionKeyPtr(motion, static_cast<int32_t>(start_time / 2.0f));
  const int32_t bones = MotionBones(motion);
  const Matrix4& world = o->bone_slots[r].world_matrix;
  // The heading comes from the x and z of the matrix's third row, as the slot's matrix was last
  // stored.
  const int32_t yaw1 = KzAtan2(world.m[2][0], world.m[2][2]);
  KzPushIdentity();
  // Climbs from the bone to the top, undoing each node's z, y, x rotation in reverse, which yields
  // the inverse of the bone's orientation in the new motion. Nodes without a bone index have no
  // key, so their own radians are converted to units.
  for (Kz3DActorNode* node = BoneNode(o, r); node != nullptr; node = node->parent) {
    const int32_t bone = Kz3DActorNodeGetBoneIndex(node);
    AngleTriple a;
    if (bone >= 0) {
      a = KeyAngles(key, bone, bones);
    } else {
      a = {static_cast<int32_t>(node->rotation.x * kUnitsPerRadian),
           static_cast<int32_t>(node->rotation.y * kUnitsPerRadian),
           static_cast<int32_t>(node->rotation.z * kUnitsPerRadian)};
    }
    KzRotateX(static_cast<Angle16>(-a.x));
    KzRotateY(static_cast<Angle16>(-a.y));
    KzRotateZ(static_cast<Angle16>(-a.z));
  }
  const Matrix4 inverse = *KzGetCurrentMatrix();
  KzPopMatrix();
  // The inverse of a pure rotation is its transpose, so [0][2] and [2][2] here are the [2][0] and
  // [2][2] of the forward matrix, the same pair that yaw1 uses.
  const int32_t yaw2 = KzAtan2(inverse.m[0][2], inverse.m[2][2]);
  // The 16-bit cast folds the result to the short way round: 30000 - (-30000) = 60000 becomes
  // -5536.
  const auto difference = static_cast<int16_t>(yaw1 - yaw2);
  o->angle_y += difference;
  // `RotateBoneSubtree` on the root's children.
  Kz3DActorNode* root = BoneNode(o, 0);
  // Only the root's direct children need the counter-turn, because the bones deeper down follow
  // them. The turn about y is wrapped in the bone's last world matrix and its inverse, which
  // expresses it in the bone's own space. The result also goes into the slot, since
  // CaptureBlendStart takes the blend's start from there.
  for (Kz3DActorNode* child = root != nullptr ? root->child : nullptr; child != nullptr;
       child = child->sibling) {
    const int32_t bone = Kz3DActorNodeGetBoneIndex(child);
    if (bone <= 0 || bone >= kMotBoneSlotCount || child->bone == nullptr) continue;
    MotBoneSlot& slot = o->bone_slots[bone];
    KzPushIdentity();
    LoadRotationZYX(static_cast<Angle16>(slot.angles[0]), static_cast<Angle16>(slot.angles[1]),
                    static_cast<Angle16>(slot.angles[2]));
    KzMultMatrix(Kz3DBoneInverseWorld(*child->bone));
    KzRotateY(static_cast<Angle16>(-difference));
    KzMultMatrix(child->bone->world);
    const EulerAngles turned = MatrixToAnglesZYX();
    KzPopMatrix();
    slot.angles[0] = turned.x;
    slot.angles[1] = turned.y;
    slot.angles[2] = turned.z;
    SetNodeAngles(o, bone, slot.angles);
  }
}

void ChooseAnchor(MotObjTask* o) {
  const uint32_t choice = o->flags & (kMotAnchorNearer | kMotAnchorFarther | kMotAnchorLower);
  // The request holds for one call: the flags are cleared even when no anchor is chosen.
  o->flags &= ~(kMotAnchorNearer | kMotAnchorFarther | kMotAnchorLower);
  if (choice == 0) return;
  const int32_t set = o->model_set_index;
  int32_t a = 22;
  int32_t b = 27;
  if (set >= 23 && set <= 27) {
    a = 21;
    b = 26;
  } else if (set == 30) {
    a = 26;
    b = 31;
  } else if (set == 41 || (set >= 49 && set <= 59)) {
    a = 22;
    b = 28;
  }
  if (a >= kMotBoneSlotCount || b >= kMotBoneSlotCount) return;
  const Matrix4& ma = o->bone_slots[a].world_matrix;
  const Matrix4& mb = o->bone_slots[b].world_matrix;
  // The slot matrices still hold the last stored pose, and row 3 is the position. If several flags
  // are set the later test wins, so Lower beats Farther and Farther beats Nearer; equal values
  // choose b. With heights 0.1 for a and 0.3 for b, Lower picks a.
  int32_t pick = b;
  if ((choice & kMotAnchorNearer) != 0) pick = mb.m[3][2] < ma.m[3][2] ? a : b;
  if ((choice & kMotAnchorFarther) != 0) pick = mb.m[3][2] > ma.m[3][2] ? a : b;
  if ((choice & kMotAnchorLower) != 0) pick = mb.m[3][1] > ma.m[3][1] ? a : b;
  o->anchor_slot = static_cast<uint8_t>(pick);
}

// Keeps the anchor bone in place while its channel blends.
void HoldAnchor(MotObjTask* o) {
  // Slot 0 stands for no anchor.
  if (o->anchor_slot == 0 || o->anchor_slot >= o->bone_count) return;
  MotBoneSlot& slot = o->bone_slots[o->anchor_slot];
  const uint8_t state = o->channels[slot.channel].state;
  if ((state & (kChannelBlending | kChannelBlendDone)) == 0) return;
  Kz3DActorNode* node = BoneNode(o, o->anchor_slot);
  if (node == nullptr || node->bone == nullptr) return;
  Matrix4 world;
  KzPushMatrix(nullptr);
  KzMultMatrix(node->bone->world);
  KzStoreMatrix(&world);
  KzPopMatrix();
  // The slot keeps the place stored by the previous step, because StepMotion refreshes the slots
  // only after this call. A bone that stood at x 5.0 and would now be at 5.2 gives dx = -0.2.
  // Height is left to the animation.
  const float dx = slot.world_matrix.m[3][0] - world.m[3][0];
  const float dz = slot.world_matrix.m[3][2] - world.m[3][2];
  // Changing the current matrix in place shifts the whole figure for this frame, as StepMotion
  // copies it afterwards for the slots and for drawing.
  Matrix4* current = KzGetCurrentMatrix();
  current->m[3][0] += dx;
  current->m[3][2] += dz;
  // Once the blend is over the shift becomes part of the object's position. The anchor is then
  // dropped, otherwise it would pin the bone through the rest of the motion.
  if ((state & kChannelBlendDone) != 0 && (state & kChannelBlending) == 0) {
    o->position.x += dx;
    o->position.z += dz;
    o->anchor_slot = 0;
  }
}

// The model set's name, for the names of its swappable parts.
std::string PartEnvelopeName(const MotObjTask* o, const char* name) {
  return std::string(BodyName(o->model_set_index)) + "_sk_" + name;
}

void ShowEnvelope(Kz3DActor* actor, const std::string& name, bool show) {
  // The find call's handle is released again here, whereas a slot's part keeps its handle so that
  // the next swap can hide it.
  Kz3DEnvelopeHandle* handle = Kz3DEnvelopeFind(name.c_str(), actor);
  Kz3DEnvelopeShow(handle, show);
  Kz3DEnvelopeRelease(handle);
}

// The pooled set is not there: pending requests run first, then the set's own.
bool EnsureModelSetLoaded(int32_t set) {
  while (!IsBodyLoaded(set) && GetLoadQueuePending() > 0) PumpLoadQueue();
  // A request already waiting may have brought this set in, in which case a second one is not
  // queued.
  if (IsBodyLoaded(set)) return true;
  RequestK3DBodyLoad(set);
  DrainLoadQueue();
  return IsBodyLoaded(set);
}

void ReleaseOwnModels(MotObjTask* o) {
  // The pointers are cleared because TakeModels may fail afterwards; StepMotion then stops at the
  // null actor instead of using freed memory.
  for (Kz3DNode*& tree : o->model_trees) {
    SpawnObjectFreeTask(tree);
    tree = nullptr;
  }
  Kz3DActorFree(o->actor);
  o->actor = nullptr;
  for (Kz3DInstance*& instance : o->instances) {
    Kz3DInstanceDelete(instance);
    instance = nullptr;
  }
}

bool TakeModels(MotObjTask* o) {
  // The two trees and two instances share one actor; DrawnCopy decides which pair a frame uses.
  // Pooled models are borrowed, so the ownership flag is cleared.
  if (BodyEntry* entry = TakeBodyEntry(o->model_set_index, o)) {
    o->model_trees[0] = entry->trees[0];
    o->model_trees[1] = entry->trees[1];
    o->actor = entry->actor;
    o->instances[0] = entry->instances[0];
    o->instances[1] = entry->instances[1];
    o->flags &= ~kMotOwnsModels;
    return true;
  }
  // Every pooled entry is in use: copies of the first one.
  const BodyRecord* record = GetBodyRecord(o->model_set_index);
  if (record == nullptr || record->entries.empty()) return false;
  const BodyEntry& source = record->entries.front();
  o->model_trees[0] = Kz3DNodeDuplicate(source.trees[0]);
  o->model_trees[1] = Kz3DNodeDuplicate(source.trees[1]);
  o->actor = Kz3DActorDuplicate(source.actor);
  // The instance copies are bound to the new actor and trees, which must therefore be duplicated
  // first.
  o->instances[0] = Kz3DInstanceDuplicate(source.instances[0], o->actor, o->model_trees[0]);
  o->instances[1] = Kz3DInstanceDuplicate(source.instances[1], o->actor, o->model_trees[1]);
  // The source may be in use with its own parts showing, so the copy's envelopes are hidden;
  // SetupModel then shows the first variant of each slot.
  HideBodyEnvelopes(o->model_set_index, o->actor);
  o->flags |= kMotOwnsModels;
  return o->model_trees[0] != nullptr && o->actor != nullptr;
}

}  // namespace

// Alternates 0 and 1 with the global frame count; frame 7 gives 1.
std::int32_t FrameParity() { return static_cast<int32_t>(GlobalFrameCount & 1); }

// A hard cut without a blend. The key itself is chosen by the next StepMotion; the previous time
// and root position are set to the motion's start, so that this step does not take the change of
// motion for travel of the object.
void MotionStart(std::int32_t motion, MotObjTask* o) {
  MotionChannel& c = o->channels[0];
  c.motion = motion;
  c.time = 0.0f;
  c.wrapped = 0.0f;
  c.key_index = 0;
  c.state = 0;
  c.speed = GetMotionSpeedFactor(motion);
  o->previous_time = 0.0f;
  o->channel1_active = 0;
  AllBonesOnChannel0(o);
  o->previous_root_position = KeyRootPosition(MotionKeyPtr(motion, 0));
}

// Blends the whole body from its present pose into a motion. The re-aim and the anchor choice come
// first because both read the pose as it stands, and the re-aim alters the angles that
// CaptureBlendStart takes as its start.
void MotObjTask::ApplyMotion(std::int32_t motion, float start_time, std::int32_t blend_frames) {
  if ((flags & kMotReaim) != 0) {
    flags &= ~kMotReaim;
    Reaim(this, motion, start_time);
  }
  ChooseAnchor(this);
  MotionChannel& c = channels[0];
  c.time = start_time;
  c.motion = motion;
  c.blend_counter = 0;
  c.blend_length = static_cast<int16_t>(BlendLength(blend_frames));
  c.state = static_cast<uint8_t>((c.state | kChannelBlending) & ~kChannelBlendDone);
  channel1_active = 0;
  c.speed = GetMotionSpeedFactor(motion);
  // Sets the target key that the root step below and CaptureBlendStart both read.
  SelectChannelKey(this, 0);
  const Vec3 target = KeyRootPosition(c.key);
  const auto length = static_cast<float>(c.blend_length);
  root_step = {(target.x - root_position.x) / length, (target.y - root_position.y) / length,
               (target.z - root_position.z) / length};
  // Has to come before the capture, which passes over bones on the other channel; those last
  // driven by channel 1 would otherwise keep old start and target angles.
  AllBonesOnChannel0(this);
  CaptureBlendStart(this, 0);
}

// Plays a motion on `first_bone` and everything below it while channel 0 goes on driving the rest.
// `fade_frames` is stored for the fade-out that StepChannel1 begins at the motion's end.
void MotionChangeBlend(std::int32_t blend_frames, std::int32_t fade_frames, MotObjTask* o,
                       std::int32_t first_bone, std::int32_t motion) {
  MotionChannel& c = o->channels[1];
  c.motion = motion;
  c.time = 0.0f;
  c.blend_counter = 0;
  c.blend_length = static_cast<int16_t>(BlendLength(blend_frames));
  o->fade_length = static_cast<int16_t>(BlendLength(fade_frames));
  c.state = static_cast<uint8_t>((c.state | kChannelBlending) &
                                 ~(kChannelBlendDone | kChannelNoAutoFade | kChannelFadingOut));
  o->channel1_active = 1;
  c.speed = GetMotionSpeedFactor(motion);
  SelectChannelKey(o, 1);
  // The first bone's subtree moves to channel 1.
  Kz3DActorNode* start = first_bone == 0 ? (o->actor != nullptr ? Kz3DActorGetRoot(o->actor) : nullptr)
                                         : BoneNode(o, first_bone);
  struct Walk {
    // `alone` keeps the starting node's siblings out of the walk; below it, siblings and children
    // are all taken.
    static void Move(MotObjTask* object, Kz3DActorNode* node, bool alone) {
      for (; node != nullptr; node = node->sibling) {
        const int32_t bone = Kz3DActorNodeGetBoneIndex(node);
        if (bone >= 0 && bone < kMotBoneSlotCount) object->bone_slots[bone].channel = 1;
        Move(object, node->child, false);
        if (alone) return;
      }
    }
  };
  Walk::Move(o, start, true);
  // Comes after the walk, since the capture handles only bones already assigned to channel 1.
  CaptureBlendStart(o, 1);
}

// Binds the object to its model set and poses it on the first key of channel 0's motion, so that
// motion must be chosen beforehand. False means that no models were bound.
bool MotObjTask::SetupModel(float scale) {
  if (!bone_slots || !key_buffers) return false;
  model_set_index = static_cast<int16_t>(SubstituteRequestBodyId(model_set_index));
  if (!EnsureModelSetLoaded(model_set_index)) {
    platform::LogWarning("model set %d cannot be loaded; the object has no model", model_set_index);
    return false;
  }
  // Must run before TakeModels, which overwrites the pointers to the old copies.
  if ((flags & kMotOwnsModels) != 0) ReleaseOwnModels(this);
  if (!TakeModels(this)) return false;
  flags &= ~(kMotScaleChannels | kMotDrawsPerMeshList);
  if (model_set_index == 30 || model_set_index == 45) flags |= kMotScaleChannels;
  if (model_set_index == 31 || model_set_index == 32 || model_set_index == 76) flags |= kMotDrawsPerMeshList;

  MotionChannel& c = channels[0];
  const int32_t motion = c.motion;
  model_scale = scale;
  c.time = c.wrapped = 0.0f;
  previous_time = 0.0f;
  c.speed = GetMotionSpeedFactor(motion);
  flags |= kMotModelBound | kMotRootMotionXZ;
  rotation_order = 5;
  anchor_slot = 0;
  c.state = 0;
  channel1_active = 0;
  AllBonesOnChannel0(this);

  const uint8_t* key = MotionKeyPtr(motion, 0);
  const int32_t bones = MotionBones(motion);
  root_position = previous_root_position = KeyRootPosition(key);
  CopyTriple(bone_slots[0].angles, KeyAngles(key, 0, bones));
  CopyTriple(root_angles, KeyAngles(key, 0, bones));
  if (Kz3DActorNode* root = BoneNode(this, 0)) {
    Kz3DActorNodeSetTranslation(root, root_position.x, root_position.y, root_position.z);
  }
  SetNodeAngles(this, 0, root_angles);

  const int32_t nodes = Kz3DActorGetNodeCount(actor);
  bone_count = static_cast<int16_t>(nodes < kMotBoneSlotCount ? nodes : kMotBoneSlotCount);
  // Slots beyond the model's bone count also get their defaults and part data; only their angles
  // are left alone, as they have no node.
  for (int32_t i = 1; i < kMotBoneSlotCount; ++i) {
    MotBoneSlot& slot = bone_slots[i];
    slot.scale_factors[0] = slot.scale_factors[1] = 1.0f;
    slot.model_id = kDefaultSlotModel;
    slot.part_variant = 0;
    slot.words[0] = 0x10010;
    slot.words[1] = 0;
    if (const PartSlot* part = GetPartSlot(model_set_index, i)) {
      const PartVariant& variant = part->variants[0];
      // The handle is kept so that the first swap hides what set-up showed.
      if (slot.part_handle != nullptr) Kz3DEnvelopeRelease(slot.part_handle);
      slot.part_handle = nullptr;
      if (variant.name[0] != '\0') {
        slot.part_handle = Kz3DEnvelopeFind(PartEnvelopeName(this, variant.name).c_str(), actor);
        Kz3DEnvelopeShow(slot.part_handle, true);
      }
      slot.anchor_offset = variant.anchor_offset;
      slot.part_value = variant.value;
    } else {
      slot.anchor_offset = {0, 0, 0};
      slot.part_value = 0;
    }
    if (i < bone_count) {
      CopyTriple(slot.angles, KeyAngles(key, i, bones));
      SetNodeAngles(this, i, slot.angles);
    }
  }
  c.key = key;
  c.scale = GetMotionScaleData(motion);
  if ((flags & kMotScaleChannels) != 0) ApplyScaleChannels(this, Kz3DActorGetRoot(actor), {1, 1, 1}, true);
  // The order counts: the node scales feed the world matrices, and SetSlotMatrix reads those world
  // matrices.
  Kz3DActorUpdateWorld(actor);
  for (int32_t i = 1; i < bone_count; ++i) SetSlotMatrix(i, nullptr);
  Kz3DActorUpdateLocal(actor);
  return true;
}

void MotObjTask::StepMotion() {
  if (!bone_slots || !key_buffers || actor == nullptr) return;
  // A pooled actor belongs to the loaded set and is not used once that set is gone; the object's
  // own copies do not depend on it.
  if (!IsBodyLoaded(model_set_index) && (flags & kMotOwnsModels) == 0) return;
  const bool unpaused = Unpaused();
  KzPushIdentity();
  ended = 0;
  StepChannel0(this, unpaused);
  // The hook sees this frame's `ended` and root while `previous_time` and `previous_root_position`
  // still hold the last frame's values.
  OnMotionStep();
  previous_time = channels[0].wrapped;
  previous_root_position = root_position;
  StepChannel1(this, unpaused);

  ApplyObjectTransform(this);
  if (Kz3DActorNode* root = BoneNode(this, 0)) {
    // Whatever ApplyRootMotion moves into the object's position is taken off the root node here;
    // otherwise the figure would travel twice as far.
    Vec3 translation = root_position;
    if ((flags & kMotRootMotionXYZ) != 0) {
      translation = {0, 0, 0};
    } else if ((flags & kMotRootMotionXZ) != 0) {
      translation = {0, root_position.y, 0};
    }
    Kz3DActorNodeSetTranslation(root, translation.x, translation.y, translation.z);
  }
  SetNodeAngles(this, 0, root_angles);
  if (unpaused) std::memcpy(bone_slots[0].angles, root_angles, sizeof(root_angles));

  for (int32_t i = 1; i < bone_count; ++i) {
    MotBoneSlot& slot = bone_slots[i];
    const MotionChannel& c = channels[slot.channel];
    AngleTriple angles = KeyAngles(c.key, i, MotionBones(c.motion));
    // Counter 3 of length 12 gives a quarter of the way from start to target. Each bone follows
    // its own slot's channel, so one half of the body can blend while the other plays.
    if ((c.state & kChannelBlending) != 0 && c.blend_length > 0) {
      angles = SlerpAngles(Triple(slot.blend_start), Triple(slot.blend_target),
                           static_cast<float>(c.blend_counter) / static_cast<float>(c.blend_length));
    }
    int32_t triple[3];
    CopyTriple(triple, angles);
    if (unpaused) std::memcpy(slot.angles, triple, sizeof(triple));
    SetNodeAngles(this, i, triple);
  }
  if ((flags & kMotScaleChannels) != 0) ApplyScaleChannels(this, Kz3DActorGetRoot(actor), {1, 1, 1}, true);
  Kz3DActorUpdateWorld(actor);
  // Sits between the world update and the slot refresh: it needs the new bone matrices and the old
  // slot matrices, and the slots must then receive the shifted object matrix.
  HoldAnchor(this);

  const Matrix4 object = *KzGetCurrentMatrix();
  for (int32_t i = 1; i < bone_count; ++i) SetSlotMatrix(i, &object);
  KzLoadMatrixFrom(object);
  if ((flags & kMotModelBound) != 0) {
    // Only the mesh copy drawn this frame is skinned. Sets drawn per mesh list skip skinning,
    // because Disp places each mesh by its bone slot's matrix.
    if ((flags & kMotDrawsPerMeshList) == 0) {
      Kz3DActorUpdateLocal(actor);
      Kz3DActorSkin(actor);
      Kz3DInstanceApply(instances[DrawnCopy()]);
    }
    Disp();
  }
  KzPopMatrix();
}

void MotObjTask::SetSlotMatrix(std::int32_t bone, const Matrix4* base) {
  if (bone <= 0 || bone >= kMotBoneSlotCount) return;
  MotBoneSlot& slot = bone_slots[bone];
  const Matrix4* world = Kz3DActorNodeGetWorldMatrix(BoneNode(this, bone));
  if (world == nullptr) return;
  KzPushMatrix(nullptr);
  KzLoadMatrix(base);
  KzMultMatrix(*world);
  KzStoreMatrix(&slot.world_matrix);
  // Bit n of the mask asks for the anchor point of bone n, so 0x10 means bone 4; for other bones
  // the stored point stays as it was.
  if (((anchor_point_slots >> bone) & 1) != 0) {
    KzLoadMatrixFrom(GetCameraViewToWorldMatrix());
    KzMultMatrix(slot.world_matrix);
    KzTransformPoint(slot.anchor_offset, &slot.anchor_point);
  }
  KzPopMatrix();
}

void MotObjTask::DrawSlotModel(const SlotDrawDescriptor& descriptor) {
  if (descriptor.limit <= 0 || descriptor.slot < 0 || descriptor.slot >= descriptor.limit ||
      descriptor.slot >= kMotBoneSlotCount) {
    return;
  }
  DrawModel(bone_slots[descriptor.slot].model_id);
}

std::int32_t MotObjTask::DrawnCopy() const {
  // kMotOneTree pins drawing to copy 0, except for sets with scale channels, which go on
  // alternating.
  return (flags & (kMotOneTree | kMotScaleChannels)) == kMotOneTree ? 0 : FrameParity();
}

void MotObjTask::Disp() {
  const int32_t parity = DrawnCopy();
  if ((flags & kMotDrawsPerMeshList) == 0) {
    Kz3DModelDraw(model_trees[parity]);
    return;
  }
  Kz3DInstance* instance = instances[parity];
  if (instance == nullptr) return;
  Kz3DInstanceRewind(instance);
  while (Kz3DInstanceElement* element = Kz3DInstanceNextElement(instance)) {
    Kz3DNode* node = element->model_node;
    Kz3DActorNode* actor_node = element->node;
    if (node == nullptr || node->model_count <= 0 || actor_node == nullptr) continue;
    int32_t bone = Kz3DActorNodeGetBoneIndex(actor_node);
    const Kz3DDeformer* deformer = actor_node->deformer;
    // A mesh with a deformer follows the deformer's first bone instead of the node it hangs on.
    if ((actor_node->flags & kActorHasDeformer) != 0 && deformer != nullptr && deformer->bone_count > 0) {
      bone = deformer->bones[0];
    }
    if (bone < 0 || bone >= kMotBoneSlotCount) continue;
    KzSetWorldMatrix(bone_slots[bone].world_matrix);
    for (int32_t i = 0; i < node->model_count && i < kNodeModelSlots; ++i) {
      // Bit i of the mask shows model i: a mask of 5 draws models 0 and 2. Without a deformer
      // every model present is drawn.
      const bool shown = deformer == nullptr || (deformer->envelope_mask & (1u << i)) != 0;
      if (node->models[i] != nullptr && shown) KzDrawObject(node->models[i]);
    }
  }
}

std::int32_t MotObjTask::SelectSlotPart(std::int32_t variant, std::int32_t slot) {
  const PartSlot* part = GetPartSlot(model_set_index, slot);
  if (part == nullptr || slot >= bone_count || slot >= kMotBoneSlotCount) return -1;
  MotBoneSlot& bone = bone_slots[slot];
  // The old part is hidden before the variant is checked, so a number past the end leaves the slot
  // showing nothing.
  if (bone.part_handle != nullptr) {
    Kz3DEnvelopeShow(bone.part_handle, false);
    Kz3DEnvelopeRelease(bone.part_handle);
    bone.part_handle = nullptr;
  }
  // A negative number shows the current variant again. As a number past the end leaves
  // `part_variant` unchanged, this also brings back a part hidden that way.
  if (variant < 0) variant = bone.part_variant;
  if (variant >= part->variant_count) {
    bone.part_value = 0;
    return part->variant_count;
  }
  const PartVariant& chosen = part->variants[variant];
  // A variant without a name is a valid choice that shows no envelope; its anchor offset and value
  // still apply.
  if (chosen.name[0] != '\0') {
    bone.part_handle = Kz3DEnvelopeFind(PartEnvelopeName(this, chosen.name).c_str(), actor);
    Kz3DEnvelopeShow(bone.part_handle, true);
  }
  bone.anchor_offset = chosen.anchor_offset;
  bone.part_value = chosen.value;
  bone.part_variant = static_cast<int16_t>(variant);
  return variant;
}

void MotObjTask::SetNodeVisible(const char* name, bool show) {
  if (name != nullptr) ShowEnvelope(actor, PartEnvelopeName(this, name), show);
}

// Puts the nodes back to the loaded set's rest pose. The slots and channels are not touched, so
// the next StepMotion poses the figure from the motion again.
void MotObjTask::ResetPose() {
  const BodyRecord* record = GetBodyRecord(model_set_index);
  if (actor == nullptr || record == nullptr) return;
  const int32_t bones =
      std::min(Kz3DActorGetNodeCount(actor), static_cast<int32_t>(record->rest_pose.size()));
  for (int32_t bone = 0; bone < bones; ++bone) {
    const ActorBonePose& rest = record->rest_pose[static_cast<size_t>(bone)];
    Kz3DActorNode* node = rest.present ? Kz3DActorGetNode(actor, bone) : nullptr;
    if (node == nullptr) continue;
    Kz3DActorNodeSetTranslation(node, rest.translation.x, rest.translation.y, rest.translation.z);
    Kz3DActorNodeSetRotation(node, rest.rotation.x, rest.rotation.y, rest.rotation.z);
    Kz3DActorNodeSetScale(node, rest.scale.x, rest.scale.y, rest.scale.z);
  }
  KzPushIdentity();
  Kz3DActorUpdateWorld(actor);
  Kz3DActorUpdateLocal(actor);
  KzPopMatrix();
  // Both mesh lists: the one drawn next frame must not keep the old pose.
  RefreshModels();
}

void MotObjTask::RefreshModels() {
  // Skinning comes first, as both instances are then filled from its result; StepMotion fills just
  // the one it draws.
  Kz3DActorSkin(actor);
  Kz3DInstanceApply(instances[0]);
  Kz3DInstanceApply(instances[1]);
}

}  // namespace kwal
