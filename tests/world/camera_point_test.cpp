#include "world/camera_point.h"

#include <gtest/gtest.h>

#include "engine/task_heap.h"
#include "engine/task_system.h"
#include "stage/camera/camera_task.h"

namespace kwal::testing {
namespace {

TEST(CameraPointTest, APointIsReachedFromJustBeforeItToOneStepPastIt) {
  struct Case {
    std::int32_t camera_path;
    float camera_time;
    float factor;
    bool reached;
  };
  // The point: path 3 at time 50; the camera moves 2 path units a frame.
  const Case kCases[] = {
      {3, 50.0f, 1.0f, true},                             // on the point
      {3, 49.995f, 1.0f, true},                           // within 0.01 before it
      {3, 49.98f, 1.0f, false},                           // further before it
      {3, 52.0f, 1.0f, true},                             // one step past it
      {3, 52.1f, 1.0f, false},                            // more than a step past
      {3, 51.5f, 2.0f, false},                            // a step of 2 at factor 2 covers 1 unit
      {3, 50.9f, 2.0f, true},   {4, 50.0f, 1.0f, false},  // another path
      {-1, 50.0f, 1.0f, false},                           // not on a path
  };
  for (const Case& c : kCases) {
    const CameraPathProgress camera{c.camera_path, c.camera_time, 2.0f};
    EXPECT_EQ(IsCameraAtPathPoint(camera, CameraPoint{3, 50.0f}, c.factor), c.reached)
        << "path " << c.camera_path << " time " << c.camera_time << " factor " << c.factor;
  }
}

// The test reads the live camera's current slot: its path, time and step.
TEST(CameraPointTest, TheLiveCameraIsReadFromItsCurrentSlot) {
  EXPECT_EQ(GetCameraPathProgress().path_id, -1) << "no camera, no path";
  MallocInit();
  auto* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list, nullptr);
  CreateGameCameraTask(list);
  CameraTask* camera = GetCameraTask();
  ASSERT_NE(camera, nullptr);
  camera->current_slot = 1;
  camera->slots[1].path_id = 6;
  camera->slots[1].path_time = 120.5f;
  camera->slots[1].speed = 1.5f;
  const CameraPathProgress progress = GetCameraPathProgress();
  EXPECT_EQ(progress.path_id, 6);
  EXPECT_FLOAT_EQ(progress.time, 120.5f);
  EXPECT_FLOAT_EQ(progress.step, 1.5f);
  EXPECT_TRUE(IsCameraAtPathPoint(CameraPoint{6, 120.0f}));
  EXPECT_FALSE(IsCameraAtPathPoint(CameraPoint{6, 118.0f}));
  KillTaskList(list);
  MallocInit();
}

}  // namespace
}  // namespace kwal::testing
