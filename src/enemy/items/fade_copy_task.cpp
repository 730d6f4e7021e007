/*
 * Draws a model at a fixed matrix with an alpha that falls in a straight line, and ends the task
 * when its frames run out. Both creators hand over the current matrix of the matrix stack:
 * CreateFadeCopyAt builds it first, CreateFadeCopy takes what its caller left there.
 */
#include "enemy/items/fade_copy_task.h"

#include "app/models/model_banks.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "engine/task_system.h"

namespace kwal {
namespace {

constexpr std::int32_t kFadeCopyAtModel = 3596;
constexpr std::int32_t kFadeCopyAtFrames = 120;
constexpr std::int32_t kFadeCopyFrames = 60;

}  // namespace

objTrnslCloseTask::objTrnslCloseTask(std::int32_t copied_model, const Matrix4& matrix, std::int32_t frames)
    : model(copied_model), saved_matrix(matrix), frames_left(frames), total_frames(frames) {
  AddState(this, &objTrnslCloseTask::Ctrl, 0x10001, "&objTrnslCloseTask::Ctrl", this);
  AddState(this, &objTrnslCloseTask::Disp, 0x30004, "&objTrnslCloseTask::Disp", this);
}

void objTrnslCloseTask::Ctrl() {
  if (--frames_left <= 0) KillSelf();
}

void objTrnslCloseTask::Disp() {
  // total_frames keeps the starting count: of 60 frames, 30 left give an alpha of 0.5.
  DrawModelAtAlpha(model, saved_matrix, static_cast<float>(frames_left) / static_cast<float>(total_frames));
}

objTrnslCloseTask* CreateFadeCopyAt(const Vec3& position, const std::int32_t angles[3], float scale) {
  // Replaces the current matrix, so a caller that still needs its own must load it again.
  KzLoadIdentity();
  KzTranslate(position.x, position.y, position.z);
  KzRotateY(static_cast<Angle16>(angles[1]));
  KzRotateX(static_cast<Angle16>(angles[0]));
  KzRotateZ(static_cast<Angle16>(angles[2]));
  KzScale(scale, scale, scale);
  return SpawnTask<objTrnslCloseTask>(kFadeCopyAtModel, *KzGetCurrentMatrix(), kFadeCopyAtFrames);
}

objTrnslCloseTask* CreateFadeCopy(std::int32_t model) {
  return SpawnTask<objTrnslCloseTask>(model, *KzGetCurrentMatrix(), kFadeCopyFrames);
}

}  // namespace kwal
