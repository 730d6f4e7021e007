/*
 * Drives the preview camera through slot 0 of the stage's camera task and reads the outcome back
 * as view-space points, focal length and position. Saving, previewing and restoring form one
 * sequence on that shared task. The last test uses no fixture because it needs the task to be
 * absent.
 */
#include "stage/camera/preview_camera.h"

#include <gtest/gtest.h>

#include "engine/math_table.h"
#include "engine/matrix_stack.h"
#include "engine/task_heap.h"
#include "engine/task_system.h"
#include "stage/camera/camera_task.h"

namespace kwal {
namespace {

// The stage's own camera, made the way the stage build makes it.
class PreviewCameraTest : public testing::Test {
 protected:
  void SetUp() override {
    MallocInit();
    InitMathTable();
    KzInitMatrixStacks();
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
    CreateGameCameraTask(list_);
    ASSERT_NE(GetCameraTask(), nullptr);
  }
  void TearDown() override {
    // The list lies in the task heap, so its tasks must end before the heap is set up again.
    KillTaskList(list_);
    MallocInit();
  }

  SYSTEM_TASK* list_ = nullptr;
};

TEST_F(PreviewCameraTest, ThePreviewCameraLooksAtItsPointWithItsFieldOfView) {
  SetPreviewCamera(0, 0, 10, 0, 0, -1000, 90);
  // The camera stands at z = 10, so a point at z = -500 is 510 ahead, and ahead is negative z in
  // view space.
  const Vec3 ahead = CameraViewPoint({0, 0, -500});
  EXPECT_NEAR(ahead.x, 0.0f, 0.001f);
  EXPECT_NEAR(ahead.y, 0.0f, 0.001f);
  EXPECT_NEAR(ahead.z, -510.0f, 0.01f);
  // Half the 480-pixel screen over tan(45 degrees).
  EXPECT_NEAR(GetCameraFocalLength(), 240.0f, 0.05f);

  // Off the axis: the point looked at lies straight ahead all the same.
  SetPreviewCameraPose(30, 40, 50, -5, 2, 1);
  const Vec3 target = CameraViewPoint({-5, 2, 1});
  EXPECT_NEAR(target.x, 0.0f, 0.01f);
  EXPECT_NEAR(target.y, 0.0f, 0.01f);
  // Without the sign check a target straight behind the camera would pass too.
  EXPECT_LT(target.z, 0.0f);
  // Roll starts at 1 so that the 0 below proves it was written.
  int pitch = 0, yaw = 0, roll = 1;
  GetCameraAngles(&pitch, &yaw, &roll);
  EXPECT_EQ(roll, 0);
}

TEST_F(PreviewCameraTest, RestoringPutsBackTheSavedSlotItsViewAndItsProjection) {
  CameraSlot& slot = GetCameraTask()->slots[0];
  slot.position = {1, 2, 3};
  slot.look_at = {4, 2, -20};
  slot.roll = 300;
  slot.field_of_view = 45.0f;
  GetCameraTask()->UpdateViewAndProjection();

  SaveCameraState();
  SetPreviewCamera(0, 0, 10, 0, 0, -1000, 90);
  // Shows that the preview really moved the camera, or the restore would prove nothing.
  EXPECT_NE(GetCameraPos().x, 1.0f);
  RestoreCameraState();

  EXPECT_EQ(GetCameraPos().x, 1.0f);
  EXPECT_EQ(GetCameraTask()->slots[0].field_of_view, 45.0f);
  // 240 / tan(22.5 degrees) = 240 / 0.41421 = 579.41.
  EXPECT_NEAR(GetCameraFocalLength(), 579.41f, 0.05f);
  // The angles come from the look-at point again.
  const Vec3 target = CameraViewPoint({4, 2, -20});
  EXPECT_NEAR(target.x, 0.0f, 0.01f);
  EXPECT_NEAR(target.y, 0.0f, 0.01f);
  EXPECT_EQ(GetCameraTask()->slots[0].roll, 300);
}

TEST(PreviewCameraWithoutCameraTest, EveryCallDoesNothing) {
  ASSERT_EQ(GetCameraTask(), nullptr);
  SaveCameraState();
  SetPreviewCamera(0, 0, 10, 0, 0, -1000, 90);
  RestoreCameraState();
  EXPECT_EQ(GetCameraPos().x, 0.0f);
}

}  // namespace
}  // namespace kwal
