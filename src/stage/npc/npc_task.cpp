/*
 * Runs a stage character as a set of states ordered by priority. PreCtrl decides whether the NPC
 * must end, Ctrl sets its height, poses and draws it, and PostCtrl steps its job, advances the
 * motion clocks and registers it for collision. They share end_requested: once PreCtrl sets it,
 * the others remove themselves through LeavesForEnd while PreCtrl gives way to the kill. The
 * constructor takes the motion, start frame and end point from the placement record and runs the
 * job once before the states are added.
 */
#include "stage/npc/npc_task.h"

#include "app/models/model_banks.h"
#include "app/pause/pause_state.h"
#include "app/motion/motion_tables.h"
#include "app/shadows/shadow_manager.h"
#include "app/shadows/shadow_registry.h"
#include "engine/direction_angles.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "gamestate/model_ids.h"
#include "platform/log.h"
#include "render3d/render_core_transforms.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/event/event_script_state.h"
#include "stage/npc/npc_attachments.h"
#include "stage/npc/npc_live_table.h"
#include "stage/stage_play_globals.h"
#include "stage/time_slow.h"

namespace kwal {
namespace {

constexpr std::int32_t kNpcModelBank = 116;
// In bytes: words 0 to 3 hold the motion, start frame, end path and end path time, and the job
// follows them at 4 x 2 = 8.
constexpr std::size_t kJobStartOffset = 8;  // parameter word 4
constexpr std::int32_t kAimSlot = 17;
constexpr std::int32_t kCharacterOnFirstSlot = 14;

// State priorities: order group x 65,536 + the level the state runs below.
constexpr std::int32_t kPreCtrlPriority = 1;
constexpr std::int32_t kShadowStatePriority = 1;
// Group 2, level 4: 2 x 65,536 + 4.
constexpr std::int32_t kCtrlPriority = 0x20004;
constexpr std::int32_t kAccessoryPriority = 0x30004;
constexpr std::int32_t kPostCtrlPriority = 0x40001;

std::int16_t ParameterWord(std::span<const std::uint8_t> parameters, std::size_t word) {
  const std::size_t at = word * 2;
  // A word that does not fit in the record reads as 0, so a short record gives defaults instead of
  // a read past its end.
  if (at + 2 > parameters.size()) return 0;
  // Low byte first and signed: the bytes 34 12 give 0x1234, and FF FF gives -1.
  return static_cast<std::int16_t>(parameters[at] | parameters[at + 1] << 8);
}

// The collision radius of a model set, as the enemies have it.
float NpcCollisionRadius(std::int32_t set) {
  if ((set >= 28 && set <= 30) || set == 47) return 20.0f;
  if (set == 33 || (set >= 35 && set <= 41)) return 30.0f;
  if (set == 34) return 50.0f;
  if (set == 45) return 120.0f;
  return 10.0f;
}

// Slots and kinds are paired by index, here bone slot 4 with kind 150, so both lists of a pair
// must keep the same length and order. The longest pair has 19 entries, which shadow_nodes must
// have room for.
constexpr std::int32_t kHumanSlots[] = {4, 3, 2, 1, 7, 8, 13, 14, 17, 19, 20, 24, 25};
constexpr std::int32_t kHumanKinds[] = {150, 152, 160, 159, 154, 155, 162, 163, 151, 156, 157, 164, 165};
constexpr std::int32_t kAccessorySlots[] = {4, 3, 5, 11, 1, 2, 7, 13, 8, 14, 10, 16, 17, 19, 20, 22, 24, 25, 27};
constexpr std::int32_t kAccessoryKinds[] = {47, 49, 119, 127, 57, 58, 51, 60, 53, 62,
                                            56, 65, 48, 54, 55, 50, 63, 64, 59};
// Shared by the three kind lists below, so a change here has to be made in all three.
constexpr std::int32_t kTallSlots[] = {1, 2, 3, 4, 7, 8, 10, 13, 14, 16, 17, 19, 20, 25, 26};
constexpr std::int32_t kSet49Kinds[] = {8, 9, 2, 0, 3, 4, 7, 10, 11, 14, 1, 5, 6, 12, 13};
constexpr std::int32_t kSet51Kinds[] = {25, 26, 19, 17, 20, 21, 24, 27, 28, 31, 18, 22, 23, 29, 30};
constexpr std::int32_t kSet57Kinds[] = {40, 41, 34, 32, 35, 36, 39, 42, 43, 46, 33, 37, 38, 44, 45};

}  // namespace

ShadowNodeList ShadowNodesOf(std::int32_t set) {
  switch (set) {
    case 0: case 1: case 2: case 4: case 5: case 8: case 9:
      return {kHumanSlots, kHumanKinds};
    case 33: case 39:
      return {kAccessorySlots, kAccessoryKinds};
    case 49:
      return {kTallSlots, kSet49Kinds};
    case 51: case 52: case 53: case 54: case 55: case 56:
      return {kTallSlots, kSet51Kinds};
    case 57: case 58:
      return {kTallSlots, kSet57Kinds};
    default:
      // An empty list makes CreateShadowNodes return before it adds the shadow state.
      return {};
  }
}

namespace {

bool TimeSlowLetsClocksRun() { return TimeSlowGate() != 0 && TimeSlowGate2() != 0; }

}  // namespace

NpcTask::NpcTask(std::span<const std::uint8_t> record) : ColliObjTask(this, 10.0f) {
  // A failed Init is logged and construction goes on.
  if (!Init(record)) platform::LogError("KZ_ERROR: an NPC's placement record is shorter than its head");
  model_set_index = sub_type;
  radius = NpcCollisionRadius(model_set_index);

  channels[0].motion = ParameterWord(parameters, 0);
  anchor_point_slots = std::uint64_t{1} << kAimSlot;
  shadow_node_count = 0;
  static_cast<void>(SetupModel(1.0f));
  const std::int16_t start_frame = ParameterWord(parameters, 1);
  // Frame 0 means no start pose is applied here.
  if (start_frame != 0) ApplyMotion(channels[0].motion, static_cast<float>(start_frame), 0);
  end_path = ParameterWord(parameters, 2);
  end_path_time = ParameterWord(parameters, 3);

  RequestMdlBankLoad(kNpcModelBank);
  DrainLoadQueue();

  // The job's offset, wait mode, counter and flags, and the cloths, have to be in place before
  // RunNpcJob below, which starts from them.
  job_offset = kJobStartOffset;
  wait_mode = kNpcRunsJob;
  run_counter = -1;
  npc_flags = kNpcStartFlags;
  end_requested = 0;
  cloth_reset_request = 0;
  cloth_frames = 0;
  if (model_set_index == kNpcClothModelSet) {
    for (std::size_t i = 0; i < cloths.size(); ++i) cloths[i] = MakeCloth(kNpcClothKinds[i]);
  }
  RunNpcJob();

  AddState(this, &NpcTask::PreCtrl, kPreCtrlPriority, "&NpcTask::PreCtrl", this);
  AddState(this, &NpcTask::Ctrl, kCtrlPriority, "&NpcTask::Ctrl", this);
  AddState(this, &NpcTask::PostCtrl, kPostCtrlPriority, "&NpcTask::PostCtrl", this);
  if (model_set_index == 33) {
    AddState(this, &NpcTask::zb01Accessory, kAccessoryPriority, "&NpcTask::zb01Accessory", this);
    attachment_owner = LiveHandle<SystemTask2>::Register(this);
    if (GetNpcAttachmentHooks().create_chains != nullptr) GetNpcAttachmentHooks().create_chains(attachment_owner, *this);
  }
  if (model_set_index == 60 && GetStagePosition().chapter_counter == 1) SetNodeVisible("mask", false);
  CreateShadowNodes();
  character = 0;
}

NpcTask::~NpcTask() {
  attachment_owner.Forget();
  LeaveLiveNpcTable(this);
  for (int i = 0; i < shadow_node_count; ++i) RemoveShadowObject(shadow_nodes[static_cast<std::size_t>(i)]);
  if (shadow_node_count > 0) UnregisterShadowPutter(this);
  DropHeldObjects();
}

void NpcTask::CreateShadowNodes() {
  const ShadowNodeList list = ShadowNodesOf(model_set_index);
  if (list.slots.empty() || !bone_slots) return;
  for (std::size_t i = 0; i < list.slots.size(); ++i) {
    // The shadow gets the address of the bone's matrix, not a copy, so it follows the pose.
    // PutShadow reads it back through caster_data, and bone_slots must not move while the nodes
    // exist.
    CShadowObject* node = AddShadowObject(list.kinds[i], &bone_slots[list.slots[i]].world_matrix);
    // A node that could not be made leaves no gap, so the first shadow_node_count entries are
    // valid.
    if (node != nullptr) shadow_nodes[static_cast<std::size_t>(shadow_node_count++)] = node;
  }
  AddState(this, &NpcTask::AddNpcShadow, kShadowStatePriority, "&NpcTask::AddNpcShadow", this);
}

// Runs once: it registers the NPC and then removes its own state. An NPC that is already ending is
// not registered.
void NpcTask::AddNpcShadow() {
  if (LeavesForEnd()) return;
  RegisterShadowPutter(this);
  RemoveState(this);
}

void NpcTask::PutShadow() {
  if ((MotObjTask::flags & kMotModelBound) == 0 || (npc_flags & kNpcCastsShadows) == 0) return;
  for (int i = 0; i < shadow_node_count; ++i) {
    CShadowObject* node = shadow_nodes[static_cast<std::size_t>(i)];
    const auto* matrix = static_cast<const Matrix4*>(node->caster_data());
    KzSetWorldMatrix(*matrix);
    node->Draw();
  }
}

bool NpcTask::ReachedEndPoint() const {
  const CameraTask* camera = GetCameraTask();
  if (camera == nullptr) return false;
  const CameraSlot& slot = camera->slots[0];
  // The time loses its fraction before the comparison: 120.9 counts as 120, which reaches an end
  // time of 120 but not 121. Only camera slot 0 is looked at.
  return slot.path_id == end_path &&
         static_cast<std::int16_t>(static_cast<std::int32_t>(slot.path_time)) >= end_path_time;
}

void NpcTask::PreCtrl() {
  const EventSkipState& skip = GetEventSkipState();
  const bool skipped = (npc_flags & kNpcEndsOnSkip) != 0 && (skip.skipping != 0 || skip.skip_in_progress != 0);
  if (skipped || ReachedEndPoint()) end_requested = 1;
  if (end_requested == 0) return;
  // An NPC outside collision is killed at once. For the others the kill waits for the next run of
  // this state, which leaves time for the remaining states to see end_requested and drop out.
  if ((npc_flags & kNpcNotCollidable) != 0) KillSelf();
  SetState(this, &NpcTask::KillOnNextRun, this);
}

void NpcTask::KillOnNextRun() { KillSelf(); }

void NpcTask::RemoveThisState() { RemoveState(this); }

// When this returns true the running state has been removed, so the caller must return without
// further work.
bool NpcTask::LeavesForEnd() {
  if (end_requested == 0) return false;
  RemoveState(this);
  return true;
}

// The named state is replaced by one that removes itself, so it goes away on its next run and not
// during this call.
void NpcTask::EndState(const char* name) { SetStateByName(this, &NpcTask::RemoveThisState, name, this); }

float NpcTask::GroundHeight() const {
  const Vec3 above = {position.x, position.y + 1000.0f, position.z};
  const Vec3 below = {position.x, position.y - 1000.0f, position.z};
  // The hit point sits in a shared query result, so it is read before another query can replace
  // it. For y = 50 the ray spans -950 to 1050; with no hit, the stage's floor height is used.
  if (rayTestObjects(below, above, this) != 0) return GetMeshQueryResult().point.y;
  return GetStagePlayGlobals().floor_height;
}

void NpcTask::Ctrl() {
  if (LeavesForEnd()) return;
  // The height is settled before the drawing below, which reads position.
  if ((npc_flags & kNpcKeepsHeight) == 0) position.y = GroundHeight();
  // At speed 0 the motion is not stepped; the model is only placed at its position and angles and
  // drawn in the pose it has.
  if (channels[0].speed != 0.0f) {
    StepMotion();
  } else if ((MotObjTask::flags & kMotModelBound) != 0) {
    KzPushIdentity();
    KzTranslate(position.x, position.y, position.z);
    RotateZYX(static_cast<Angle16>(angle_x), static_cast<Angle16>(angle_y), static_cast<Angle16>(angle_z));
    Disp();
    KzPopMatrix();
  }
  if (model_set_index == kNpcClothModelSet) StepCloths();
  DrawCharacterModel();
}

void NpcTask::StepCloths() {
  // While paused the cloth steps once, so that it is posed, and then holds.
  if (bone_slots && !(IsPaused() && cloth_frames >= 1)) {
    const Matrix4 bone = bone_slots[kClothSlot].world_matrix;
    for (const std::unique_ptr<ICloth>& cloth : cloths) {
      if (cloth == nullptr) continue;
      if (cloth_reset_request != 0) {
        cloth->Reset(bone);
      } else {
        cloth->Simulate(bone);
      }
    }
    // Cleared after the loop so that one request resets all the cloths. While the cloth is held,
    // the request stays pending.
    cloth_reset_request = 0;
    ++cloth_frames;
  }
  if (!IsPaused()) cloth_frames = 0;
  if ((MotObjTask::flags & kMotModelBound) == 0) return;
  for (const std::unique_ptr<ICloth>& cloth : cloths) {
    if (cloth != nullptr) cloth->Draw();
  }
}

void NpcTask::DrawCharacterModel() {
  if (character == 0 || !bone_slots) return;
  const std::int32_t model = GetCharacterModelId(character);
  if (model < 0) return;
  // Pushed only after the early returns, so the stack stays balanced. The push is needed because
  // the bone's matrix then replaces the current one.
  KzPushCurrent();
  KzLoadMatrixFrom(bone_slots[character == kCharacterOnFirstSlot ? 1 : 2].world_matrix);
  RotateZYX(static_cast<Angle16>(0xBFFF), 0, static_cast<Angle16>(0xBFFF));
  if (model_set_index == 49 || (model_set_index >= 79 && model_set_index <= 81)) KzTranslate(0.0f, -0.2f, 0.0f);
  DrawModel(model);
  KzPopMatrix();
}

void NpcTask::PostCtrl() {
  if (LeavesForEnd()) return;
  // Remembered before the job runs. If the job changes the motion, the clocks below are left alone
  // for this run, and the new motion is not moved on before it has been shown.
  const std::int32_t motion = current_motion();
  // The wait is stepped before the test, so a job whose wait ends here continues in the same run.
  StepNpcJobWait();
  if (wait_mode == kNpcRunsJob) RunNpcJob();
  // A run_counter of 0 stops both clocks; the starting value of -1 lets them run.
  if (run_counter != 0 && current_motion() == motion && TimeSlowLetsClocksRun()) {
    channels[0].time += channels[0].speed / MotionFrameUnit;
    channels[1].time += channels[1].speed / MotionFrameUnit;
  }
  if ((npc_flags & kNpcNotCollidable) == 0) {
    // The aim point is refreshed from bone slot 17 before the registration, so the collision side
    // does not get the previous pose's point.
    if (bone_slots) view_aim_point = bone_slots[kAimSlot].anchor_point;
    registerCollisionObject(this);
  }
}

}  // namespace kwal
