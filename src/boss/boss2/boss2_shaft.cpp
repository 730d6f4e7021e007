// The second boss's shaft: the camera carried along the looping track, the
// shaft's segments drawn round the camera, the two lights that keep stepping
// ahead of it, the body held on the wall and its weak bone enlarged.
#include <cmath>

#include "app/models/model_banks.h"
#include "app/motion/motion_tables.h"
#include "app/pause/game_state_stack.h"
#include "boss/boss2/boss2_fight_state.h"
#include "boss/boss2/boss2_task.h"
#include "engine/direction_angles.h"
#include "engine/vector_math.h"
#include "render3d/scene_lights.h"
#include "stage/camera/camera_path_eval.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/screen_shake.h"
#include "stage/time_slow.h"

namespace kwal {
namespace {

constexpr int kLight1 = 1;
constexpr int kLight2 = 2;
constexpr int kSpotLight = 2;
constexpr float kLookAhead = 1000.0f;
constexpr float kWallGap = 12.0f;

// Callers divide by this, so a unit that is zero or negative falls back to 1 instead of dividing
// by zero.
float FrameFactor() { return MotionFrameUnit > 0.0f ? MotionFrameUnit : 1.0f; }
bool Level0() { return IsTopStateBelow(1); }

CameraSlot* CurrentSlot() {
  CameraTask* camera = GetCameraTask();
  if (camera == nullptr) return nullptr;
  return &camera->slots[static_cast<std::size_t>(camera->current_slot)];
}

// Sets the whole light on each call, the enable flag included, so a light that was switched off
// comes back with the next call.
void Light(int index, const Vec3& at, std::int32_t yaw, std::int32_t pitch, float range, float intensity) {
  SetLightType(index, kSpotLight);
  SetLightEnableFlag(index, true);
  SetLightPosition(index, at.x, at.y, at.z);
  SetLightDirectionAngles(yaw, pitch, index);
  SetLightRange(index, range, 1.0f, 0.0f, 0.0f);
  SetLightDiffuse(index, 2.0f * intensity, 2.0f * intensity, 2.0f * intensity);
}

}  // namespace

// Aims the raised eye at a point 1000 units ahead of the unraised position, so bobbing and shaking
// tilt the view but keep it on the same spot. With pitch 0 and a raise of 10 the view tips down by
// about 0.57 degrees. The angles are both input and output, 65536 to a turn, and yaw 0 looks along
// negative z.
void Boss2ShaftLook(const Vec3& position, float raise, int* pitch, int* yaw) {
  const float cp = std::cos(static_cast<float>(*pitch) * 6.2831853f / 65536.0f);
  const float sp = std::sin(static_cast<float>(*pitch) * 6.2831853f / 65536.0f);
  const float cy = std::cos(static_cast<float>(*yaw) * 6.2831853f / 65536.0f);
  const float sy = std::sin(static_cast<float>(*yaw) * 6.2831853f / 65536.0f);
  // A positive pitch looks up, as CalcLookAngles answers it.
  const Vec3 ahead{position.x - sy * cp * kLookAhead, position.y + sp * kLookAhead,
                   position.z - cy * cp * kLookAhead};
  const Vec3 eye{position.x, position.y + raise, position.z};
  CalcLookAngles(ahead, eye, pitch, yaw);
}

void SwitchOffBoss2Lights() {
  SetLightEnableFlag(kLight1, false);
  SetLightEnableFlag(kLight2, false);
}

void Boss2Task::StepTrack() {
  // Recorded ahead of the early returns, so it stays current while the track stands still.
  last_camera = GetCameraPos();
  if ((behaviour & (kBoss2Leaping | kBoss2Summoning)) != 0) return;
  if (TimeSlowGate() == 0 || TimeSlowGate2() == 0) return;
  // The fall and rise runs the track at 1.8 while the first-fall bit is clear. With a frame factor
  // of 2 that makes 0.9 track units a frame.
  const float rate = (phase == kBoss2FallAndRise && (behaviour & kBoss2FirstFall) == 0) ? 1.8f : 1.0f;
  StepBoss2Track(track, rate / FrameFactor(), Boss2TrackBackward(form));
}

void Boss2Task::CameraOffset() {
  CameraSlot* slot = CurrentSlot();
  if (slot == nullptr) return;
  if (Level0()) {
    float at[3] = {};
    float target[3] = {};
    std::int32_t roll = 0;
    float fov = 0.0f;
    if (EvalPathTrack(kBoss2CameraTrack, track.time, at, target, &roll, &fov)) {
      // Each loop of the track lowers the height by 200, so after three wraps the sample sits 600
      // lower.
      const float y = at[1] - kBoss2TrackDropPerWrap * static_cast<float>(track.wraps);
      // The slot moves by the change since the last sample, which keeps offsets that others put on
      // it. An all-zero last sample stands for "none yet" and places the camera outright.
      if (adjusted_camera.x != 0.0f || adjusted_camera.y != 0.0f || adjusted_camera.z != 0.0f) {
        slot->position.x += at[0] - adjusted_camera.x;
        slot->position.y += y - adjusted_camera.y;
        slot->position.z += at[2] - adjusted_camera.z;
      } else {
        slot->position = Vec3{at[0], y, at[2]};
      }
      adjusted_camera = Vec3{at[0], y, at[2]};
    }
  }
  float shake_x = 0.0f;
  float shake_y = 0.0f;
  GetScreenShakeOffset(&shake_x, &shake_y);
  Boss2ShaftLook(slot->position, slot->bob.height + shake_y, &slot->pitch, &slot->yaw);
}

void Boss2Task::DrawShaft() {
  const Vec3 eye = GetCameraPos();
  const bool fourth = phase == kBoss2Leap || phase == kBoss2FallAndRise ||
                      (behaviour & (kBoss2Leaping | kBoss2Summoning)) != 0 || position.y > eye.y;
  float heights[4] = {};
  const int count = Boss2ShaftHeights(eye.y, fourth, heights);
  for (int i = 0; i < count; ++i) DrawModelAt(kBoss2ShaftModel, TranslationMatrix({0.0f, heights[i], 0.0f}));
}

// Light 1 either turns slowly in the shaft, follows the boss through a leap, or serves the summon;
// light 2 shines only outside leaps and summons.
void Boss2Task::DriveLights() {
  const Vec3 eye = GetCameraPos();
  const bool leaping = (behaviour & kBoss2Leaping) != 0;
  const bool summon_light = (behaviour & kBoss2SummonLight) != 0;
  if (!leaping && !summon_light) {
    StepBoss2Lights(lights, eye.y, form);
    // At a frame factor of 1 a step of 512 takes 128 frames for a full turn.
    if (Level0()) light_yaw = (light_yaw + static_cast<std::int32_t>(512.0f / FrameFactor())) & 0xFFFF;
    Light(kLight1, Vec3{0.0f, lights.light1_y, 0.0f}, light_yaw, 0, 100.0f, 1.0f);
  } else {
    const Vec3 light1{-9.5f, eye.y, -95.0f};
    Vec3 wanted{-light1.x, 100.0f, -light1.z};
    if (leaping) wanted = Vec3{position.x - light1.x, position.y - light1.y, position.z - light1.z};
    const YawPitch aim = VecToYawPitch(wanted.x, wanted.y, wanted.z);
    if (Level0()) {
      // The signed 16-bit difference picks the shorter way round: from 0xFF00 to 0x0100 it gives
      // 512, not -65024. Only the yaw is eased; the pitch follows its aim at once.
      const auto diff = static_cast<std::int16_t>(static_cast<std::uint16_t>(aim.yaw - light_turn));
      const int most = static_cast<int>(512.0f / FrameFactor());
      light_turn = (light_turn + std::max(-most, std::min(most, static_cast<int>(diff)))) & 0xFFFF;
    }
    if ((behaviour & kBoss2SummonLightCamera) != 0) {
      Light(kLight1, eye, kBoss2CameraLightYaw, 0, 300.0f, 1.0f);
    } else {
      Light(kLight1, light1, light_turn, aim.pitch, 220.0f, 1.0f);
    }
  }
  if (leaping || phase == kBoss2Summon) {
    SetLightEnableFlag(kLight2, false);
  } else {
    // The mirrored yaw makes light 2 turn against light 1.
    Light(kLight2, Vec3{0.0f, lights.light2_y, 0.0f}, 65535 - light_yaw, 0, 100.0f, 1.0f);
  }
}

// Casts a ray sideways from the body and sets it 12 units off the wall it meets. Without a hit the
// position, angles and stored ground stay as they were.
void Boss2Task::ClingToWall(bool average) {
  if ((behaviour & (kBoss2Defeated | kBoss2Entering | kBoss2Leaping)) != 0) return;
  const float yaw = static_cast<float>(angle_y) * 6.2831853f / 65536.0f;
  const Vec3 side{std::cos(yaw), 0.0f, -std::sin(yaw)};
  // The ray starts one unit behind the body, so a body resting exactly on the wall still finds it.
  const Vec3 from{position.x - side.x, position.y, position.z - side.z};
  const Vec3 to{position.x + side.x * 100.0f, position.y, position.z + side.z * 100.0f};
  Vec3 point{};
  if (rayTestStage(from, to, &point) == 0) return;
  // The wall faces back along the ray.
  Vec3 normal{from.x - point.x, 0.0f, from.z - point.z};
  const float length = std::sqrt(normal.x * normal.x + normal.z * normal.z);
  // A hit at the ray's own start has no direction to normalise.
  if (length <= 0.0f) return;
  normal = Vec3{normal.x / length, 0.0f, normal.z / length};
  Vec3 at{point.x + normal.x * kWallGap, point.y, point.z + normal.z * kWallGap};
  // The comparison is exact, so even a tiny change of the normal counts as a new surface.
  const bool new_surface = has_ground && (normal.x != ground_normal.x || normal.y != ground_normal.y ||
                                          normal.z != ground_normal.z);
  if (average && new_surface) {
    // Going only halfway softens the jump between surfaces: from x 0 with a wanted x of 4, the
    // body moves to 2.
    at = Vec3{(position.x + at.x) / 2.0f, (position.y + at.y) / 2.0f, (position.z + at.z) / 2.0f};
  }
  // Taken from the final position, since averaging can move the body off the normal's line.
  const YawPitch facing = VecToYawPitch(at.x - point.x, at.y - point.y, at.z - point.z);
  angle_y = facing.yaw;
  angle_x = facing.pitch;
  angle_z = 49152;
  position = at;
  ground_point = point;
  ground_normal = normal;
  has_ground = true;
}

// The factors multiply what is already there, so this may run only once for each form; a second
// call would enlarge the bone again. The constructor calls it for form 0, and Stagger after
// raising the form.
void Boss2Task::MarkWeakBone() {
  if (!bone_slots) return;
  const Boss2WeakBoneChange change = Boss2WeakBoneFor(form);
  if (change.shrink.slot >= 0) bone_slots[change.shrink.slot].scale_factors[0] *= change.shrink.factor;
  if (change.grow.slot >= 0) bone_slots[change.grow.slot].scale_factors[0] *= change.grow.factor;
}

}  // namespace kwal
