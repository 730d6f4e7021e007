// The NPC's job states (job command 11) and its accessory: a gun in the
// right hand, two hand-held objects, the lamps, the fade, the chained
// accessory with its sparks.
#include <cmath>

#include "app/models/model_banks.h"
#include "app/motion/motion_tables.h"
#include "app/pause/pause_state.h"
#include "app/scenes/game_globals.h"
#include "app/sound/sound_effects.h"
#include "engine/angle_math.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "render3d/mesh_iterators.h"
#include "render3d/node_tree.h"
#include "render3d/scene_lights.h"
#include "stage/camera/camera_path_eval.h"
#include "stage/camera/camera_task.h"
#include "stage/effects/effect_hooks.h"
#include "stage/npc/npc_task.h"

namespace kwal {
namespace {

constexpr std::int32_t kGunPriority = 0x30004;
constexpr std::int32_t kHeldJobPriority = 0x30001;
constexpr std::int32_t kHeldPutPriority = 0x30004;
constexpr std::int32_t kFadePriority = 0x10004;

constexpr std::int32_t kGunModel = 4906;
constexpr std::int32_t kRightHandSlot = 16;
constexpr std::int32_t kLeftHandSlot = 10;
constexpr std::int32_t kLampBodyModel = 405;
constexpr std::int32_t kLampFlameModel = 406;
constexpr std::int32_t kLampLight = 3;
constexpr std::int32_t kLampFlightPath = 321;
// The accessory's sparks as it is worked on.
constexpr std::int32_t kAccessorySparkEffect = 86;
constexpr float kFadeFrames = 100.0f;

bool ModelShown(const MotObjTask& task) { return (task.flags & kMotModelBound) != 0; }

// The held objects: a plain motion part bound to its model set and motion.
std::unique_ptr<MotObjTask> MakeHeldObject(std::int32_t model_set, std::int32_t motion) {
  auto object = std::make_unique<MotObjTask>();
  object->model_set_index = static_cast<std::int16_t>(model_set);
  object->channels[0].motion = motion;
  static_cast<void>(object->SetupModel(1.0f));
  // The hand's matrix sets the object's position on each step of st1_p01_g_JobPut, so its own
  // horizontal root motion is switched off.
  object->flags &= ~kMotRootMotionXZ;
  return object;
}

// Position and angles of a held object from a hand's matrix.
void PlaceAtSlot(MotObjTask& object, const Matrix4& hand) {
  // The angle and translation calls read the current matrix, so the hand's matrix is loaded there
  // for a moment. The push and pop keep the caller's matrix unchanged.
  KzPushCurrent();
  KzLoadMatrixFrom(hand);
  const EulerAngles angles = MatrixToAnglesZYX();
  Vec3 origin{};
  KzGetTranslation(&origin);
  KzPopMatrix();
  object.angle_x = angles.x;
  object.angle_y = angles.y;
  object.angle_z = angles.z;
  object.position = origin;
}

// Every material of every model of the tree: black, with the given alpha.
void SetModelTreeColour(Kz3DNode* node, float alpha) {
  // Walks siblings in the loop and children by recursion; a null node ends either one, so an empty
  // tree is fine.
  for (; node != nullptr; node = node->sibling) {
    // The count is also capped at the size of the node's model array.
    for (std::int32_t i = 0; i < node->model_count && i < kNodeModelSlots; ++i) {
      Kz3DMeshIter* iter = Kz3DMeshIterCreate(node->models[i]);
      if (iter == nullptr) continue;
      while (Kz3DMesh* mesh = Kz3DMeshIterNext(iter)) {
        Kz3DMaterialSetDiffuse(iter, 0, 0, 0);
        mesh->material.Diffuse.a = alpha;
      }
      Kz3DMeshIterFree(iter);
    }
    SetModelTreeColour(node->child, alpha);
  }
}

// `DrawNpcLamp`: the lamp at the current matrix, its flame bobbing and
// turning, and scene light 3 flickering at its place.
void DrawNpcLamp(int mode) {
  const std::uint32_t s = SceneFrameCounter;
  DrawModel(kLampBodyModel);
  // The bob and the turn stay in the current matrix on return, so callers push a matrix first and
  // pop it afterwards.
  KzTranslate(0.0f, KzSin(static_cast<Angle16>(s * 1024)) * 0.02f, 0.0f);
  KzRotateY(static_cast<Angle16>(s * 512));
  DrawModel(kLampFlameModel);
  // Brings the sine into the range 0.5 to 1.0: -1 gives 0.5, 0 gives 0.75 and 1 gives 1.0. The
  // light therefore dims to half but never goes out.
  const float v = (KzSin(static_cast<Angle16>(s * 512)) + 1.0f) * 0.25f + 0.5f;
  Vec3 origin{};
  // Read after the bob above, so the light moves up and down with the flame.
  KzGetTranslation(&origin);
  SetLightEnableFlag(kLampLight, true);
  SetLightType(kLampLight, kLightPoint);
  SetLightPosition(kLampLight, origin.x, origin.y, origin.z);
  // Mode 0, the lamp in the hand, gives equal red, green and blue; the flying lamp passes 1 and
  // gets no red, at most 0.7 green and 0.9 blue.
  if (mode == 0) {
    SetLightDiffuse(kLampLight, v, v, v);
  } else {
    SetLightDiffuse(kLampLight, 0.0f, 0.7f * v, 0.9f * v);
  }
  SetLightRange(kLampLight, 5.6f, 0.98f, 0.0f, 0.0f);
  ApplySceneLight(kLampLight);
}

}  // namespace

// Adds the state that carries out a job, under the name by which it can later be ended. Kind 0
// picks the gun state by model set and adds nothing for sets other than 49 and 51 to 59. An
// unknown kind does nothing.
void NpcTask::StartJob(std::int32_t kind) {
  switch (kind) {
    case 0:
      if (model_set_index == 49) {
        AddState(this, &NpcTask::pfGun, kGunPriority, "&NpcTask::pfGun", this);
      } else if (model_set_index >= 51 && model_set_index <= 59) {
        AddState(this, &NpcTask::pmGun, kGunPriority, "&NpcTask::pmGun", this);
      }
      break;
    case 1:
      AddState(this, &NpcTask::st1_p01_g_Job, kHeldJobPriority, "&NpcTask::st1_p01_g_Job", this);
      break;
    case 2:
      AddState(this, &NpcTask::ch2_p00_c_Job, kGunPriority, "&NpcTask::ch2_p00_c_Job", this);
      break;
    case 3:
      // Kinds 3 and 4 share this counter, so it has to restart before either state runs.
      job_frames = 0;
      AddState(this, &NpcTask::end_03_dz_Job, kFadePriority, "&NpcTask::end_03_dz_Job", this);
      break;
    case 4:
      job_frames = 0;
      AddState(this, &NpcTask::end_05_mm_Job, kFadePriority, "&NpcTask::end_05_mm_Job", this);
      break;
    default:
      break;
  }
}

// Draws the gun at an offset measured in the right hand's own space, because the bone's matrix
// replaces the current one before the translation. Nothing is drawn without a bound model and bone
// slots. pfGun and pmGun differ only in the offset they pass.
void NpcTask::DrawGun(const Vec3& offset) {
  if (!ModelShown(*this) || !bone_slots) return;
  KzPushCurrent();
  KzLoadMatrixFrom(bone_slots[kRightHandSlot].world_matrix);
  KzTranslate(offset.x, offset.y, offset.z);
  KzRotateY(static_cast<Angle16>(0xC000));
  KzRotateX(static_cast<Angle16>(0x4000));
  DrawModel(kGunModel);
  KzPopMatrix();
}

void NpcTask::pfGun() {
  if (!LeavesForEnd()) DrawGun({0.956f, -0.2441f, 0.0721f});
}

void NpcTask::pmGun() {
  if (!LeavesForEnd()) DrawGun({0.9709f, -0.308f, 0.1133f});
}

// Runs once as the set-up of the held-object job: it hides two nodes of the model and creates an
// object for each hand. It then hands over to st1_p01_g_JobStep, which picks the objects' motions,
// and adds st1_p01_g_JobPut, which places them. DropHeldObjects undoes all this.
void NpcTask::st1_p01_g_Job() {
  if (LeavesForEnd()) return;
  SetNodeVisible("lte", false);
  SetNodeVisible("rte", false);
  left_held = MakeHeldObject(65, 281);
  right_held = MakeHeldObject(66, 284);
  SetState(this, &NpcTask::st1_p01_g_JobStep, this);
  AddState(this, &NpcTask::st1_p01_g_JobPut, kHeldPutPriority, "&NpcTask::st1_p01_g_JobPut", this);
}

void NpcTask::st1_p01_g_JobStep() {
  if (LeavesForEnd()) return;
  if (!left_held || !right_held) {
    // Dropped by job command 22: nothing left to hold.
    RemoveState(this);
    return;
  }
  // Both objects take their time from the NPC's motion, so hands and objects cannot drift apart.
  right_held->channels[0].time = motion_frame();
  left_held->channels[0].time = right_held->channels[0].time;
  // Motions are switched only at frame 0, when the NPC's motion begins. Motion 270 keeps the ones
  // set at creation, 271 starts 282 and 285, 272 starts 283 and 286, and any other drops the
  // objects.
  if (motion_frame() != 0.0f) return;
  switch (current_motion()) {
    case 270:
      break;
    case 271:
      MotionStart(282, left_held.get());
      MotionStart(285, right_held.get());
      break;
    case 272:
      MotionStart(283, left_held.get());
      MotionStart(286, right_held.get());
      break;
    default:
      DropHeldObjects();
      RemoveState(this);
      break;
  }
}

void NpcTask::st1_p01_g_JobPut() {
  if (LeavesForEnd()) return;
  const std::int32_t motion = current_motion();
  // Leaving motions 270 to 272 ends the placing at once, but the objects themselves stay until
  // st1_p01_g_JobStep or job command 22 drops them.
  if ((motion < 270 || motion > 272) || !left_held || !right_held) {
    RemoveState(this);
    return;
  }
  if (!ModelShown(*this) || !bone_slots) return;
  // Placing comes before StepMotion, so the objects are stepped at this frame's hand positions.
  PlaceAtSlot(*left_held, bone_slots[kLeftHandSlot].world_matrix);
  PlaceAtSlot(*right_held, bone_slots[kRightHandSlot].world_matrix);
  left_held->StepMotion();
  right_held->StepMotion();
}

// Shows the hidden nodes again and frees the objects. Each hand is tested by itself, so a call
// with nothing held changes no node. The step method was set without a name of its own, so it is
// ended as st1_p01_g_Job.
void NpcTask::DropHeldObjects() {
  if (left_held) {
    SetNodeVisible("lte", true);
    left_held.reset();
  }
  if (right_held) {
    SetNodeVisible("rte", true);
    right_held.reset();
  }
  // The states that used them end with them.
  EndState("&NpcTask::st1_p01_g_Job");
  EndState("&NpcTask::st1_p01_g_JobPut");
}

void NpcTask::ch2_p00_c_Job() {
  if (LeavesForEnd() || !ModelShown(*this) || !bone_slots) return;
  KzPushCurrent();
  // The lamp hangs from the left hand, while DrawGun uses the right; the offset and turns that
  // follow are relative to that bone.
  KzLoadMatrixFrom(bone_slots[kLeftHandSlot].world_matrix);
  KzTranslate(1.2673f, -0.07319f, -0.2078f);
  KzRotateY(static_cast<Angle16>(0x164A));
  KzRotateX(static_cast<Angle16>(0x7895));
  KzRotateZ(static_cast<Angle16>(0xED4E));
  DrawNpcLamp(0);
  KzPopMatrix();
}

void NpcTask::end_05_mm_Job() {
  if (LeavesForEnd() || !ModelShown(*this)) return;
  float place[3] = {};
  std::int32_t angles[3] = {};
  // When the path gives no pose, no lamp is drawn, but the frame count below still goes on.
  if (EvalPathPose(kLampFlightPath, static_cast<float>(job_frames) / MotionFrameUnit, place, angles)) {
    // Starts from identity rather than the current matrix, because the path's pose is used as it
    // stands and not relative to a bone.
    KzPushIdentity();
    KzTranslate(place[0], place[1], place[2]);
    KzRotateZ(static_cast<Angle16>(angles[2]));
    KzRotateY(static_cast<Angle16>(angles[1]));
    KzRotateX(static_cast<Angle16>(angles[0]));
    DrawNpcLamp(1);
    KzPopMatrix();
  }
  // Counted after drawing, so the first lamp is drawn at path time 0, and a pause holds it where
  // it is.
  if (!IsPaused()) ++job_frames;
}

void NpcTask::end_03_dz_Job() {
  if (LeavesForEnd() || !ModelShown(*this)) return;
  if (!IsPaused()) ++job_frames;
  // Alpha rises with the frames: 50 give 0.5, and from 100 on it stays at 1. The count goes up
  // first, so the first unpaused frame shows 0.01.
  const float f = std::fmin(static_cast<float>(job_frames) / kFadeFrames, 1.0f);
  // There is a model tree for each frame parity, so the colour is set again each frame on the one
  // now in use.
  SetModelTreeColour(model_trees[FrameParity()], f);
}

// Draws two models fixed to bones 16 and 4, then adds a sound and sparks at set frames of one
// motion. The drawing comes before the pause and camera tests, so the models stay visible when
// those tests stop the sparks.
void NpcTask::zb01Accessory() {
  if (LeavesForEnd() || !ModelShown(*this) || !bone_slots) return;
  KzPushCurrent();
  KzLoadMatrixFrom(bone_slots[16].world_matrix);
  KzTranslate(4.1667f, -8.3683f, 0.3589f);
  DrawModel(3821);
  // Loading replaces the whole matrix, so the first model's offset is gone and one push and pop
  // serve both.
  KzLoadMatrixFrom(bone_slots[4].world_matrix);
  KzTranslate(1.578f, -2.4486f, 0.0588f);
  DrawModel(3817);
  KzPopMatrix();
  const CameraTask* camera = GetCameraTask();
  if (camera == nullptr || camera->slots[0].path_id != 180 || current_motion() != 732 || IsPaused()) return;
  const auto frame = static_cast<std::int32_t>(motion_frame());
  int slot = -1;
  // Frames 15 and 41 spark at bone slot 27, frames 29 and 54 at slot 22; on any other frame slot
  // stays -1 and the method returns.
  if (frame == 15 || frame == 41) slot = 27;
  if (frame == 29 || frame == 54) slot = 22;
  if (slot < 0) return;
  PlaySe(0x110EA9);
  const Matrix4& at = bone_slots[slot].world_matrix;
  // Row 3 of the bone's matrix holds its translation, so the sparks start at the bone itself.
  Effects().CreateFcvEffect(kAccessorySparkEffect, {at.m[3][0], at.m[3][1], at.m[3][2]}, EffectAngles{}, 1.0f,
                            0);
}

}  // namespace kwal
