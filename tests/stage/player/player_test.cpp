#include <gtest/gtest.h>

#include "app/pause/game_state_stack.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_types.h"
#include "engine/frame_pacer.h"
#include "engine/math_table.h"
#include "engine/matrix_stack.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "gamestate/credits.h"
#include "gamestate/game_record.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "platform/gfx/recording_device.h"
#include "render3d/debug_font.h"
#include "render3d/render_core.h"
#include "stage/aim/aim_cursors.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/aim_view.h"
#include "stage/player/player_services.h"
#include "stage/player/player_task.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MallocInit();
    // The side rules outside the stage-play scene, whatever scene a whole
    // program run before left current.
    SetCurrentScene(kSceneBoot);
    ClearGameStateStack();
    ResetCredits();
    SetStageNumber(1);
    for (int side = 0; side < 2; ++side) {
      GetSideRecord(side) = PlayerSideRecord{};
      GetSideRecord(side).side = side;
      GetSideRecord(side).state = 9;
    }
    GetSideGlobals() = SideGlobals{};
    GetPlayClock() = PlayClock{};
    GetPlayClock().play_active = 1;
    GetStagePlayGlobals() = StagePlayGlobals{};
    GetUserData().starting_life = 2;  // the default setting: 3 lives
  }
  void TearDown() override {
    if (list_ != nullptr) KillTaskList(list_);
    SetStageNumber(0);
    MallocInit();
  }
  SYSTEM_TASK* List() {
    if (list_ == nullptr) {
      list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
      TaskListHeadInit(list_, nullptr);
    }
    return list_;
  }

  SYSTEM_TASK* list_ = nullptr;
};

TEST_F(PlayerTest, AddingLivesStopsAtNine) {
  GetSideRecord(0).lives = 8;
  EXPECT_EQ(AddPlayerLife(0, 3), 1);
  EXPECT_EQ(GetSideRecord(0).lives, 9);
  EXPECT_EQ(AddPlayerLife(0, 1), 0);
  EXPECT_EQ(AddPlayerLife(2, 1), 0);
}

TEST_F(PlayerTest, ASecondDamageWhileInvincibleIsRefused) {
  PlayerSideRecord& record = GetSideRecord(0);
  record.state = 5;
  record.lives = 3;
  EXPECT_EQ(DamagePlayer(0, 0, 0), 1);
  EXPECT_EQ(record.lives, 2);
  EXPECT_EQ(record.invincible_frames, 180);
  EXPECT_EQ(DamagePlayer(0, 0, 0), 0);
  EXPECT_EQ(record.lives, 2);
  record.invincible_frames = 0;
  EXPECT_EQ(DamagePlayer(0, 0, 0), 1);
  EXPECT_EQ(record.lives, 1);
}

TEST_F(PlayerTest, TheLastLifeIsTakenOnlyWhereTheViewIsDangerous) {
  PlayerSideRecord& record = GetSideRecord(0);
  record.lives = 1;
  EXPECT_EQ(DamagePlayer(0, 0, 0), 1);
  EXPECT_EQ(record.lives, 1);
  // With a camera whose view byte marks danger, the last life goes.
  auto* list = List();
  CreateGameCameraTask(list);
  GetCameraTask()->slots[0].view_byte = 2;
  record.invincible_frames = 0;
  EXPECT_EQ(DamagePlayer(0, 0, 0), 1);
  EXPECT_EQ(record.lives, 0);
}

TEST_F(PlayerTest, ASideStartsPlayingWithTheStartingLives) {
  GetSideRecord(0).state = 0;
  CreatePlayerTask0(List());
  RunTaskList(List());
  EXPECT_EQ(GetSideRecord(0).state, 5);
  EXPECT_EQ(GetSideRecord(0).lives, 3);
  EXPECT_EQ(GetSideRecord(0).invincible_frames, 180);
  EXPECT_EQ(GetSideGlobals().playing_side_count, 1);
  EXPECT_EQ(GetSideRecord(0).owner->side(), 0);
}

