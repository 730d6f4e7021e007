#include "stage/camera/camera_task.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/pause/game_state_stack.h"
#include "engine/math_table.h"
#include "engine/matrix_stack.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "engine/unusable_data_files.h"
#include "stage/camera/camera_glide.h"
#include "stage/camera/camera_path_tables.h"
#include "stage/camera/camera_paths.h"
#include "stage/camera/camera_turn_tables.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_fixture.h"
#include "stage/event/event_script_state.h"

namespace kwal {
namespace {

class CameraTaskTest : public testing::EventScriptTest {
 protected:
  void SetUp() override {
    EventScriptTest::SetUp();
    InitMathTable();
    KzInitMatrixStacks();
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
    CreateGameCameraTask(list_);
    camera_ = GetCameraTask();
    ASSERT_NE(camera_, nullptr);
  }
  void TearDown() override {
    KillTaskList(list_);
    EXPECT_EQ(GetCameraTask(), nullptr);
    EventScriptTest::TearDown();
  }
  // The script runs, then the camera, as in a stage's frame.
  void CameraFrame() {
    Frame();
    RunTaskList(list_);
  }
  static float Distance(const Vec3& a, const Vec3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
  }

  SYSTEM_TASK* list_ = nullptr;
  CameraTask* camera_ = nullptr;
};

TEST_F(CameraTaskTest, TheFocalLengthOfTheDefaultFieldOfView) {
  SetDefaultProjection();
  EXPECT_NEAR(GetCameraFocalLength(), 579.41f, 0.05f);
}

TEST_F(CameraTaskTest, TheGlProjectionTakesTheSlotsFieldOfViewAndTheGlobalFarClip) {
  camera_->slots[camera_->current_slot].field_of_view = 60.0f;
  SetCameraFarClip(500.0f);
  SetCameraProjectionGL();
  KzSelectMatrixStack(kProjectionStack);
  const Matrix4 p = *KzGetCurrentMatrix();
  KzSelectMatrixStack(kModelViewStack);
  SetCameraFarClip(3000.0f);
  const float e = 1.0f / std::tan(3.14159265f / 6.0f);
  EXPECT_NEAR(p.m[0][0], e, 1e-3f);
  EXPECT_NEAR(p.m[1][1], e * 4.0f / 3.0f, 1e-3f);
  EXPECT_NEAR(p.m[2][2], 500.1f / (0.1f - 500.0f), 1e-5f);
  EXPECT_FLOAT_EQ(p.m[2][3], -1.0f);
  EXPECT_NEAR(p.m[3][2], 100.0f / (0.1f - 500.0f), 1e-5f);
}

TEST_F(CameraTaskTest, AGlideReachesItsPoseOnItsLastFrameAndTheViewLooksAlongIt) {
  Load(
      "script 0 0 0\n EVENT_CCTB 0 112 4 0 15 0 10 15 -100\n EVENT_WAIT_CAMJOB\n EVENT_SNDSTOP 1\n "
      "EVENT_WAIT\n");
  Start(0, 0, 0);
  for (int frame = 1; frame <= 4; ++frame) {
    CameraFrame();
    EXPECT_EQ(camera_->IsBusy(), frame < 4) << frame;
  }
  EXPECT_EQ(Distance(GetCameraPos(), {0, 15, 0}), 0.0f);
  // The look-at point lies straight ahead in view space.
  const Vec3 ahead = CameraViewPoint({10, 15, -100});
  EXPECT_NEAR(ahead.x, 0.0f, 0.01f);
  EXPECT_NEAR(ahead.y, 0.0f, 0.01f);
  EXPECT_LT(ahead.z, -100.0f);
  // The view is the exact inverse of the camera-to-world matrix.
  const Vec3 back = CameraViewPoint(GetCameraPos());
  EXPECT_NEAR(Distance(back, {0, 0, 0}), 0.0f, 0.001f);
  CameraFrame();
  EXPECT_EQ(TakeMarkValues(), std::vector<std::int32_t>{1});
}

// The angles beside the look-at point look from it down the view line, to
// a point 1000 ahead raised by the look-ahead height; a paused game leaves
// them where they were.
TEST_F(CameraTaskTest, TheLookAtAnglesLookFromTheLookAtPointFarDownTheView) {
  Load("script 0 0 0\n EVENT_CCTB 0 112 4 0 15 0 10 15 -100\n EVENT_WAIT_CAMJOB\n EVENT_WAIT\n");
  Start(0, 0, 0);
  for (int frame = 1; frame <= 4; ++frame) CameraFrame();
  const CameraSlot& slot = camera_->slots[camera_->current_slot];
  const Vec3 look_at = {10, 15, -100};
  const float length = std::sqrt(10.0f * 10.0f + 100.0f * 100.0f);
  struct Case {
    int height;
  };
  for (const Case& c : {Case{0}, Case{400}}) {
    camera_->look_ahead_height = c.height;
    CameraFrame();
    const Vec3 ahead = {1000.0f * 10.0f / length, 15.0f + static_cast<float>(c.height),
                        1000.0f * -100.0f / length};
    int pitch = 0;
    int yaw = 0;
    CalcLookAngles(ahead, look_at, &pitch, &yaw);
    EXPECT_NEAR(static_cast<std::int16_t>(slot.look_at_angles[0] - pitch), 0, 8) << c.height;
    EXPECT_NEAR(static_cast<std::int16_t>(slot.look_at_angles[1] - yaw), 0, 8) << c.height;
  }
  EXPECT_NEAR(static_cast<std::int16_t>(slot.look_at_angles[1] - slot.yaw), 0, 8)
      << "the look-at point lies on the view line";
  const int pitch_before = slot.look_at_angles[0];
  PushGameState(1);
  camera_->look_ahead_height = 0;
  CameraFrame();
  PopGameState();
  EXPECT_EQ(slot.look_at_angles[0], pitch_before) << "paused";
}

// Glides a game mode makes carry their own words: two queued at once each
// glide to their own pose in turn, with no record in the event file.
TEST_F(CameraTaskTest, GlidesAModeMakesRunInTurnOnTheirOwnWords) {
  Load("script 0 0 0\n EVENT_WAIT\n");
  Start(0, 0, 0);
  ASSERT_TRUE(camera_->PushGlide(2, {0, 13, 28}, {50, 66, -1170}));
  ASSERT_TRUE(camera_->PushGlide(3, {25, 38, -536}, {50, 66, -1170}));
  CameraFrame();
  CameraFrame();
  // The first glide ends on its pose and the second takes its first third
  // of the way in the same frame.
  EXPECT_LT(Distance(GetCameraPos(), {25.0f / 3, 13 + 25.0f / 3, 28 - 564.0f / 3}), 0.01f);
  for (int frame = 0; frame < 3; ++frame) CameraFrame();
  EXPECT_EQ(Distance(GetCameraPos(), {25, 38, -536}), 0.0f);
  EXPECT_FALSE(camera_->IsBusy());
  EXPECT_EQ(CameraCommandWord(-1, 2), 0) << "a script record is not a mode's";
  EXPECT_EQ(CameraCommandWord(-2 - kCameraRingSize, 2), 0) << "outside the ring";
}

// A mode that glides on every key retargets its glide while it still waits
// behind a running job: the ring holds its latest aim once, never fills.
TEST_F(CameraTaskTest, AWaitingModeGlideTakesTheNewestAimInsteadOfQueueing) {
  Load("script 0 0 0\n EVENT_WAIT\n");
  Start(0, 0, 0);
  ASSERT_TRUE(camera_->PushGlide(4, {0, 13, 28}, {50, 66, -1170}));
  for (int key = 0; key < 2 * kCameraRingSize; ++key)
    ASSERT_TRUE(RetargetOrPushGlide(*camera_, 2, {static_cast<float>(key), 13, 28}, {50, 66, -1170})) << key;
  EXPECT_EQ(Errors("camera command ring full"), 0);
  CameraFrame();
  CameraFrame();
  EXPECT_EQ(Distance(GetCameraPos(), {2 * kCameraRingSize - 1, 13, 28}), 0.0f) << "the newest aim only";
  EXPECT_FALSE(camera_->IsBusy());
  // A glide already running is not touched: the next one queues behind it.
  ASSERT_TRUE(camera_->PushGlide(4, {0, 13, 28}, {50, 66, -1170}));
  CameraFrame();
  ASSERT_TRUE(RetargetOrPushGlide(*camera_, 1, {9, 13, 28}, {50, 66, -1170}));
  for (int frame = 0; frame < 5; ++frame) CameraFrame();
  EXPECT_EQ(Distance(GetCameraPos(), {9, 13, 28}), 0.0f);
}

TEST_F(CameraTaskTest, ASpeedCommandThenAFollowCommandStartTheFollowJobInTheSameFrame) {
  Load("script 0 0 0\n EVENT_CCTB 1 17 2.5\n EVENT_CCTB 1 16 1\n EVENT_WAIT\n");
  Start(0, 0, 0);
  CameraFrame();
  EXPECT_EQ(camera_->slots[1].speed, 2.5f);
  EXPECT_EQ(camera_->slots[1].job_type, 16);
  EXPECT_EQ(camera_->slots[1].view_byte, 2);
}

TEST_F(CameraTaskTest, ABossSettingTheCameraModeLeavesTheDangerByteAlone) {
  Load("script 0 0 0\n EVENT_CCTB 0 16 1\n EVENT_WAIT\n");
  Start(0, 0, 0);
  CameraFrame();
  ASSERT_EQ(camera_->slots[0].view_byte, 2);
  for (const std::uint8_t mode : {1, 3, 4}) {
    SetCurrentCameraModeByte(mode);
    EXPECT_EQ(camera_->slots[0].mode_byte, mode);
    EXPECT_EQ(camera_->slots[0].view_byte, 2) << "mode " << int{mode};
  }
}

TEST_F(CameraTaskTest, ACommandOfAnUnknownTypeIsDroppedSoTheCameraWaitEnds) {
  Load("script 0 0 0\n EVENT_CCTB 0 32 0 0\n EVENT_WAIT_CAMJOB\n EVENT_SNDSTOP 1\n EVENT_WAIT\n");
  Start(0, 0, 0);
  CameraFrame();
  CameraFrame();
  EXPECT_FALSE(camera_->IsBusy());
  EXPECT_EQ(TakeMarkValues(), std::vector<std::int32_t>{1});
  EXPECT_EQ(Errors("unknown type 32"), 1);
}

// A ride on a path the stage cannot have (here no archive holds its bank,
// or no bank holds the path) stops the run naming the bank, instead of
// riding on from the origin.
TEST_F(CameraTaskTest, APathTheStageRidesAndCannotHaveStopsTheRunNamingItsBank) {
  struct Case {
    std::int32_t path;
    const char* named;
  };
  const Case cases[] = {
      {CameraPathBankPaths(27)[0], "its file 26 (camera-path bank 27) cannot be had for camera path"},
      {kCameraPathCount + 5, "no camera-path bank holds camera path 344, which the stage rides"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> reported;
    static std::vector<std::string>* sink;
    sink = &reported;
    SetUnusableDataFileHandler([](const std::string& message) { sink->push_back(message); });
    Load("script 0 0 0\n EVENT_CCTB 0 64 0 100 " + std::to_string(c.path) + " 0\n EVENT_WAIT\n");
    Start(0, 0, 0);
    CameraFrame();
    CameraFrame();
    SetUnusableDataFileHandler(nullptr);
    ASSERT_EQ(reported.size(), 1u) << c.path;
    EXPECT_NE(reported[0].find("CP.AFS"), std::string::npos) << reported[0];
    EXPECT_NE(reported[0].find(c.named), std::string::npos) << reported[0];
    // The next case starts with a camera of its own, not riding this path.
    KillTaskList(list_);
    ResetCameraPaths();
    ForgetUnusableDataFiles();
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
    CreateGameCameraTask(list_);
  }
}

TEST_F(CameraTaskTest, AFullRingRefusesTheSeventeenthCommand) {
  for (int i = 0; i < kCameraRingSize; ++i) EXPECT_TRUE(camera_->PushCommand(0)) << i;
  EXPECT_FALSE(camera_->PushCommand(0));
  EXPECT_EQ(Errors("camera command ring full"), 1);
}

TEST_F(CameraTaskTest, ALookPointFarOffTheCamerasYawIsRefusedUnlessForced) {
  // The camera at the origin looks down -z (yaw 0).
  struct Case {
    Vec3 point;
    bool force;
    int added;
  };
  const Case cases[] = {
      {{0, 0, -100}, false, 1},    // straight ahead
      {{100, 0, -100}, false, 1},  // 45 degrees off
      {{100, 0, -50}, false, 0},   // about 63 degrees off
      {{100, 0, -50}, true, 1},
  };
  for (const Case& c : cases) {
    camera_->slots[0].look_point_count = 0;
    EXPECT_EQ(AddCameraLookPoint(c.point, 1.0f, c.force), c.added) << c.point.x << " " << c.point.z;
  }
}

TEST_F(CameraTaskTest, TurnTablesGiveTheirDivisors) {
  struct Case {
    int table, angle, divisor;
  };
  const Case cases[] = {{0, 4000, 0}, {1, 0, 64},   {1, 26 * 128, 63}, {1, 8191, 16}, {2, 100, 12},
                        {3, 0, 4},    {3, 6200, 2}, {4, 14 * 128, 17}, {4, 9000, 12}, {5, 63 * 128, 54}};
  for (const Case& c : cases)
    EXPECT_EQ(CameraTurnDivisor(c.table, c.angle), c.divisor) << c.table << " " << c.angle;
}

TEST_F(CameraTaskTest, CountWaitsGoThroughTheMainCamerasGate) {
  Load("script 0 0 0\n EVENT_WAIT_ENNUM 0\n EVENT_SNDSTOP 1\n EVENT_WAIT\n");
  camera_->slots[0].job_ended = 0;  // a follow job runs
  Start(0, 0, 0);
  CameraFrame();
  CameraFrame();
  EXPECT_TRUE(TakeMarks().empty());
  EXPECT_EQ(camera_->slots[0].release, 1);
  camera_->slots[0].job_ended = 1;
  CameraFrame();
  EXPECT_EQ(TakeMarkValues(), std::vector<std::int32_t>{1});
}

// Each count wait keeps its own target while it waits and clears it when it
// completes: the enemies read the live-target and active-enemy ones.
TEST_F(CameraTaskTest, TheCountWaitsKeepTheirOwnTargetsUntilTheyComplete) {
  Load("script 0 0 0\n EVENT_WAIT_ENNUM 3\n EVENT_WAIT_ENALV 2\n EVENT_WAIT\n");
  camera_->slots[0].job_ended = 0;
  Start(0, 0, 0);
  CameraFrame();
  CameraFrame();
  const EventScriptState& script = GetEventScriptState();
  EXPECT_EQ(script.live_target_wait, 3);
  EXPECT_EQ(script.active_enemy_wait, 0);
  camera_->slots[0].job_ended = 1;
  CameraFrame();
  EXPECT_EQ(script.live_target_wait, 0);
  EXPECT_EQ(script.active_enemy_wait, 2);
  EXPECT_EQ(script.word_box_wait, 0);
}

}  // namespace
}  // namespace kwal
