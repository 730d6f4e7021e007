/*
 * Runs a hostage from placement to the event's end as one task with several states. The
 * constructor sets up the model, makes the guards and runs the first script records; then PreCtrl
 * watches for the end, CheckEnemy decides the outcome and points the script at its next part, Ctrl
 * steps the motion, and PostCtrl steps the script's wait. They work together through rescue_flags,
 * script and wait_kind. An outcome is set once and not changed, and the end flag makes the states
 * wind down. CreateRescueTask reads the parameter block first, so a damaged one yields no task.
 */
#include "enemy/rescue/rescue_task.h"

#include <algorithm>

#include "app/scenes/game_globals.h"
#include "app/shadows/shadow_manager.h"
#include "app/shadows/shadow_registry.h"
#include "app/sound/sound_effects.h"
#include "enemy/ene_human.h"
#include "enemy/enemy_task.h"
#include "enemy/kinds/enemy_factory.h"
#include "engine/angle_math.h"
#include "engine/direction_angles.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "gamestate/dynamic_difficulty.h"
#include "gamestate/hook_slots.h"
#include "platform/log.h"
#include "render3d/render_core_transforms.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/display/bonus_disp.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_state.h"
#include "stage/npc/npc_task.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "stage/subtitles/subtitle_lines.h"
#include "stage/time_slow.h"
#include "app/motion/motion_tables.h"
#include "typing/word_box_mgr.h"

