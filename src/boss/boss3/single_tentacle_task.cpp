/*
 * Grows a tentacle along one path as scenery, with no hits or strikes. The constructor reads the
 * placement and parameters, Ctrl lengthens the chain, and Disp draws it and moves the task to its
 * tip. The placed pose is kept in base, because Disp overwrites position and angles.
 */
#include "boss/boss3/single_tentacle_task.h"

#include <algorithm>

#include "app/models/model_banks.h"
#include "boss/boss3/boss3_parts_common.h"
#include "boss/boss3/boss3_tentacle_task.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "platform/log.h"
#include "stage/event/event_script_state.h"
#include "world/camera_point.h"

namespace kwal {
namespace {

// Reads the low byte first and keeps the sign: bytes FE FF give -2. The caller must make sure that
// at + 1 is inside the span.
std::int16_t ReadI16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8);
}

}  // namespace

SingleTentacleTask::SingleTentacleTask(std::span<const std::uint8_t> record) {
  const bool placed = Init(record);
  SetKind(kChainTentacle);
  // Guards the three reads below. A short record leaves a task whose only state ends it.
  if (!placed || parameters.size() < kSingleTentacleParameterBytes) {
    platform::LogError("single tentacle: the placement record is too short; nothing grows");
    AddState(this, &KillSelfThunk, kBoss3PartCtrlPriority, "&SingleTentacleTask::Ctrl");
    return;
  }
  base.position = position;
  // The boss's tentacle head, jaws apart as the boss's own hold them while
  // they grow.
  model_set_index = kBoss3TentacleModelSet;
  channels[0].motion = kBoss3TentacleMotion;
  SetupModel(1.0f);
  channels[0].time = kTentacleRestFrame;
  channels[0].speed = 0.0f;
  base.angle_x = angle_x;
  base.angle_y = angle_y;
  base.angle_z = angle_z;
  SetPath(ReadI16(parameters, 0));
  camera_path = ReadI16(parameters, 2);
  camera_time = static_cast<float>(ReadI16(parameters, 4));
  AddState(this, &SingleTentacleTask::Ctrl, kBoss3PartCtrlPriority, "&SingleTentacleTask::Ctrl", this);
  AddState(this, &SingleTentacleTask::Disp, kBoss3PartDispPriority, "&SingleTentacleTask::Disp", this);
}

SingleTentacleTask::~SingleTentacleTask() { Unregister(); }

void SingleTentacleTask::Ctrl() {
  ++counter;
  const EventSkipState& skip = GetEventSkipState();
  const CameraPathProgress camera = GetCameraPathProgress();
  // The path must match as well as the time, so another camera ride cannot end the tentacle.
  if (skip.skip_requested != 0 || skip.skipping != 0 ||
      (camera.path_id == camera_path && camera.time >= camera_time)) {
    KillSelf();
    return;
  }
  // At full length the chain stays as it is until the camera passes or the event is skipped.
  Grow(std::min(path_length, grown + 1.0f / Boss3FrameFactor()), 0, 0.0f);
}

void SingleTentacleTask::Disp() {
  Draw(counter);
  const TentacleSegment& tip = Tip();
  position = tip.position;
  angle_x = tip.angle_x;
  angle_y = tip.angle_y;
  angle_z = tip.angle_z;
  StepMotion();
}

void CreateSingleTentacleTask(std::span<const std::uint8_t> record) {
  if (CurrentTaskForSpawn() == nullptr) return;
  SpawnTask<SingleTentacleTask>(record);
}

}  // namespace kwal
