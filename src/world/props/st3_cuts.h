#pragma once
// The third area's props placed by a P record, each with its effect:
// `TST3KanaamiCut` (kind 45) a fence cut open frame by frame with sparks,
// `TST3DoorCut` (kind 46) a door cut open that then falls, and `TST3Reiki`
// (kind 47) a spirit light looping at seven spots, drawn only at the spots
// in the camera's horizontal view. Each stops its effects and goes at its
// end point.

#include <cstdint>

#include "world/dynamic/dynamic_class.h"
#include "world/effects/fcv_eff_class.h"
#include "world/put_task.h"

namespace kwal {

inline constexpr std::int32_t kFenceCutEffect = 42;
inline constexpr std::int32_t kFenceCutFirstModel = 3200;
inline constexpr std::int32_t kFenceFallFirstModel = 3190;
inline constexpr std::int32_t kDoorCutEffect = 41;
inline constexpr std::int32_t kDoorCutAnimation = 170;
inline constexpr std::int32_t kDoorCutFirstModel = 3098;
inline constexpr std::int32_t kDoorCutFrameModel = 2585;
inline constexpr std::int32_t kSpiritLightEffect = 44;
inline constexpr std::int32_t kSpiritGlowEffect = 37;
inline constexpr int kSpiritSpotCount = 7;

class TST3KanaamiCut : public TPutTask {
 public:
  explicit TST3KanaamiCut(const PutBody& body);
  void ctrl() override;
  void disp() override;

  PutBody body;
  fcvEffClass effect;
  std::int32_t state = 0;
  float timer = 0.0f;
  float second_timer = 0.0f;
  std::int32_t model = kFenceCutFirstModel;
};

class TST3DoorCut : public TPutTask {
 public:
  explicit TST3DoorCut(const PutBody& body);
  void ctrl() override;
  void disp() override;

  PutBody body;
  fcvEffClass effect;
  DynamicClass animation;
  std::int32_t state = 0;
  float timer = 0.0f;
  float second_timer = 0.0f;
  std::int32_t model = kDoorCutFirstModel;
};

class TST3Reiki : public TPutTask {
 public:
  explicit TST3Reiki(const PutBody& body);
  void ctrl() override;
  void disp() override;

  PutBody body;
  fcvEffClass light;
  fcvEffClass glow;
};

// Whether a world point lies in front of the camera within its horizontal
// view: in camera space z not above 0 and |x| below |z| x 320 / the
// projection scale + 10.
bool IsInHorizontalView(const Matrix4& view, float projection_scale, const Vec3& point);

}  // namespace kwal
