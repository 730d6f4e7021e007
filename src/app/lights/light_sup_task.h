#pragma once
// `LightSupTask`: fades a directional scene light to the colours and angles
// of a light record over a number of frames. Point and spot records (and a
// directional record on a light that is not directional) apply at once.
// A later `EVENT_SETLPARA` raises the stop flag, and every running fade jumps
// to its target on its next step.

#include <cstdint>

#include "app/objects/system_task_level_check.h"
#include "render3d/scene_lights.h"

namespace kwal {

class LightSupTask : public virtual SystemTaskLevelCheck {
 public:
  LightSupTask(const LightRecord& record, std::int32_t duration);

  void ctrl();
  void close();

  std::int32_t frame_count() const { return count_; }
  std::int32_t duration() const { return duration_; }

 private:
  void SetTargets();

  int index_;
  std::int32_t type_;
  std::int32_t duration_;
  std::int32_t count_ = 0;
  SceneLight start_;
  float diffuse_[3] = {};
  float specular_[3] = {};
  float ambient_[3] = {};
  std::int32_t x_angle_ = 0;
  std::int32_t y_angle_ = 0;
};

// `SpawnLightSupTasks` for one record: a task under the current task (a
// record that applies at once is applied even without one).
LightSupTask* SpawnLightSupTask(const LightRecord& record, std::int32_t duration);

// The script-interpolation stop flag.
void SetLightInterpolationStop(bool on);
bool IsLightInterpolationStopped();

// `InterpolateLightDirection`: on the current matrix, the start orientation
// swung toward the target's Y axis by the fraction t of the swing and
// twisted about Y by the fraction t of the remaining twist. Angles are
// (x, y) pairs of 16-bit angles.
void InterpolateLightDirection(std::int32_t start_x, std::int32_t start_y, std::int32_t target_x,
                               std::int32_t target_y, float t);

}  // namespace kwal
