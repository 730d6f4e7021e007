// Fading a directional light to a record over frames.
#include "app/lights/light_sup_task.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/objects/object_task_fixture.h"
#include "engine/matrix_stack.h"
#include "render3d/scene_lights.h"

namespace kwal::testing {
namespace {

// Runs fades as tasks on a list, where one Frame call is one step of the fade. Each test begins
// with freshly initialised lights.
class LightSupTaskTest : public ObjectTaskTest {
 protected:
  void SetUp() override {
    ObjectTaskTest::SetUp();
    KzInitMatrixStacks();
    InitSceneLights();
    // The stop flag is shared by all fades and outlasts a test; left set by the stop test, it
    // would make later fades jump to their targets.
    SetLightInterpolationStop(false);
  }

  // Builds a record that gives diffuse and ambient but leaves specular out, which a fade treats as
  // black.
  static LightRecord Directional(int index, int x, int y, float diffuse) {
    LightRecord record;
    record.index = index;
    record.type = kLightDirectional;
    record.x_angle = x;
    record.y_angle = y;
    record.diffuse[0] = record.diffuse[1] = record.diffuse[2] = diffuse;
    record.ambient[0] = 0.4f;
    record.given = 2;
    return record;
  }
};

TEST_F(LightSupTaskTest, ASixtyFrameFadeReachesItsTargetOnFrameSixty) {
  SYSTEM_TASK* list = MakeList();
  CreateTask<LightSupTask>(list, list->prev, nullptr, Directional(0, 0x1000, 0x3000, 1.0f), 60);
  // A reference into the table, so each later read sees the light as the latest frame left it.
  const SceneLight& light = GetSceneLightTable().lights[0];
  for (int frame = 1; frame < 60; ++frame) Frame(list);
  EXPECT_NE(light.diffuse[0], 1.0f);
  // Diffuse starts at 0.5, so after 59 of 60 frames it is 0.5 + 0.5 * 59 / 60 = 0.9917, just short
  // of the target.
  EXPECT_NEAR(light.diffuse[0], 0.5f + 0.5f * 59 / 60, 1e-5f);
  EXPECT_NE(light.y_angle, 0x3000);
  Frame(list);
  // The comparison is exact: the last frame has to land on the target itself, without the rounding
  // left by adding up steps.
  EXPECT_EQ(light.diffuse[0], 1.0f);
  EXPECT_EQ(light.ambient[0], 0.4f);
  EXPECT_EQ(light.specular[0], 0.0f) << "a colour not given fades to black";
  EXPECT_EQ(light.x_angle, 0x1000);
  EXPECT_EQ(light.y_angle, 0x3000);
  Frame(list);  // a killed task leaves its list on the next run
  EXPECT_EQ(list->next, list) << "the task has ended";
}

TEST_F(LightSupTaskTest, HalfWayTheDirectionLiesBetweenStartAndTarget) {
  SYSTEM_TASK* list = MakeList();
  CreateTask<LightSupTask>(list, list->prev, nullptr, Directional(0, 0, 0x4000, 0.5f), 10);
  for (int frame = 0; frame < 5; ++frame) Frame(list);
  const Vec3 d = GetMainLightDirection();
  // Frame 5 of 10 is half way: x and z are both 0.707 and y is 0, a direction of length 1 at 45
  // degrees between two axes.
  EXPECT_NEAR(d.x, std::sqrt(0.5f), 2e-3f);
  EXPECT_NEAR(d.y, 0.0f, 2e-3f);
  EXPECT_NEAR(d.z, std::sqrt(0.5f), 2e-3f);
}

TEST_F(LightSupTaskTest, TheStopFlagMakesRunningFadesJumpToTheirTargets) {
  SYSTEM_TASK* list = MakeList();
  CreateTask<LightSupTask>(list, list->prev, nullptr, Directional(1, 0, 0x2000, 0.9f), 60);
  // One ordinary frame first, so the flag meets a fade that is already running and far from its
  // end.
  Frame(list);
  SetLightInterpolationStop(true);
  Frame(list);
  EXPECT_EQ(GetSceneLightTable().lights[1].diffuse[2], 0.9f);
  EXPECT_EQ(GetSceneLightTable().lights[1].y_angle, 0x2000);
  Frame(list);  // a killed task leaves its list on the next run
  EXPECT_EQ(list->next, list);
}

TEST_F(LightSupTaskTest, PointRecordsAndDirectionalRecordsOnOtherLightsApplyAtOnce) {
  SYSTEM_TASK* list = MakeList();
  LightRecord point;
  point.index = 2;
  point.type = kLightPoint;
  point.position[1] = 7;
  point.range = 30;
  CreateTask<LightSupTask>(list, list->prev, nullptr, point, 60);
  // Checked before any Frame call: the record is applied while the task is being created, and the
  // 60 frames do not matter.
  EXPECT_EQ(GetSceneLightTable().lights[2].position[1], 7.0f);
  // Light 3 is made a point light first, so it has no direction to fade from; the directional
  // record then replaces its type and colours at once.
  SetLightType(3, kLightPoint);
  CreateTask<LightSupTask>(list, list->prev, nullptr, Directional(3, 0, 0x1000, 0.25f), 60);
  EXPECT_EQ(GetSceneLightTable().lights[3].type, kLightDirectional);
  EXPECT_EQ(GetSceneLightTable().lights[3].diffuse[0], 0.25f);
  Frame(list);
  Frame(list);  // a killed task leaves its list on the next run
  EXPECT_EQ(list->next, list) << "both closed";
}

}  // namespace
}  // namespace kwal::testing
