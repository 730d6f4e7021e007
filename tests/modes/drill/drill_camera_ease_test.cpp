// The final drill's camera: captured on the script's word, eased back at 5
// a frame from wherever it was moved, and swayed for half a second around
// the captured pose, which it ends on.
#include "modes/drill/drill_camera_ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kwal::testing {
namespace {

constexpr int kFps = 60;

TEST(DrillCameraEaseTest, NothingBeforeTheCaptureThenTheCapturedPoseIsKept) {
  DrillCameraEaseState ease;
  std::int8_t capture = 0, sway = 0;
  const DrillCameraPose rest{0.0f, 13.0f, -350.0f, 0, 100, 0};
  EXPECT_FALSE(StepDrillCameraEase(ease, rest, capture, sway, kFps));
  capture = 1;
  EXPECT_FALSE(StepDrillCameraEase(ease, rest, capture, sway, kFps)) << "at rest nothing is set";
  EXPECT_EQ(capture, 2);
  EXPECT_EQ(ease.captured, rest);
}

TEST(DrillCameraEaseTest, AMovedCameraEasesBackByFiveUntilWithinReach) {
  DrillCameraEaseState ease;
  std::int8_t capture = 1, sway = 0;
  const DrillCameraPose rest{0.0f, 13.0f, -350.0f, 0, 100, 0};
  StepDrillCameraEase(ease, rest, capture, sway, kFps);
  // 23 away on x, 8 on y (already within reach), -30 on yaw across the
  // angle wrap.
  DrillCameraPose pose{23.0f, 21.0f, -350.0f, 0, 100 - 30 + 65536, 0};
  const float expected_x[] = {18.0f, 13.0f};
  for (float x : expected_x) {
    const auto next = StepDrillCameraEase(ease, pose, capture, sway, kFps);
    ASSERT_TRUE(next);
    EXPECT_FLOAT_EQ(next->x, x);
    EXPECT_FLOAT_EQ(next->y, 21.0f) << "within reach: left alone";
    pose = *next;
  }
  EXPECT_EQ(pose.yaw, 100 - 20 + 65536) << "angles take the short way";
  for (int frame = 0; frame < 10 && !(pose == rest); ++frame)
    pose = *StepDrillCameraEase(ease, pose, capture, sway, kFps);
  EXPECT_EQ(pose, rest) << "once every value is within reach the captured pose is set";
}

TEST(DrillCameraEaseTest, ASwayLastsHalfASecondAndEndsOnTheCapturedPose) {
  DrillCameraEaseState ease;
  std::int8_t capture = 1, sway = 0;
  const DrillCameraPose rest{0.0f, 13.0f, -350.0f, 0, 0, 0};
  StepDrillCameraEase(ease, rest, capture, sway, kFps);
  sway = 1;
  float widest = 0.0f;
  for (int frame = 1; frame < kFps / 2; ++frame) {
    const auto next = StepDrillCameraEase(ease, rest, capture, sway, kFps);
    ASSERT_TRUE(next);
    EXPECT_FLOAT_EQ(next->y, rest.y);
    widest = std::max(widest, std::abs(next->x));
  }
  EXPECT_EQ(sway, 0);
  EXPECT_GT(widest, 5.0f);
  EXPECT_LE(widest, 24.0f);
  EXPECT_EQ(StepDrillCameraEase(ease, rest, capture, sway, kFps), rest) << "the last frame sets the pose";
  EXPECT_FALSE(StepDrillCameraEase(ease, rest, capture, sway, kFps));
}

}  // namespace
}  // namespace kwal::testing