namespace kwal {
namespace {

constexpr std::size_t kBlockAt = 20;
constexpr float kHostageRadius = 10.0f;
constexpr std::int32_t kPreCtrlPriority = 1;
constexpr std::int32_t kCheckEnemyPriority = 0x10001;
constexpr std::int32_t kCtrlPriority = 0x20004;
constexpr std::int32_t kPostCtrlPriority = 0x40001;
constexpr std::int32_t kBonusPriority = 0x40001;
constexpr std::int32_t kDifficultyPoints = 100;
constexpr std::int16_t kBonusDelay = 90;
constexpr std::int32_t kMostLives = 9;
constexpr std::int16_t kRescueSeconds = 10;
constexpr std::int32_t kGuardTurnLimit = 256;
constexpr std::int32_t kLookNode = 4;
constexpr std::int32_t kHitNode = 17;
constexpr float kLookWeight = 10.0f;


// Motions in which a guard keeps the way it faces.
bool HoldsItsFacing(int motion) {
  return (motion >= 77 && motion <= 84) || (motion >= 95 && motion <= 107) || (motion >= 118 && motion <= 120) ||
         motion == 122 || motion == 123 || motion == 128 || motion == 129 || motion == 1126;
}

// Keeps the result at 0 or above for a positive divisor: -1 by 3 gives 2.
std::int32_t PositiveRemainder(std::int32_t value, std::int32_t by) { return (value % by + by) % by; }

bool LifeMode() { return GetStagePlayGlobals().play_mode != kPlayModeTime; }

// Turns the shorter way by at most 256 units, and the mask keeps the angle within 0 to 65535
// across the wrap.
std::int32_t TurnToward(std::int32_t from, std::int32_t to) {
  const std::int32_t diff = std::clamp<std::int32_t>(AngleDiff(to, from), -kGuardTurnLimit, kGuardTurnLimit);
  return (from + diff) & 0xFFFF;
}

}  // namespace

RescueTask::RescueTask(std::span<const std::uint8_t> record, std::span<const std::uint8_t> event_file,
                       const RescueBlock& rescue_block)
    : ColliObjTask(this, kHostageRadius), file(event_file), block(rescue_block) {
  if (!Init(record)) platform::LogError("KZ_ERROR: a rescue's placement record is shorter than its head");
  model_set_index = sub_type;
  radius = kHostageRadius;
  const bool side1_plays = model_set_index == kHostageModelSetOfSide1;
  // The side left out of the typing is the one that does not get the bonus. The destructor lifts
  // this again with -1.
  SetKeyboardExcludedSide(side1_plays ? 0 : 1);
  bonus_side = side1_plays ? 1 : 0;

  channels[0].motion = block.start_motion;
  static_cast<void>(SetupModel(1.0f));
  if (block.start_frame != 0) ApplyMotion(block.start_motion, static_cast<float>(block.start_frame), 0);

  // The counter is shared and keeps the last rescue's value. It must be 0 before MakeGuards spawns
  // the danger lights, which end themselves once it reaches the banner's frames.
  RescueMarkerCounter() = 0;
  script = block.first_script;
  random_value = NextRandom();
  // The guards come before the script because op 14 puts an enemy into the first guard and does
  // nothing while the list is empty.
  MakeGuards();
  RunScript();

  AddState(this, &RescueTask::PreCtrl, kPreCtrlPriority, "&RescueTask::PreCtrl", this);
  AddState(this, &RescueTask::CheckEnemy, kCheckEnemyPriority, "&RescueTask::CheckEnemy", this);
  AddState(this, &RescueTask::Ctrl, kCtrlPriority, "&RescueTask::Ctrl", this);
  AddState(this, &RescueTask::PostCtrl, kPostCtrlPriority, "&RescueTask::PostCtrl", this);
  CreateShadowNodes();
}

RescueTask::~RescueTask() {
  ReleaseHeldLine();
  SetKeyboardExcludedSide(-1);
  // The shadow objects were made with the addresses of this task's bone matrices, so they are
  // removed along with it.
  for (int i = 0; i < shadow_node_count; ++i) RemoveShadowObject(shadow_nodes[static_cast<std::size_t>(i)]);
  if (shadow_node_count > 0) UnregisterShadowPutter(this);
}

void RescueTask::MakeGuards() {
  guards.reserve(block.guards.size());
  for (const RescueGuardEntry& entry : block.guards) {
    RescueGuard guard;
    guard.record_offset = entry.record_offset;
    const bool record_in_file = entry.record_offset >= 0 && static_cast<std::size_t>(entry.record_offset) < file.size();
    const std::span<const std::uint8_t> enemy_record =
        record_in_file ? file.subspan(static_cast<std::size_t>(entry.record_offset)) : std::span<const std::uint8_t>{};
    if (!record_in_file) platform::LogError("KZ_ERROR: a rescue guard's record lies outside the event file");
    // Only plain guards get the danger lights: one task spawned before the enemy changes the
    // lights, and one spawned after it puts them back.
    const bool lit = !entry.Passive() && !entry.leader;
    if (lit) SpawnTask<DangerLightTask>(0);
    EnemyTask* enemy = record_in_file ? CreateEnemyOfKind(enemy_record) : nullptr;
    if (lit) SpawnTask<DangerLightTask>(1);
    if (enemy != nullptr) guard.enemy = enemy->handle;
    if (!entry.Passive()) {
      guard.reaction_script = entry.reaction_script;
      guard.execution_motion = entry.execution_motion;
      guard.execution_frame = entry.execution_frame;
      guard.surrender_script = entry.surrender_script;
      guard.leader = entry.leader;
      // Passive guards are not counted, so they need not be killed for the rescue to succeed.
      ++alive_count;
    }
    guards.push_back(guard);
  }
}

void RescueTask::CreateShadowNodes() {
  const bool shadowed = model_set_index == 49 || (model_set_index >= 51 && model_set_index <= 58);
  const ShadowNodeList list = shadowed ? ShadowNodesOf(model_set_index) : ShadowNodeList{};
  if (list.slots.empty() || !bone_slots) return;
  for (std::size_t i = 0; i < list.slots.size() && i < shadow_nodes.size(); ++i) {
    CShadowObject* node = AddShadowObject(list.kinds[i], &bone_slots[list.slots[i]].world_matrix);
    // Nodes that could not be made are skipped, which keeps the used ones packed at the front for
    // the loops over shadow_node_count.
    if (node != nullptr) shadow_nodes[static_cast<std::size_t>(shadow_node_count++)] = node;
  }
  if (shadow_node_count > 0) RegisterShadowPutter(this);
}

void RescueTask::PutShadow() {
  if ((MotObjTask::flags & kMotModelBound) == 0) return;
  for (int i = 0; i < shadow_node_count; ++i) {
    CShadowObject* node = shadow_nodes[static_cast<std::size_t>(i)];
    // The caster data is the bone matrix handed over in CreateShadowNodes, so each shadow is drawn
    // where its bone is now.
    KzSetWorldMatrix(*static_cast<const Matrix4*>(node->caster_data()));
    node->Draw();
  }
}

void RescueTask::PreCtrl() {
  const CameraTask* camera = GetCameraTask();
  // The event ends when the camera reaches the block's end point; the script or TurnToPlayer can
  // also set the flag earlier.
  if (camera != nullptr && camera->slots[0].path_id == block.end_path &&
      camera->slots[0].path_time >= static_cast<float>(block.end_path_time)) {
    rescue_flags |= kRescueEnd;
  }
  if ((rescue_flags & kRescueEnd) != 0) SetState(this, &RescueTask::End, this);
}

void RescueTask::End() {
  guards.clear();
  // A number outside the table means there is no flag to set. Only a 0 is changed, so a flag that
  // already has another value keeps it.
  if (block.event_flag >= 0 && block.event_flag < kEventItemCount) {
    std::int8_t& flag = GetEventItemFlags()[static_cast<std::size_t>(block.event_flag)];
    if (flag == 0) flag = 1;
  }
  KillSelf();
}

void RescueTask::SendGuardTo(RescueGuard& guard, std::int32_t script_offset) {
  auto* human = dynamic_cast<EneHuman*>(guard.enemy.Get());
  // Script offsets count from the file's start, but the enemy's command pointer counts 16-bit
  // units from its own parameter block. For a record at 1000 and a script at 1060, the distance is
  // 1060 - 1020 = 40 bytes, or command 20. Odd or negative distances can't be expressed and are
  // refused.
  const std::int64_t from = static_cast<std::int64_t>(guard.record_offset) + static_cast<std::int64_t>(kBlockAt);
  const std::int64_t distance = static_cast<std::int64_t>(script_offset) - from;
  if (human == nullptr || distance < 0 || distance % 2 != 0) {
    if (human != nullptr) platform::LogError("KZ_ERROR: a rescue guard's script lies before its record; ignored");
    return;
  }
  human->SetCommandPointer(static_cast<std::size_t>(distance / 2));
}

void RescueTask::CheckEnemy() {
  // An ending rescue still counts this frame's kills before it stops
  // checking.
  const bool ending = (rescue_flags & kRescueEnd) != 0;
  // The kills of this frame count before any execution.
  for (RescueGuard& guard : guards) {
    EnemyTask* enemy = guard.enemy.Get();
    if (enemy == nullptr) {
      guard.enemy = {};
      continue;
    }
    if (!enemy->IsDead()) continue;
    enemy->SetFlags(kEnemyPushed);
    // Dropping the handle makes sure a kill is counted once.
    guard.enemy = {};
    // A passive guard, or one who has already executed, has -1 here and does not lower the count.
    if (guard.execution_motion >= 0) {
      --alive_count;
      if (guard.leader) rescue_flags |= kRescueLeaderKilled;
    }
  }
  const bool decided = (rescue_flags & (kRescueRescued | kRescueFailed)) != 0;
  if (!decided) {
    if ((rescue_flags & kRescueLeaderKilled) != 0) {
      Rescued();
      script = static_cast<std::size_t>(leader_script != 0 ? leader_script : block.success_script);
      wait_kind = kRescueRunsScript;
    } else if (alive_count <= 0) {
      Rescued();
      script = static_cast<std::size_t>(block.success_script);
      wait_kind = kRescueRunsScript;
    } else {
      for (RescueGuard& guard : guards) {
        EnemyTask* enemy = guard.enemy.Get();
        if (enemy == nullptr) continue;
        // A leader left alone gives up: with one plain guard and a leader, killing the guard takes
        // the count from 2 to 1, and the rescue succeeds without killing the leader.
        if (guard.leader && alive_count == 1) {
          Rescued();
          script = static_cast<std::size_t>(block.success_script);
          wait_kind = kRescueRunsScript;
        } else if (guard.execution_motion >= 0 && enemy->current_motion == guard.execution_motion &&
                   enemy->channels[0].time >= static_cast<float>(guard.execution_frame)) {
          // Marks the guard as done, so he is not sent to his reaction script below.
          guard.execution_motion = -1;
          Failed();
          script = static_cast<std::size_t>(block.failure_script);
          wait_kind = kRescueRunsScript;
        }
      }
    }
  }
  const bool rescued = (rescue_flags & kRescueRescued) != 0;
  const bool over = (rescue_flags & (kRescueRescued | kRescueFailed)) != 0;
  for (RescueGuard& guard : guards) {
    EnemyTask* enemy = guard.enemy.Get();
    if (enemy == nullptr) continue;
    // A leader who can still execute is not turned toward the hostage. On a rescue he goes to his
    // surrender script, and the -1 keeps that from repeating.
    if (guard.leader && guard.execution_motion >= 0) {
      if (rescued) {
        guard.execution_motion = -1;
        SendGuardTo(guard, guard.surrender_script);
      }
    } else if (!HoldsItsFacing(enemy->current_motion)) {
      const std::int32_t toward = VecToYawPitch(position.x - enemy->position.x, 0.0f, position.z - enemy->position.z).yaw;
      enemy->angle_y = TurnToward(enemy->angle_y, toward);
    }
    if (over && guard.execution_motion >= 0) {
      const bool executing = enemy->current_motion == guard.execution_motion;
      // After a leader's death, a guard in the middle of his execution motion is left to play it.
      // The test comes round each frame, so he gets his reaction script once the motion changes.
      if ((rescue_flags & kRescueLeaderKilled) == 0 || !executing) {
        guard.execution_motion = -1;
        SendGuardTo(guard, guard.reaction_script);
      }
    }
  }
  const bool flag_set = block.event_flag >= 0 && block.event_flag < kEventItemCount &&
                        GetEventItemFlags()[static_cast<std::size_t>(block.event_flag)] != 0;
  // Once the outcome stands and the event flag is set, the human guards go back to their own
  // behaviour and this state has nothing left to do.
  if (over && flag_set) {
    for (RescueGuard& guard : guards) {
      if (auto* human = dynamic_cast<EneHuman*>(guard.enemy.Get())) human->ResetBehaviour();
    }
  }
  if (ending || (over && flag_set)) RemoveState(this);
}

void RescueTask::Rescued() {
  // The first outcome wins, so points, bonus and mode hook are given once even if CheckEnemy calls
  // this for several guards in a frame.
  if ((rescue_flags & (kRescueRescued | kRescueFailed)) != 0) return;
  rescue_flags |= kRescueRescued;
  platform::LogDebug("rescue of model set %d: rescued for side %d", model_set_index, bonus_side);
  AddDifficultyPoints(kDifficultyPoints);
  bonus_countdown = kBonusDelay;
  if (LifeMode()) {
    // Lives stop at 9: with 8 there is room for one, with 9 the amount is 0. Then no life is added
    // later, though the display is still created.
    const std::int32_t room = std::max(0, kMostLives - GetSideRecord(bonus_side).lives);
    bonus_amount = static_cast<std::int16_t>(std::min(1, room));
    if (bonus_amount > 0) AddState(this, &RescueTask::AddBonusLife, kBonusPriority, "&RescueTask::AddBonusLife", this);
    CreateBonusDisp(kBonusDispRescueLife, bonus_amount, bonus_side);
  } else {
    bonus_amount = kRescueSeconds;
    AddState(this, &RescueTask::AddBonusTime, kBonusPriority, "&RescueTask::AddBonusTime", this);
    CreateBonusDisp(kBonusDispRescueSeconds, kRescueSeconds, bonus_side);
  }
  RunModeHook1();
}

void RescueTask::Failed() {
  if ((rescue_flags & (kRescueRescued | kRescueFailed)) != 0) return;
  rescue_flags |= kRescueFailed;
  platform::LogDebug("rescue of model set %d: failed, no bonus for side %d", model_set_index, bonus_side);
  AddDifficultyPoints(-kDifficultyPoints);
  const std::int32_t r = random_value;
  // For a random value of 0 or above this differs from the scream CryForHelp picks, since 1 is
  // added to an even value and 2 to an odd one. With 4 the cry uses index 1 and this uses 5 % 3 =
  // 2.
  PlaySe(HostageScream(model_set_index, PositiveRemainder(r + r % 2 + 1, 3)));
  CreateBonusDisp(kBonusDispNoBonus, 0, bonus_side);
  RunModeHook2();
}

void RescueTask::AddBonusLife() {
  // The old count is tested, so from 90 the bonus comes on the ninety-first call. An ending rescue
  // pays at once instead of waiting.
  if (bonus_countdown-- != 0 && (rescue_flags & kRescueEnd) == 0) return;
  AddPlayerLife(bonus_side, bonus_amount);
  RemoveState(this);
}

void RescueTask::AddBonusTime() {
  if (bonus_countdown-- != 0 && (rescue_flags & kRescueEnd) == 0) return;
  // The bonus is kept in seconds, while play time is added in frames.
  AddPlayTime(bonus_amount * FrameRate);
  RemoveState(this);
}

float RescueTask::FloorHeight() const {
  // Starting 10 units above the feet lets the ray find a floor the hostage has sunk slightly into.
  // Its own mesh is ignored, and with no hit the stage's floor height is used.
  const Vec3 above = {position.x, position.y + 10.0f, position.z};
  const Vec3 below = {position.x, position.y - 1000.0f, position.z};
  if (rayTestObjects(below, above, this) != 0) return GetMeshQueryResult().point.y;
  return GetStagePlayGlobals().floor_height;
}

void RescueTask::Ctrl() {
  if ((rescue_flags & kRescueEnd) != 0) {
    RemoveState(this);
    return;
  }
  if ((rescue_flags & kRescueNoFloor) == 0) position.y = FloorHeight();
  StepMotion();
}

Vec3 RescueTask::NodeWorldPosition(int node) const {
  // Without such a bone the task's own position stands in, so callers always get a usable point.
  if (!bone_slots || node < 0 || node >= bone_count) return position;
  const Matrix4& m = bone_slots[static_cast<std::size_t>(node)].world_matrix;
  return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

void RescueTask::PostCtrl() {
  if ((rescue_flags & kRescueEnd) != 0) {
    RemoveState(this);
    return;
  }
  // Remembered because the script below may change the motion; a motion just started then keeps
  // its start time this frame instead of being advanced at once.
  const std::int32_t motion = channels[0].motion;
  StepWait();
  if (wait_kind == kRescueRunsScript) RunScript();
  // A play count of 0 freezes the motion, and so does either time slow gate while it returns 0.
  if (play_count != 0 && channels[0].motion == motion && TimeSlowGate() != 0 && TimeSlowGate2() != 0) {
    channels[0].time += channels[0].speed / MotionFrameUnit;
    channels[1].time += channels[1].speed / MotionFrameUnit;
  }
  if ((rescue_flags & kRescueNoLookPoint) == 0) {
    Vec3 look = NodeWorldPosition(kLookNode);
    look.y += 1.0f;
    AddCameraLookPoint(look, kLookWeight, false);
  }
  if ((rescue_flags & kRescueNoHit) == 0) {
    // The view position is refreshed before registering, so the collision entry goes in with this
    // frame's place.
    view_position = CameraViewPoint(NodeWorldPosition(kHitNode));
    registerCollisionObject(this);
  }
}

RescueTask* CreateRescueTask(std::span<const std::uint8_t> record) {
  std::span<const std::uint8_t> file = GetEventImage();
  const bool inside = !file.empty() && record.data() >= file.data() && record.data() < file.data() + file.size();
  // A record handed in on its own is its own file: its offsets count from it.
  if (!inside) file = record;
  // Guard and script offsets count from the file's start, so the record's own place is needed: a
  // record at 400 has its block at 420.
  const std::size_t record_at = inside ? static_cast<std::size_t>(record.data() - file.data()) : 0;
  const char* error = nullptr;
  const std::optional<RescueBlock> block = ReadRescueBlock(file, record_at + kBlockAt, &error);
  if (!block) {
    platform::LogError("KZ_ERROR: %s; no rescue", error != nullptr ? error : "a damaged rescue record");
    return nullptr;
  }
  SYSTEM_TASK* current = CurrentTask();
  // The new task joins the running task's list, so none can be made outside a task.
  if (current == nullptr) return nullptr;
  // The task reads its script from this file for as long as it lives, so the bytes must outlast
  // it.
  return CreateTask<RescueTask>(current->list, current, nullptr, record, file, *block);
}

void SpawnRescueTask(std::span<const std::uint8_t> record) { static_cast<void>(CreateRescueTask(record)); }

}  // namespace kwal
