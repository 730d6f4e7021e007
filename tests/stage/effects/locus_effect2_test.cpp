// The blade trail over the demo's trail ribbon: where its columns lie after
// the blade has moved, and its ring held back by time-slow.
#include "stage/effects/locus_effect2.h"

#include <gtest/gtest.h>

#include "app/models/model_banks.h"
#include "app/models/model_data_fixture.h"
#include "app/models/model_groups.h"
#include "engine/load_requests.h"
#include "stage/time_slow.h"

namespace kwal::testing {
namespace {

Matrix4 BladeAt(float x) {
  Matrix4 m = kIdentityMatrix;
  m.m[3][0] = x;
  return m;
}

class BladeTrailTest : public ModelDataTest {
 protected:
  void SetUp() override {
    ModelDataTest::SetUp();
    if (HasFatalFailure()) return;
    ResetTimeSlow();
    RequestMdlBankLoad(ModelBankOf(kBladeTrailModel));
    Drain();
  }
  void TearDown() override {
    ResetTimeSlow();
    ModelDataTest::TearDown();
  }
};

// The blade moves one unit along x a frame: column 0 lies on it now, every
// fourth column on an older pose (seen from the blade now), and between two
// poses with both their neighbours the curve keeps to the straight path.
TEST_F(BladeTrailTest, TheTrailLiesOnTheBladeNowAndOnItsPastPoses) {
  locusEffect2 trail;
  trail.Init(BladeAt(0.0f), 2.0f);
  ASSERT_TRUE(trail.has_model());
  for (int frame = 1; frame <= 10; ++frame) trail.Update(BladeAt(static_cast<float>(frame)));
  struct Row {
    int column;
    bool top;
    Vec3 at;
  };
  const Row rows[] = {{0, true, {0.0f, 1.0f, 0.0f}},    {0, false, {0.0f, -1.0f, 0.0f}},
                      {4, true, {-1.0f, 1.0f, 0.0f}},   {6, true, {-1.5f, 1.0f, 0.0f}},
                      {7, false, {-1.75f, -1.0f, 0.0f}}, {36, true, {-9.0f, 1.0f, 0.0f}},
                      {40, true, {-10.0f, 1.0f, 0.0f}}, {40, false, {-10.0f, -1.0f, 0.0f}}};
  for (const Row& row : rows) {
    const Vec3 point = trail.TrailPoint(row.column, row.top);
    EXPECT_NEAR(point.x, row.at.x, 1e-4f) << row.column << (row.top ? " top" : " bottom");
    EXPECT_NEAR(point.y, row.at.y, 1e-4f) << row.column;
    EXPECT_NEAR(point.z, row.at.z, 1e-4f) << row.column;
  }
}

// Under time-slow the ring advances only on the gate's ticks (one frame in
// ten); on the others the newest pose is rewritten in place.
TEST_F(BladeTrailTest, UnderTimeSlowTheRingHoldsOnFramesTheGateHoldsBack) {
  locusEffect2 trail;
  trail.Init(BladeAt(0.0f), 1.0f);
  ASSERT_EQ(StartTimeSlow(0), 1);
  int advances = 0;
  for (int frame = 1; frame <= 30; ++frame) {
    StepTimeSlow();
    const int before = trail.ring_index();
    trail.Update(BladeAt(static_cast<float>(frame)));
    const bool advanced = trail.ring_index() != before;
    EXPECT_EQ(advanced, TimeSlowGate() != 0) << "frame " << frame;
    advances += advanced ? 1 : 0;
    EXPECT_NEAR(trail.sample(trail.ring_index()).top.x, static_cast<float>(frame), 1e-5f);
  }
  EXPECT_EQ(advances, 3);
}

}  // namespace
}  // namespace kwal::testing