// A start, a continue and a join each begin the side's round: what an
// earlier play left in its typing record is gone.
TEST_F(PlayerTest, StartContinueAndJoinEachBeginTheSidesRoundWithAnEmptyRecord) {
  for (const int state : {kPlayerStart, kPlayerContinue, kPlayerJoin}) {
    SCOPED_TRACE(state);
    PlayerTypingStats& stats = GetPlayerTypingStats(1);
    stats.score = 17233;
    stats.perfect_streak = 39;
    stats.gauge = 60.0f;
    stats.missed_word = 1;
    stats.damaged = 1;
    stats.grade_counts[0] = 12;
    GetSideRecord(1).state = state;
    CreatePlayerTask1(List());
    RunTaskList(List());
    EXPECT_EQ(GetSideRecord(1).state, kPlayerPlaying);
    EXPECT_EQ(stats.score, 0u);
    EXPECT_EQ(stats.perfect_streak, 0u);
    EXPECT_EQ(stats.gauge, 0.0f);
    EXPECT_EQ(stats.gauge_limit, kGaugeLimit);
    EXPECT_EQ(stats.missed_word, 0);
    EXPECT_EQ(stats.damaged, 0);
    EXPECT_EQ(stats.grade_counts[0], 0u);
    KillTaskList(list_);
    list_ = nullptr;
  }
}

TEST_F(PlayerTest, ASideOutOfLivesWaitsForAContinueAndWithoutCreditsItEndsAtOnce) {
  PlayerSideRecord& record = GetSideRecord(0);
  record.state = 5;
  record.lives = 0;
  GetSideGlobals().playing_side_count = 1;
  GetSideGlobals().sides_in_game = 1;
  CreatePlayerTask0(List());
  RunTaskList(List());
  EXPECT_EQ(record.state, 4);
  EXPECT_EQ(GetSideGlobals().playing_side_count, 0);
  RunTaskList(List());  // no credit: the countdown ends on this counted frame
  EXPECT_EQ(record.state, 6);
  EXPECT_EQ(GetSideGlobals().sides_in_game, 0);
}

// A side in play whose gun record reports the pad's fire state shoots where
// its cursor is: one more attempt, the shot flag, the aim point with the
// screen's y turned upwards, and the aim view the hit judgement casts from.
TEST_F(PlayerTest, ASideFiresFromItsAimCursor) {
  PlayerSideRecord& record = GetSideRecord(0);
  record.state = 5;
  record.lives = 3;
  CreatePlayerTask0(List());
  GunRecord& gun = GetGunRecord(0);
  gun.x = 40.0f;
  gun.y = -30.0f;
  RunTaskList(List());
  EXPECT_EQ(record.shot_flag, 0);
  EXPECT_EQ(record.total_keys, 0);

  gun.trigger = 1;
  RunTaskList(List());
  EXPECT_EQ(record.shot_flag, 1);
  EXPECT_EQ(record.total_keys, 1);
  EXPECT_FLOAT_EQ(record.aim_x, 40.0f);
  EXPECT_FLOAT_EQ(record.aim_y, 30.0f);
  EXPECT_GT(GetSideAimView(0).direction.x, 0.0f);
  EXPECT_GT(GetSideAimView(0).direction.y, 0.0f);
  ResetAllAimCursors();
}

TEST_F(PlayerTest, OneSidePlayingAsSideOneHasPlayStyleOneExceptOnStageSix) {
  GetSideRecord(1).state = 5;
  GetSideGlobals().playing_side_count = 1;
  CreatePostPlayerTask(List());
  for (const auto& [stage, style] : {std::pair{1, 1}, std::pair{6, 0}, std::pair{20, 1}}) {
    SetStageNumber(static_cast<std::int16_t>(stage));
    RunTaskList(List());
    EXPECT_EQ(GetSideGlobals().play_style, style) << stage;
  }
  GetSideGlobals().playing_side_count = 2;
  RunTaskList(List());
  EXPECT_EQ(GetSideGlobals().play_style, 2);
  EXPECT_NE(GetSideRecord(0).flags & 0x2, 0);
}

// A damage rolls the current camera while the shake runs; a stage left in
// the middle of the shake leaves the next views level.
TEST_F(PlayerTest, TheDamageShakeEndsWithThePostPlayerTask) {
  InitMathTable();
  KzInitMatrixStacks();
  CreateGameCameraTask(List());
  CameraTask* camera = GetCameraTask();
  ASSERT_NE(camera, nullptr);
  SYSTEM_TASK* stage = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(stage, nullptr);
  CreatePostPlayerTask(stage);
  GetSideRecord(0).lives = 3;
  EXPECT_EQ(DamagePlayer(0, 0, 0), 1);
  RunTaskList(stage);
  camera->UpdateViewAndProjection();
  // The camera's x axis leans up by the roll's sine.
  EXPECT_NE(camera->slots[0].camera_to_world.m[0][1], 0.0f) << "the first frame of the shake rolls";

  KillTaskList(stage);
  camera->UpdateViewAndProjection();
  EXPECT_EQ(camera->slots[0].camera_to_world.m[0][1], 0.0f);
}

