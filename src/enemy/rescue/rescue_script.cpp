// The hostage's script: records read from the event file and the waits
// between them, and the display modes a record starts.
#include <algorithm>
#include <cstring>

#include "app/models/model_banks.h"
#include "app/pause/game_state_stack.h"
#include "app/shell/region_language.h"
#include "app/sound/sound_effects.h"
#include "app/sound/sound_streams.h"
#include "enemy/ene_human.h"
#include "enemy/flock/flock_common.h"
#include "enemy/enemy_task.h"
#include "enemy/kinds/enemy_factory.h"
#include "enemy/rescue/rescue_task.h"
#include "engine/angle_math.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/stage_play_globals.h"
#include "stage/subtitles/subtitles.h"

namespace kwal {
namespace {

constexpr std::int32_t kLastOp = 17;
// Bytes of each record by op, the op itself included. Each size must cover the furthest value its
// case reads: op 13 reads a word at offset 12, so it needs 16.
constexpr std::array<std::size_t, kLastOp> kRecordBytes = {4, 4, 4, 8, 8, 4, 8, 8, 8, 8, 8, 4, 8, 16, 8, 8, 8};
constexpr std::int32_t kGunPriority = 0x30004;
constexpr std::int32_t kTurnPriority = 0x10001;
constexpr std::int32_t kBannerPriority = 0x40004;
constexpr std::int32_t kCryPriority = 2;
constexpr std::int32_t kGunModel = 4906;
constexpr std::int32_t kGunNode = 16;
constexpr std::int32_t kTurnLimit = 256;
constexpr float kTooCloseDepth = -5.0f;

bool HoldsPf01Gun(std::int32_t set) { return set == 49 || set == 79 || set == 80 || set == 81; }

}  // namespace

// Runs records back to back until one starts a wait or stops the script. Each record moves the
// position on by at least 4 bytes, so the loop ends at the file's end at the latest.
void RescueTask::RunScript() {
  while (wait_kind == kRescueRunsScript) RunRecord();
}

void RescueTask::RunRecord() {
  const std::optional<std::int16_t> op = RecordHalf(file, script);
  if (!op) {
    platform::LogError("KZ_ERROR: a rescue's script runs past the event file; it stops");
    wait_kind = kRescueStopped;
    return;
  }
  if (*op < 0 || *op >= kLastOp) {
    // Op 17 stops the script; so does any op past it, on the record.
    wait_kind = kRescueStopped;
    return;
  }
  const std::size_t size = kRecordBytes[static_cast<std::size_t>(*op)];
  // With the whole record known to lie in the file, the readers below can use their results
  // without testing them.
  if (script + size > file.size()) {
    platform::LogError("KZ_ERROR: a rescue's script record %d is cut short by the event file's end; it stops", *op);
    wait_kind = kRescueStopped;
    return;
  }
  const std::size_t at = script;
  const auto half = [&](std::size_t offset) { return static_cast<std::int32_t>(*RecordHalf(file, at + offset)); };
  const auto word = [&](std::size_t offset) { return *RecordInt(file, at + offset); };
  switch (*op) {
    case 0:
      play_count = half(2);
      // A count of 0 or less starts no wait, and the next record runs at once. A count of exactly
      // 0 also stops PostCtrl from advancing the motion's time.
      if (play_count > 0) wait_kind = kRescueWaitMotionEnds;
      break;
    case 1:
      wait_value = half(2);
      wait_kind = kRescueWaitClock;
      break;
    case 2:
      wait_value = half(2);
      wait_kind = kRescueWaitFrames;
      break;
    case 3:
      wait_value = half(2);
      second_wait_value = half(4);
      wait_kind = kRescueWaitCamera;
      break;
    case 4:
      ApplyMotion(half(2), static_cast<float>(half(4)), half(6));
      break;
    case 5:
      MotionStart(half(2), this);
      break;
    case 6: {
      // The word holds the bits of a float, so they are copied, not converted: 0x3F800000 sets a
      // speed of 1.0.
      const std::int32_t bits = word(4);
      std::memcpy(&channels[0].speed, &bits, sizeof bits);
      break;
    }
    case 7:
      MotObjTask::flags |= static_cast<std::uint32_t>(word(4));
      break;
    case 8:
      MotObjTask::flags &= ~static_cast<std::uint32_t>(word(4));
      break;
    case 9:
      rescue_flags |= static_cast<std::uint32_t>(word(4));
      break;
    case 10:
      rescue_flags &= ~static_cast<std::uint32_t>(word(4));
      break;
    case 11:
      StartDisplayMode(half(2));
      break;
    case 12:
      PlaySe(word(4));
      break;
    case 13: {
      const std::int32_t voice = word(4);
      PlayVoice(voice, word(12));
      const std::optional<VoiceSubtitle> subtitle = GetVoiceSubtitle(voice, GetLanguageCode());
      if (GetStagePlayGlobals().play_mode != kPlayModeTime && subtitle) {
        AppendSubtitleLine(StartSubtitleCue(subtitle->line, subtitle->frames));
      }
      break;
    }
    case 14: {
      const std::int32_t record = word(4);
      // The offset counts from the file's start. The new enemy takes over the first guard's
      // handle, while the entry's motions and scripts stay as they were.
      if (!guards.empty() && record >= 0 && static_cast<std::size_t>(record) < file.size()) {
        EnemyTask* enemy = CreateEnemyOfKind(file.subspan(static_cast<std::size_t>(record)));
        guards[0].enemy = enemy != nullptr ? enemy->handle : EnemyHandle{};
      }
      break;
    }
    case 15:
      // A value other than 0 replaces the block's success script when CheckEnemy finds the leader
      // killed.
      leader_script = word(4);
      break;
    case 16:
      // The voice is stored first because CryForHelp reads it when its state runs.
      cry_voice = word(4);
      AddState(this, &RescueTask::CryForHelp, kCryPriority, "&RescueTask::CryForHelp", this);
      break;
    default:
      break;
  }
  // The position moves on even when the record began a wait, so the script resumes with the record
  // after it.
  script = at + size;
}

void RescueTask::StepWait() {
  bool done = false;
  switch (wait_kind) {
    case kRescueWaitMotionEnds:
      // Only frames in which the motion has ended lower the count, so a count of 2 waits for two
      // ends.
      if (ended != 0) --play_count;
      done = play_count <= 0;
      break;
    case kRescueWaitClock:
      done = static_cast<float>(wait_value) <= channels[0].time;
      break;
    case kRescueWaitFrames:
      // The count is lowered before the test, so waits of 0 and of 1 both end on the first step.
      done = --wait_value <= 0;
      break;
    case kRescueWaitCamera: {
      const CameraTask* camera = GetCameraTask();
      // The path must match exactly, but its time need only be reached, so a camera step past the
      // wanted frame still counts.
      done = camera != nullptr && camera->slots[0].path_id == wait_value &&
             camera->slots[0].path_time >= static_cast<float>(second_wait_value);
      break;
    }
    default:
      break;
  }
  if (done) wait_kind = kRescueRunsScript;
}

void RescueTask::StartDisplayMode(std::int32_t mode) {
  display_mode = mode;
  switch (mode) {
    case 0:
      if (HoldsPf01Gun(model_set_index)) {
        AddState(this, &RescueTask::pf01Gun, kGunPriority, "&RescueTask::pf01Gun", this);
      } else if (model_set_index == 52) {
        AddState(this, &RescueTask::pm02Gun, kGunPriority, "&RescueTask::pm02Gun", this);
      }
      break;
    case 1:
      AddState(this, &RescueTask::TurnToPlayer, kTurnPriority, "&RescueTask::TurnToPlayer", this);
      break;
    case 2:
      // The pushed state stays up through banner and marker; DispMarker pops it when its frames
      // are over.
      PushGameState(1);
      banner_counter = 0;
      AddState(this, &RescueTask::DispRescue, kBannerPriority, "&RescueTask::DispRescue", this);
      break;
    default:
      break;
  }
}

void RescueTask::DrawGun(const Vec3& offset) {
  if ((rescue_flags & kRescueEnd) != 0) {
    RemoveState(this);
    return;
  }
  // The state stays registered when it can't draw, so the gun appears as soon as the model and its
  // bone are there.
  if ((MotObjTask::flags & 0x1) == 0 || !bone_slots || kGunNode >= bone_count) return;
  KzPushCurrent();
  KzLoadMatrixFrom(bone_slots[kGunNode].world_matrix);
  // Moving after the bone's matrix is loaded makes the offset count along the hand bone's own
  // axes, so the gun follows the hand. A full turn is 0x10000, so the rotations are 270 and 90
  // degrees.
  KzTranslate(offset.x, offset.y, offset.z);
  KzRotateY(0xC000);
  KzRotateX(0x4000);
  DrawModel(kGunModel);
  KzPopMatrix();
}

void RescueTask::pf01Gun() { DrawGun({0.956f, -0.2441f, 0.0721f}); }

void RescueTask::pm02Gun() { DrawGun({0.9709f, -0.308f, 0.1133f}); }

void RescueTask::TurnToPlayer() {
  const float side_x = model_set_index == kHostageModelSetOfSide1 ? -20.0f : 20.0f;
  const Matrix4& to_world = GetCameraToWorldMatrix();
  // The target lies 20 units to one side of the camera and 1 unit along its z axis, so the hostage
  // heads past the player. Row 3 of the matrix holds the camera's place.
  const Vec3 target = {side_x * to_world.m[0][0] + to_world.m[2][0] + to_world.m[3][0],
                       side_x * to_world.m[0][1] + to_world.m[2][1] + to_world.m[3][1],
                       side_x * to_world.m[0][2] + to_world.m[2][2] + to_world.m[3][2]};
  const std::int32_t toward = VecToYawPitch(target.x - position.x, 0.0f, target.z - position.z).yaw;
  // At most 256 of 65536 units are turned per call, about 1.4 degrees. The mask wraps the sum:
  // 0xFFF0 plus 0x100 becomes 0x00F0.
  angle_y = (angle_y + std::clamp<std::int32_t>(AngleDiff(toward, angle_y), -kTurnLimit, kTurnLimit)) & 0xFFFF;
  // View z is negative in front of the camera, so this ends the rescue once the hostage is nearer
  // than 5 units in depth or behind the camera.
  if (CameraViewPoint(position).z > kTooCloseDepth) rescue_flags |= kRescueEnd;
}

}  // namespace kwal
