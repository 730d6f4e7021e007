// Camera command dispatch and the jobs of the seven command types.
#include <cmath>

#include "engine/angle_math.h"
#include "platform/log.h"
#include "stage/camera/camera_internal.h"
#include "stage/camera/camera_path_eval.h"
#include "stage/camera/camera_paths.h"
#include "stage/camera/camera_turn_tables.h"
#include "stage/event/event_image.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_state.h"
#include "stage/time_slow.h"

namespace kwal {
namespace {

// Speed is path time per step: at speed 1.5 a step adds 1.5 to the path time.
constexpr float kFrameUnit = 1.0f;
// A cosine of 0.9999 is an angle of about 0.8 degrees.
constexpr float kArrivedCosine = 0.9999f;
constexpr float kLookDistance = 100.0f;

// Path movement honours time-slow: it steps only while both gates are open.
bool TimeSlowLetsStep() { return TimeSlowGate() != 0 && TimeSlowGate2() != 0; }

// The camera's default pose, written when a glide ends.
struct DefaultPose {
  Vec3 position{};
  Vec3 look_at{};
} g_default_pose;

// A record below -1 is a command that did not come from the script, and its words come from
// CameraCommandWord. Any other record is a byte offset into the event image, so word 3 of a record
// at 100 is read at 112. Word 1 is the slot, word 2 the type, and parameters start at word 3. An
// unreadable image word counts as 0.
std::int32_t RecordWord(std::int64_t record, int index) {
  if (record < -1) return CameraCommandWord(record, index);
  return ReadImageWord(GetEventImage(), record + 4 * index).value_or(0);
}

float RecordFloat(std::int64_t record, int index) {
  return ReadImageFloat(GetEventImage(), record + 4 * index).value_or(0.0f);
}

// Goes one divisor-th of the remaining way, so the divisor must not be 0. A divisor that falls by
// one each frame gives equal steps, while a constant one slows down as it gets near.
Vec3 Approach(const Vec3& from, const Vec3& to, int divisor) {
  const float d = static_cast<float>(divisor);
  return {from.x + (to.x - from.x) / d, from.y + (to.y - from.y) / d, from.z + (to.z - from.z) / d};
}

Vec3 Sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(const Vec3& v) { return std::sqrt(Dot(v, v)); }

void AnglesFromLookAt(CameraSlot& slot) {
  LookAnglesToward(slot.look_at, slot.position, &slot.pitch, &slot.yaw);
}

// Evaluates the slot's path at `time` into the pose; false without data.
bool EvaluatePath(CameraSlot& slot, int path, float time, Vec3* position, Vec3* target) {
  float p[3];
  float t[3];
  std::int32_t roll = 0;
  float fov = slot.field_of_view;
  if (!EvalPathTrack(path, time, p, t, &roll, &fov)) {
    ReportCameraPathTheStageLacks(path);
    return false;
  }
  *position = {p[0], p[1], p[2]};
  *target = {t[0], t[1], t[2]};
  // Roll and field of view go straight into the slot, unlike the position and target. A caller
  // that wants only the two points has to put them back, as StartPreset does.
  slot.roll = roll;
  slot.field_of_view = fov;
  return true;
}

// The result counts 32768 to a half turn, so a right angle is about 16384. A vector without length
// gives 0. The cosine is clamped because rounding can push it just past 1, where acos has no
// result.
int AngleBetween(const Vec3& a, const Vec3& b) {
  const float la = Length(a);
  const float lb = Length(b);
  if (la == 0.0f || lb == 0.0f) return 0;
  float c = Dot(a, b) / (la * lb);
  if (c > 1.0f) c = 1.0f;
  if (c < -1.0f) c = -1.0f;
  return static_cast<int>(std::acos(c) * 32768.0f / 3.14159265f);
}

void ComputeTurnDivisor(CameraSlot& slot) {
  const Vec3 look = Sub(slot.look_at, slot.position);
  const Vec3 desired = Sub(slot.desired_look_at, slot.position);
  // Look mode 3, the final turn to a preset, always uses table 2. Otherwise the slot's own table
  // counts, and a number of 6 or more falls back to table 1.
  const int table = slot.look_mode == 3 ? 2 : (slot.turn_table >= 6 ? 1 : slot.turn_table);
  slot.turn_divisor = static_cast<std::int16_t>(CameraTurnDivisor(table, AngleBetween(look, desired)));
}

// ---- Jobs ----

void GlideJob(CameraTask& camera, int index) {
  CameraSlot& slot = camera.slots[index];
  if (slot.glide_counter < slot.glide_frames) {
    ++slot.glide_counter;
    // The counter has already gone up, so the divisor runs from glide_frames down to 1. With three
    // frames and 12 units to go, the divisors 3, 2 and 1 place the camera at 4, 8 and 12.
    const int remaining = slot.glide_frames - slot.glide_counter;
    slot.position = Approach(slot.position, slot.glide_position, remaining + 1);
    slot.look_at = Approach(slot.look_at, slot.glide_look_at, remaining + 1);
    AnglesFromLookAt(slot);
  }
  // A glide of no frames skips the step above and lands here at once. Writing the goal itself also
  // removes any rounding left by the steps.
  if (slot.glide_counter >= slot.glide_frames) {
    slot.position = slot.glide_position;
    slot.look_at = slot.glide_look_at;
    AnglesFromLookAt(slot);
    g_default_pose = {slot.position, slot.look_at};
    // A mode's glide queues behind whatever job the script left running on
    // the slot; this line shows it got its turn.
    if (slot.command_index >= 0 && camera.ring[slot.command_index].record < -1) {
      platform::LogDebug("camera: a mode's glide reached (%.0f, %.0f, %.0f) on slot %d",
                         static_cast<double>(slot.position.x), static_cast<double>(slot.position.y),
                         static_cast<double>(slot.position.z), index);
    }
    // EndJob clears command_index and may start the next command on this slot, so it has to come
    // after everything that reads the slot.
    camera.EndJob(index);
  }
}

// While time-slow holds the path time, the pose is still evaluated and a blend still counts down.
// If the path has no data the pose stays, but the time runs on, so the job still ends.
void MoveJob(CameraTask& camera, int index) {
  CameraSlot& slot = camera.slots[index];
  if (TimeSlowLetsStep()) slot.path_time += slot.speed / kFrameUnit;
  const float end = static_cast<float>(slot.prepared_end);
  if (slot.path_time > end) slot.path_time = end;
  Vec3 position;
  Vec3 target;
  if (EvaluatePath(slot, slot.path_id, slot.path_time, &position, &target)) {
    if (slot.blend_frames > 0) {
      // Three blend frames use the divisors 4, 3 and 2, and the frame after them takes the path's
      // pose itself. For a path standing still 12 units away that gives 3, 6, 9 and 12.
      slot.position = Approach(slot.position, position, slot.blend_frames + 1);
      slot.look_at = Approach(slot.look_at, target, slot.blend_frames + 1);
      --slot.blend_frames;
    } else {
      slot.position = position;
      slot.look_at = target;
    }
    AnglesFromLookAt(slot);
  }
  SaveSlotPose(slot);
  if (slot.path_time >= end) {
    // Blend frames left over from a short move are dropped so that they do not carry into the next
    // path command.
    slot.blend_frames = 0;
    camera.EndJob(index);
  }
}

void StepProximity(CameraSlot& slot) {
  // This distance stands when there are no look points; otherwise the first point replaces it.
  float d = 100.0f;
  for (int i = 0; i < slot.look_point_count; ++i) {
    const CameraLookPoint& p = slot.look_points[i];
    const float distance = Length(Sub({p.x, p.y, p.z}, slot.position));
    if (i == 0 || distance < d) d = distance;
  }
  if (d <= slot.near_distance) {
    slot.acceleration = (0.0f - slot.speed) / slot.end_rate;
  } else if (d < slot.far_distance) {
    // The division is reached only with the distance strictly between near and far, so their
    // difference is above 0. With near 50, far 150, top speed 2, distance 80, speed 1 and middle
    // rate 4, the wanted speed is 1.6 and the acceleration 0.15.
    slot.acceleration =
        (d * slot.max_speed / (slot.far_distance - slot.near_distance) - slot.speed) / slot.middle_rate;
  } else {
    slot.acceleration = (slot.max_speed - slot.speed) / slot.end_rate;
  }
  slot.speed += slot.acceleration;
  if (slot.speed < 0.0f) slot.speed = 0.0f;
  if (slot.speed > slot.max_speed) slot.speed = slot.max_speed;
}

CameraLookPreset& RoutePreset(CameraSlot& slot) {
  const int route = GetStagePosition().route_choice;
  return slot.presets[route >= 0 && route < 3 ? route : 0];
}

// Runs in two halves: the path moves the camera, then the look-at point is turned. prepared_path
// is 0 or more while the path plays and -2 once it is spent. The job ends only in look mode 3.
void FollowStep(CameraTask& camera, int index) {
  CameraSlot& slot = camera.slots[index];
  const bool path_runs = slot.prepared_path >= 0;
  if (path_runs) {
    StepProximityIfOn(slot);
    if (TimeSlowLetsStep()) slot.path_time += slot.speed / kFrameUnit;
    const float end = static_cast<float>(slot.prepared_end);
    const bool finished = slot.path_time >= end;
    if (finished) {
      slot.path_time = end;
      // The speed goes back to 1 because the proximity control may have left it at any value up to
      // the maximum.
      slot.speed = 1.0f;
      slot.acceleration = 0.0f;
    }
    Vec3 position;
    Vec3 target;
    if (EvaluatePath(slot, slot.path_id, slot.path_time, &position, &target)) {
      if (slot.blend_frames > 0) {
        slot.position = Approach(slot.position, position, slot.blend_frames + 1);
        slot.path_target = Approach(slot.path_target, target, slot.blend_frames + 1);
        --slot.blend_frames;
      } else {
        slot.position = position;
        slot.path_target = target;
      }
    }
    SaveSlotPose(slot);
    if (finished) {
      slot.prepared_path = -2;
      // State -2 marks a preset that no command has filled. It takes the pose at the path's end,
      // so the final turn has something to aim at.
      for (CameraLookPreset& preset : slot.presets) {
        if (preset.state == -2) {
          preset.position = slot.position;
          preset.look_at = slot.path_target;
        }
      }
    }
  }
  // Read again because the path may have ended just above; the turn to the preset then starts in
  // the same frame.
  const bool still_running = slot.prepared_path >= 0;
  CameraLookPreset& preset = RoutePreset(slot);
  // In look mode 0 the camera aims exactly where the path does, without any turning, until the
  // path is spent. Only then does it turn to the preset.
  if (slot.follow_look_mode == 0) {
    if (still_running) {
      slot.look_at = slot.path_target;
      slot.desired_look_at = slot.path_target;
      AnglesFromLookAt(slot);
      return;
    }
    slot.desired_look_at = preset.look_at;
    slot.view_byte = 1;
    slot.look_mode = 3;
  } else {
    if (slot.look_point_count > 0) {
      Vec3 sum{};
      float weights = 0.0f;
      for (int i = 0; i < slot.look_point_count; ++i) {
        const CameraLookPoint& p = slot.look_points[i];
        sum = {sum.x + p.x * p.weight, sum.y + p.y * p.weight, sum.z + p.z * p.weight};
        weights += p.weight;
      }
      // A weighted mean: points at x 0 with weight 1 and x 30 with weight 2 give 20. When the
      // weights sum to 0 the previous aim is kept.
      if (weights != 0.0f) slot.desired_look_at = {sum.x / weights, sum.y / weights, sum.z / weights};
      slot.look_point_flag = 1;
    } else {
      slot.look_point_flag = 0;
      // With hold_preset set, the aim follows the path until it ends. Without it, the aim goes to
      // the preset while the path is still running.
      if (slot.hold_preset != 0) {
        slot.desired_look_at = still_running ? slot.path_target : preset.look_at;
      } else {
        slot.desired_look_at = preset.look_at;
      }
      // In this mode the final turn waits for the path to end, the look points to be gone and
      // release to be set.
      if (!still_running && slot.release != 0) slot.look_mode = 3;
    }
  }
  // Only a preset filled by a command pulls the camera itself along. The divisor is constant, so
  // from 160 units away the first step is 10 and the next 9.375.
  if (slot.look_mode == 3 && preset.state == -1) slot.position = Approach(slot.position, preset.position, 16);
  // Turn toward the desired look-at by the turn divisor.
  const Vec3 look = Sub(slot.look_at, slot.position);
  const Vec3 desired = Sub(slot.desired_look_at, slot.position);
  // Adding one keeps a turn divisor of 0 from dividing by zero; it then turns the whole way at
  // once.
  const int n = slot.turn_divisor + 1;
  const float look_len = Length(look);
  const float desired_len = Length(desired);
  if (look_len > 0.0f && desired_len > 0.0f) {
    const Vec3 a = {look.x / look_len, look.y / look_len, look.z / look_len};
    const Vec3 b = {desired.x / desired_len, desired.y / desired_len, desired.z / desired_len};
    const Vec3 turned = {a.x + (b.x - a.x) / n, a.y + (b.y - a.y) / n, a.z + (b.z - a.z) / n};
    const float len = Length(turned);
    // Two opposite directions can cancel out at the halfway point; the look-at point then stays
    // where it is.
    if (len > 0.0f) {
      slot.look_at = {slot.position.x + turned.x / len * kLookDistance,
                      slot.position.y + turned.y / len * kLookDistance,
                      slot.position.z + turned.z / len * kLookDistance};
    }
    AnglesFromLookAt(slot);
    const Vec3 now = Sub(slot.look_at, slot.position);
    const float now_len = Length(now);
    slot.arrived = now_len > 0.0f && std::fabs(Dot(now, desired) / (now_len * desired_len)) > kArrivedCosine;
  } else {
    // A camera standing on either point has no direction to compare, so it counts as arrived and
    // the job can still end.
    slot.arrived = 1;
  }
  if ((slot.arrived != 0 || slot.hold_preset == 0) && slot.look_mode == 3) {
    slot.blend_frames = 0;
    slot.job_ended = 1;
    slot.turn_table = 1;
    // Presets serve one follow only; the next one starts with them unfilled.
    for (CameraLookPreset& p : slot.presets) p.state = -2;
    camera.EndJob(index);
    // EndJob may already have started another command on this slot, so the turn divisor must not
    // be computed over it.
    return;
  }
  // Measured after this frame's turn, for use in the next frame.
  ComputeTurnDivisor(slot);
}

// Plays the path that an earlier path-move command prepared, so that command has to come first.
// Without a prepared path the job only turns the camera.
void StartFollow(CameraTask& camera, int index) {
  CameraSlot& slot = camera.slots[index];
  const std::int64_t record = camera.ring[slot.command_index].record;
  slot.follow_look_mode = RecordWord(record, 3);
  slot.view_byte = 2;
  slot.look_mode = 2;
  if (slot.prepared_path >= 0) {
    slot.path_id = slot.prepared_path;
    slot.path_time = static_cast<float>(slot.prepared_start);
    // The speed at the start becomes the ceiling for the proximity control, so a speed command
    // must run before the follow.
    slot.max_speed = slot.speed;
    slot.acceleration = 0.0f;
    Vec3 position;
    Vec3 target;
    // Without a blend the slot takes the pose one step ahead of the prepared start. With a blend
    // it keeps its present pose, from which the first step eases away.
    if (slot.blend_frames == 0 &&
        EvaluatePath(slot, slot.path_id, slot.path_time + slot.speed / kFrameUnit, &position, &target)) {
      slot.position = position;
      slot.path_target = target;
      slot.look_at = target;
      slot.desired_look_at = target;
      slot.previous_position = position;
    }
  }
  for (CameraLookPreset& preset : slot.presets) {
    if (preset.state == -2) {
      preset.position = slot.position;
      preset.look_at = slot.look_at;
    }
  }
  // Look and aim start out equal, so the first turn divisor is chosen for no angle between them.
  slot.desired_look_at = slot.look_at;
  slot.arrived = 0;
  slot.job_ended = 0;
  slot.release = 0;
  slot.look_point_flag = 0;
  ComputeTurnDivisor(slot);
  SaveSlotPose(slot);
  slot.job = &FollowStep;
  FollowStep(camera, index);
}

void StartPathMove(CameraTask& camera, int index) {
  CameraSlot& slot = camera.slots[index];
  const std::int64_t record = camera.ring[slot.command_index].record;
  const int start = RecordWord(record, 3);
  const int end = RecordWord(record, 4);
  const int path = RecordWord(record, 5);
  const int mode = RecordWord(record, 6);
  // Modes 1 and 2 move nothing: they store the path for a later follow command and end at once.
  if (mode == 1 || mode == 2) {
    slot.prepared_path = static_cast<std::int16_t>(path);
    // Set back by the whole part of the speed, because a step adds the speed before it evaluates.
    // With start 10 and speed 1 it stores 9, and the first step shows 10.
    slot.prepared_start = start - static_cast<int>(slot.speed / kFrameUnit);
    slot.prepared_end = end;
    slot.hold_preset = mode == 1 ? 1 : 0;
    camera.EndJob(index);
    return;
  }
  slot.hold_preset = 1;
  slot.path_id = static_cast<std::int16_t>(path);
  slot.prepared_end = end;
  // Equal start and end times mean a cut to a single pose, with no job left running.
  if (start == end) {
    Vec3 position;
    Vec3 target;
    if (EvaluatePath(slot, path, static_cast<float>(start), &position, &target)) {
      slot.position = position;
      slot.look_at = target;
      AnglesFromLookAt(slot);
    }
    camera.EndJob(index);
    return;
  }
  slot.path_time = static_cast<float>(start) - slot.speed / kFrameUnit;
  slot.job = &MoveJob;
  MoveJob(camera, index);
}

void StartPreset(CameraTask& camera, int index) {
  CameraSlot& slot = camera.slots[index];
  const std::int64_t record = camera.ring[slot.command_index].record;
  const int time = RecordWord(record, 3);
  const int path = RecordWord(record, 4);
  int which = RecordWord(record, 5);
  if (which < 0 || which > 2) which = 0;
  CameraLookPreset& preset = slot.presets[which];
  const int roll = slot.roll;
  const float fov = slot.field_of_view;
  if (EvaluatePath(slot, path, static_cast<float>(time), &preset.position, &preset.look_at))
    preset.state = -1;
  // Evaluating the path overwrote both values in the slot, but a preset must not change the
  // current view.
  slot.roll = roll;
  slot.field_of_view = fov;
  camera.EndJob(index);
}

void StartGlide(CameraTask& camera, int index) {
  CameraSlot& slot = camera.slots[index];
  const std::int64_t record = camera.ring[slot.command_index].record;
  // The record holds seven words after the type: the frames, the position
  // and the look-at. The field of view stays as it is.
  slot.glide_frames = RecordWord(record, 3);
  // The coordinates are whole numbers in the record, so a glide's goal has no fractions.
  slot.glide_position = {static_cast<float>(RecordWord(record, 4)), static_cast<float>(RecordWord(record, 5)),
                         static_cast<float>(RecordWord(record, 6))};
  slot.glide_look_at = {static_cast<float>(RecordWord(record, 7)), static_cast<float>(RecordWord(record, 8)),
                        static_cast<float>(RecordWord(record, 9))};
  slot.glide_counter = 0;
  slot.job = &GlideJob;
  GlideJob(camera, index);  // the first frame of the glide
}

void SetParameter(CameraTask& camera, int index) {
  CameraSlot& slot = camera.slots[index];
  const std::int64_t record = camera.ring[slot.command_index].record;
  // Dispatch stored the type before this job ran. Only the speed is read as a float; the turn
  // table keeps just the low byte of its word.
  switch (slot.job_type) {
    case kCommandSpeed:
      slot.speed = RecordFloat(record, 3);
      break;
    case kCommandBlendFrames:
      slot.blend_frames = RecordWord(record, 3);
      break;
    default:
      slot.turn_table = static_cast<std::uint8_t>(RecordWord(record, 3));
      break;
  }
  camera.EndJob(index);
}

void DropCommand(CameraTask& camera, int index) { camera.EndJob(index); }

}  // namespace

void StepProximityIfOn(CameraSlot& slot) {
  if (slot.proximity_on != 0) StepProximity(slot);
}

// Gives an idle slot a job that can be called like any other.
void CameraIdleJob(CameraTask&, int) {}

// Takes the oldest waiting command for this slot and passes over those of other slots, so the
// slots do not hold each other up. In the ring, state 1 is waiting, 2 is taken and 0 is free. The
// job is only set here; running it is left to the caller.
void CameraTask::Dispatch(int index) {
  CameraSlot& slot = slots[index];
  for (int i = read_index; i != write_index; i = (i + 1) % kCameraRingSize) {
    CameraCommand& command = ring[i];
    if (command.state != 1 || RecordWord(command.record, 1) != index) continue;
    command.state = 2;
    slot.command_index = i;
    const int type = RecordWord(command.record, 2);
    slot.job_type = type;
    switch (type) {
      case kCommandFollowPath:
        slot.job = &StartFollow;
        break;
      case kCommandSpeed:
      case kCommandBlendFrames:
      case kCommandTurnTable:
        slot.job = &SetParameter;
        break;
      case kCommandPreset:
        slot.job = &StartPreset;
        break;
      case kCommandPathMove:
        slot.job = &StartPathMove;
        break;
      case kCommandGlide:
        slot.job = &StartGlide;
        break;
      default:
        // A type no job exists for would keep the camera busy for ever (and
        // `EVENT_WAIT_CAMJOB` waiting); it is dropped at once.
        platform::LogError("KZ_ERROR: camera command of unknown type %d for slot %d dropped", type, index);
        slot.job = &DropCommand;
        break;
    }
    return;
  }
}

// Entries can finish out of order, but read_index passes only freed ones at the front. If entry 1
// ends while entry 0 still runs, it stays at 0, and when entry 0 ends it moves to 2. A job must
// not touch its slot after this call.
void CameraTask::EndJob(int index) {
  CameraSlot& slot = slots[index];
  if (slot.command_index >= 0) ring[slot.command_index].state = 0;
  slot.command_index = -1;
  slot.job = &CameraIdleJob;
  // Has to be set before Dispatch, since the test at the end uses it to tell whether a new command
  // was found.
  slot.job_type = kIdleJob;
  int next = read_index;
  while (next != write_index && ring[next].state == 0) next = (next + 1) % kCameraRingSize;
  read_index = static_cast<std::int16_t>(next);
  // The next command starts at once, so a chain of immediate commands runs
  // within one frame.
  Dispatch(index);
  // An immediate command calls EndJob again from inside this call, so a chain nests one level
  // deeper for each command.
  if (slot.job_type != kIdleJob) slot.job(*this, index);
}

}  // namespace kwal