// The quake level is the damage shake's count: a hurt side sets it to 0.8
// seconds of frames, and each frame of the post-player task lowers it by
// one, a boss's quake as well, down to 0.
TEST_F(PlayerTest, AHurtSideRaisesTheQuakeAndEveryFrameLowersIt) {
  CreatePostPlayerTask(List());
  std::int32_t& quake = GetStagePlayGlobals().quake_level;
  GetSideRecord(0).lives = 3;
  ASSERT_EQ(DamagePlayer(0, 0, 0), 1);
  RunTaskList(List());
  EXPECT_EQ(quake, 47) << "48 frames, the first of them gone";
  for (int frame = 0; frame < 46; ++frame) RunTaskList(List());
  EXPECT_EQ(quake, 1);
  RunTaskList(List());
  EXPECT_EQ(quake, 0);
  quake = 3;  // a boss's quake
  for (const int expected : {2, 1, 0, 0}) {
    RunTaskList(List());
    EXPECT_EQ(quake, expected);
  }
}

TEST_F(PlayerTest, ThirtySecondsOfPlayWithTenSuccessesQualify) {
  PlayerSideRecord& record = GetSideRecord(0);
  record.state = 5;
  record.correct_keys = 9;
  record.frames_in_play = 30 * 60 - 2;
  // The frame's hits came with keys the typing judge counted already: they
  // are no further success.
  record.hits_this_frame = 2;
  CreatePrePlayerTask(List());
  RunTaskList(List());
  EXPECT_EQ(record.correct_keys, 9);
  EXPECT_EQ(record.hits_this_frame, 0);
  EXPECT_EQ(record.qualified, 0);
  record.correct_keys = 10;
  RunTaskList(List());
  EXPECT_EQ(record.frames_in_play, 30 * 60);
  EXPECT_EQ(record.qualified, 1);
}

// A side whose start press asked for a stage waits in the please-wait
// state; while the game has not been reset for it, "PLEASE WAIT" and a line
// of blanks take turns every 32 frames over its half of the screen, in the
// on-screen text printer. The reset sends it on to the state it saved.
TEST_F(PlayerTest, AWaitingSideBlinksPleaseWaitUntilTheGameIsResetForIt) {
  EXPECT_STREQ(PleaseWaitLine(0), "PLEASE WAIT");
  EXPECT_STREQ(PleaseWaitLine(31), "PLEASE WAIT");
  EXPECT_STREQ(PleaseWaitLine(32), "           ");
  EXPECT_STREQ(PleaseWaitLine(63), "           ");
  EXPECT_STREQ(PleaseWaitLine(64), "PLEASE WAIT");

  platform::D3DPRESENT_PARAMETERS parameters{};
  parameters.BackBufferWidth = 640;
  parameters.BackBufferHeight = 480;
  parameters.BackBufferFormat = platform::D3DFMT_X8R8G8B8;
  platform::RecordingDevice* device = platform::RecordingDevice::Create(parameters, platform::D3DCAPS8{});
  KzSetDevice(device);
  KzSet2DScaleFactors(1, 1);
  ASSERT_TRUE(KzCreateDebugFont());
  GetFramePacer().set_draw_flag(true);
  const std::uint32_t flags = GameFlags;
  GameFlags &= ~0x1u;
  PlayerSideRecord& record = GetSideRecord(1);
  record.state = kPlayerPleaseWait;
  record.saved_state = kPlayerStart;
  CreatePlayerTask1(List());
  device->ClearCalls();
  RunTaskList(List());
  EXPECT_EQ(record.state, kPlayerPleaseWait);
  EXPECT_EQ(device->CountCalls("DrawIndexedPrimitiveUP"), 11u) << "one glyph a character";
  EXPECT_EQ(KzGetPrintCursor().x, 80 + 248 + 11 * 8);
  EXPECT_EQ(KzGetPrintCursor().y, 64);

  GameFlags |= 0x1u;
  device->ClearCalls();
  RunTaskList(List());
  EXPECT_EQ(record.state, kPlayerStart);
  EXPECT_EQ(device->CountCalls("DrawIndexedPrimitiveUP"), 0u);

  GameFlags = flags;
  KzReleaseDebugFont();
  KzSetDevice(nullptr);
  device->Release();
}

}  // namespace
}  // namespace kwal
