#pragma once
// `objTrnslCloseTask`: a copy of a model left in place that fades out over
// its frames (scalpels stuck in the screen, the slime's drops).

#include <cstdint>

#include "app/objects/system_task_level_check.h"
#include "engine/math_types.h"

namespace kwal {

class objTrnslCloseTask : public virtual SystemTaskLevelCheck {
 public:
  objTrnslCloseTask(std::int32_t model, const Matrix4& matrix, std::int32_t frames);

  std::int32_t model;
  Matrix4 saved_matrix;
  std::int32_t frames_left;
  std::int32_t total_frames;

 private:
  void Ctrl();
  void Disp();
};

// `CreateFadeCopyAt`: model 3596 at a place, turned y, x, z and scaled, for
// 120 frames.
objTrnslCloseTask* CreateFadeCopyAt(const Vec3& position, const std::int32_t angles[3], float scale);
// `CreateFadeCopy`: the model at the current matrix for 60 frames.
objTrnslCloseTask* CreateFadeCopy(std::int32_t model);

}  // namespace kwal
