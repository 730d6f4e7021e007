/*
 * Keeps a fixed set of surface marks and draws them from one task. A hit's point and normal become
 * a position and angles that go into a free slot; ctrl then projects each used slot to the screen
 * and draws, keeps or frees it. The task is reached through a file-level pointer, set on creation
 * and cleared by the destructor, so a hit outside its life leaves no mark.
 */
#include "world/effects/bullet_mark_ctrl_task.h"

#include <cmath>

#include "app/models/model_banks.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "stage/camera/camera_task.h"

namespace kwal {
namespace {

BulletMarkCtrlTask* g_marks = nullptr;

// Lifted off the surface along its normal so that it is not lost in it.
constexpr float kSurfaceLift = 0.02f;

// Borrows the matrix stack to build the matrix. The result is copied out before the pop, which
// gives the caller its own matrix back.
Matrix4 MarkMatrix(const BulletMark& mark) {
  KzPushMatrix(nullptr);
  KzLoadIdentity();
  KzTranslate(mark.position.x, mark.position.y, mark.position.z);
  KzRotateX(static_cast<Angle16>(mark.angle[0]));
  KzRotateY(static_cast<Angle16>(mark.angle[1]));
  KzRotateZ(static_cast<Angle16>(mark.angle[2]));
  KzScale(mark.scale, mark.scale, mark.scale);
  const Matrix4 m = *KzGetCurrentMatrix();
  KzPopMatrix();
  return m;
}

}  // namespace

BulletMarkCtrlTask::BulletMarkCtrlTask() {
  AddState(this, &BulletMarkCtrlTask::ctrl, 0, "&BulletMarkCtrlTask::ctrl", this);
}

BulletMarkCtrlTask::~BulletMarkCtrlTask() {
  if (g_marks == this) g_marks = nullptr;
}

void BulletMarkCtrlTask::ctrl() {
  const float focal = GetCameraFocalLength();
  for (BulletMark& mark : marks) {
    if (mark.age < 0) continue;
    const Vec3 view = CameraViewPoint(mark.position);
    // The view looks along negative z. Leaving here also keeps the division below from meeting a
    // depth of 0.
    if (view.z >= 0.0f) {
      mark.age = -1;
      continue;
    }
    const float factor = focal / -view.z;
    const float x = std::fabs(view.x * factor);
    const float y = std::fabs(view.y * factor);
    const float size = mark.scale * factor;
    // With a focal length of 500 and a depth of 10 the factor is 50, so a mark of scale 1 is drawn
    // up to 370 across and 290 down from the centre, half the screen plus its own size.
    if (x <= 320.0f + size && y <= 240.0f + size) {
      DrawModelAt(kBulletMarkModel, MarkMatrix(mark));
      ++mark.age;
    } else if (x > 640.0f || y > 480.0f) {
      mark.age = -1;
    }
  }
}

bool BulletMarkCtrlTask::AddMark(const Vec3& position, const std::int32_t angles[3], float scale) {
  for (BulletMark& mark : marks) {
    if (mark.age >= 0) continue;
    mark.position = position;
    for (int axis = 0; axis < 3; ++axis) mark.angle[axis] = angles[axis];
    mark.scale = scale;
    mark.age = 0;
    return true;
  }
  // A full set drops the new mark; older ones are not replaced.
  return false;
}

void CreateBulletMarkCtrlTask(SYSTEM_TASK* list) {
  if (g_marks != nullptr || list == nullptr) return;
  g_marks = CreateTask<BulletMarkCtrlTask>(list, list->prev, nullptr);
}

BulletMarkCtrlTask* GetBulletMarkCtrlTask() { return g_marks; }

void AddBulletMark(const Vec3& point, const Vec3& normal) {
  if (g_marks == nullptr) return;
  const YawPitch facing = VecToYawPitch(normal.x, normal.y, normal.z);
  const std::int32_t angles[3] = {facing.pitch, facing.yaw, 0};
  // The lift is 0.02 for a normal of length 1 and grows with a longer one.
  const Vec3 lifted{point.x + normal.x * kSurfaceLift, point.y + normal.y * kSurfaceLift,
                    point.z + normal.z * kSurfaceLift};
  g_marks->AddMark(lifted, angles, 1.0f);
}

}  // namespace kwal
