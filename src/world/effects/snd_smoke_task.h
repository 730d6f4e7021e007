#pragma once
// `SndSmokeTask` (put kind 37): distant smoke puffs beside the track. Every
// 60 steps, while the camera looks sideways (its heading more than 8192 off
// both 0 and 32768), it puts FCV effect 26 on the ground 60 to 90 units
// ahead of the camera within a quarter turn of its heading, 25 further down
// -z, unless that lands within 20 of the track's middle (x from -20 to 20).
// It ends when the camera runs on path 20 and draws nothing itself.

#include <cstdint>

#include "engine/math_types.h"
#include "world/put_task.h"

namespace kwal {

inline constexpr std::int32_t kSmokeEffect = 26;
inline constexpr std::int32_t kSmokeInterval = 60;
inline constexpr std::int32_t kSmokeEndPath = 20;

// Whether a heading (16-bit) looks sideways.
bool IsSmokeHeadingSideways(std::int32_t heading);
// Where a puff goes from the camera at `eye` with `heading`, turned by
// `turn` and `distance` ahead (the ground height not yet applied).
Vec3 SmokePuffPoint(const Vec3& eye, std::int32_t heading, std::int32_t turn, float distance);

class SndSmokeTask : public TPutTask {
 public:
  void ctrl() override;

  std::int32_t frame_counter = 0;
};

// Put kind 37's factory: the task as a child of the running task (the body
// is not read).
void CreateSndSmokeTask(const PutBody& body);

// The camera as the smoke sees it: null is the live camera.
struct SmokeCamera {
  std::int32_t path_id = -1;
  Vec3 eye{};
  std::int32_t heading = 0;
};
using SmokeCameraSource = SmokeCamera (*)();
void SetSmokeCameraSource(SmokeCameraSource source);

}  // namespace kwal
