// The distant smoke: puffs only while the camera looks sideways, away from
// the track's middle, and the task's end on path 20.
#include "world/effects/snd_smoke_task.h"

#include <gtest/gtest.h>

#include "engine/random.h"
#include "engine/task_runner.h"
#include "world/effects/fcv_eff_task.h"
#include "world/put_body_fixture.h"

namespace kwal::testing {
namespace {

// Kept global so that the source lambda needs no capture. A test changes it between frames and the
// task sees the new values on its next step.
SmokeCamera g_smoke_camera;

class SndSmokeTaskTest : public PutListTest {
 protected:
  void SetUp() override {
    PutListTest::SetUp();
    g_smoke_camera = {1, Vec3{0, 15, 0}, 0};
    SetSmokeCameraSource([] { return g_smoke_camera; });
    SeedRandom(7);
  }
  void TearDown() override {
    SetSmokeCameraSource(nullptr);
    PutListTest::TearDown();
  }
  int Puffs() const {
    int puffs = 0;
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
      auto* effect = dynamic_cast<fcvEffTask*>(ClassTaskOf(node));
      // The comparison adds 1 or 0. The null test comes first because most casts can fail: the
      // list also holds tasks that are not effects.
      puffs += effect != nullptr && effect->effect == kSmokeEffect;
    }
    return puffs;
  }
};

TEST(SmokeHeadingTest, OnlyASidewaysLookCounts) {
  struct Case {
    std::int32_t heading;
    bool sideways;
  };
  // A full turn is 65536 units, so 8192 is 45 degrees. The sideways ranges are 8193 to 24575 and
  // 40962 to 57342, and the table tests the values on both sides of each bound.
  const Case kCases[] = {{0, false},     {8192, false},  {8193, true},   {16384, true}, {24575, true},
                         {24576, false}, {32768, false}, {40961, false}, {40962, true}, {49152, true},
                         {57342, true},  {57343, false}, {65535, false}};
  for (const Case& c : kCases) EXPECT_EQ(IsSmokeHeadingSideways(c.heading), c.sideways) << c.heading;
}

TEST_F(SndSmokeTaskTest, ItPuffsEverySixtyStepsWhileLookingSidewaysAndNeverAlongTheTrack) {
  SndSmokeTask* smoke = CreateTask<SndSmokeTask>(list_, list_->prev, nullptr);
  // The counter runs on past 60 while no puff is allowed. That is why the first sideways frame
  // puffs at once and sets it back to 0.
  for (int frame = 0; frame < 200; ++frame) RunTaskList(list_);
  EXPECT_EQ(Puffs(), 0) << "looking along the track";
  EXPECT_EQ(smoke->frame_counter, 200);
  g_smoke_camera.heading = 16384;  // looking to the side
  RunTaskList(list_);
  EXPECT_EQ(Puffs(), 1);
  EXPECT_EQ(smoke->frame_counter, 0);
  // After the reset, 59 frames bring the counter to 59 and the next one puffs again, so the period
  // is exactly 60.
  for (int frame = 0; frame < 59; ++frame) RunTaskList(list_);
  EXPECT_EQ(smoke->frame_counter, 59) << "no puff before 60 steps";
  RunTaskList(list_);
  EXPECT_EQ(smoke->frame_counter, 0) << "the next puff";
  SystemTask* task = smoke;
  g_smoke_camera.path_id = kSmokeEndPath;
  RunTaskList(list_);
  EXPECT_FALSE(Alive(task));
}

TEST(SmokePuffPointTest, ThePointLiesAheadAndFurtherDownZ) {
  // Heading 0 looks down negative z: 60 ahead and a further 25 give -85. A quarter turn moves the
  // 60 to negative x and leaves only the -25 in z.
  const Vec3 ahead = SmokePuffPoint(Vec3{0, 15, 0}, 0, 0, 60.0f);
  EXPECT_NEAR(ahead.x, 0.0f, 1e-3f);
  EXPECT_NEAR(ahead.z, -85.0f, 1e-3f);
  const Vec3 left = SmokePuffPoint(Vec3{0, 15, 0}, 16384, 0, 60.0f);
  EXPECT_NEAR(left.x, -60.0f, 1e-3f);
  EXPECT_NEAR(left.z, -25.0f, 1e-3f);
}

}  // namespace
}  // namespace kwal::testing
