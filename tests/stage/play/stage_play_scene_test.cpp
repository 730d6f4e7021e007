#include "stage/play/stage_play_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input/pads.h"
#include "app/scenes/scene_machine.h"
#include "app/sound/sound_manager.h"
#include "app/sound/sound_packs.h"
#include "gamestate/credits.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/stage_number.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/event/event_script_state.h"
#include "stage/play/stage_build.h"
#include "stage/play/stage_play_fixture.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

using testing::StagePlayTest;

TEST_F(StagePlayTest, TheFirstFrameBuildsTheStageInOrderAndStartsPlay) {
  EnterStage(1);
  Frame();
  std::vector<std::string> built;
  for (const std::string& line : log()) {
    if (line.rfind("stage build: ", 0) == 0) built.push_back(line.substr(13));
  }
  const std::vector<std::string> expected = {
      "CreateEventCtrlTask", "CreateFogCtrlTask",     "CreateGameCameraTask",      "CreatePrePlayerTask",
      "CreatePlayerTask(0)", "CreatePlayerTask(1)",   "CreatePostPlayerTask",      "CreateGameScreenTask",
      "CreateBGCtrlTask",    "CreateEnemyCtrlMaster", "CreateEffectPutCtrlMaster", "CreateColliCtrlTask",
      "CreateComponentRoot", "CreateWordBoxMgr",      "CreateGameSprDispClass",    "CreateShadowManager",
      "CreateKeyboardGuide",
  };
  EXPECT_EQ(built, expected);
  EXPECT_EQ(GetPlayState().state, kPlayStatePlay);
  EXPECT_EQ(LogCount("event script: stage 1, event scene 0, variant 0"), 1);
  EXPECT_EQ(GetStagePosition().next_stage, 2);
  EXPECT_EQ(GetPlayClock().time_left, 30 * 60);
}

// A boss that fell in the stage before left its attackers harmless and the
// area's sound pack in its slot; the next stage's start undoes both.
TEST_F(StagePlayTest, AStageStartLetsAttacksHurtAgainAndFreesTheAreaSoundPackSlot) {
  GetStagePlayGlobals().damage_enabled = 0;
  GetSoundManager().pack_slots[kAreaSoundPackSlot] = 5;
  EnterStage(1);
  Frame();
  EXPECT_EQ(GetStagePlayGlobals().damage_enabled, 1);
  EXPECT_EQ(GetSoundManager().pack_slots[kAreaSoundPackSlot], kSoundPackSlotFree);
}

// The bars open over 40 frames; a stage-mode counter zeroed on the way (as
// the last boss's defeat does) opens them at once.
TEST_F(StagePlayTest, OpeningBarsEndAtOnceWhenTheirCounterIsZeroed) {
  EnterStage(1);
  Frame();
  StagePlayGlobals& globals = GetStagePlayGlobals();
  globals.screen_state = kScreenBarsOpening;
  Frame();
  Frame();
  EXPECT_EQ(globals.screen_state, kScreenBarsOpening);
  EXPECT_GT(globals.screen_counter, 30);
  globals.screen_counter = 0;
  Frame();
  EXPECT_EQ(globals.screen_state, kScreenPlay);
}

// The stage's screen task raises the pad layer's input block while the
// players' control is off, and lowers it when play resumes.
TEST_F(StagePlayTest, ThePadInputBlockFollowsThePlayersControl) {
  EnterStage(1);
  Frame();
  GetStagePlayGlobals().screen_state = kScreenControlOff;
  Frame();
  EXPECT_EQ(GetStagePlayGlobals().player_control, 0);
  EXPECT_TRUE(IsPadInputBlocked());
  GetStagePlayGlobals().screen_state = kScreenResumePlay;
  Frame();
  EXPECT_EQ(GetStagePlayGlobals().player_control, 1);
  EXPECT_FALSE(IsPadInputBlocked());
}

TEST_F(StagePlayTest, TheBuiltStageHasItsCameraPlayersAndHitJudgement) {
  EnterStage(1);
  SetSidePlayState(0, 0);
  Frames(4);
  ASSERT_NE(GetCameraTask(), nullptr);
  // The demo's opening glides the camera to its start pose, where its rail
  // begins.
  const Vec3 position = GetCameraPos();
  EXPECT_EQ(position.y, 15.0f);
  EXPECT_NE(GetSideRecord(0).owner, nullptr);
  EXPECT_NE(GetSideRecord(1).owner, nullptr);
  EXPECT_EQ(GetSidePlayState(0), 5);
  EXPECT_EQ(GetSideGlobals().play_style, 0);
  EXPECT_EQ(GetShooter(0), 0);
  EXPECT_EQ(GetPlayClock().play_active, 1);  // the script opened the letterbox
}

TEST_F(StagePlayTest, AClearedStageGoesOnToTheNextStoryStage) {
  GetStagePosition().chapter_counter = 1;
  EnterStage(1);
  SetSidePlayState(0, 0);  // side 0 starts, as a mode selection leaves it
  // The left-hand way ends the stage after its result; the right-hand one
  // goes on to a floor selection, which this stage play without spawns skips.
  for (int frame = 0; frame < 100 && GetStagePosition().event_scene != 1; ++frame) Frame();
  ASSERT_EQ(GetStagePosition().event_scene, 1);
  GetStagePosition().route_choice = 1;
  // Event scene 1 waits for the camera's ten-second ride as well.
  ASSERT_GE(FramesUntilPlayState(kPlayStateStageClear, 1200), 0);
  EXPECT_EQ(LogCount("event script: stage 89, event scene 0, variant 0"), 1);
  EXPECT_EQ(GetStagePlayGlobals().stage_cleared, 1);
  Frame();
  EXPECT_EQ(GetPlayState().state, kPlayStateNextStage);
  GetStagePlayGlobals().quake_level = 30;  // a quake still running as the stage ends
  Frame();
  EXPECT_EQ(GetPlayState().state, kPlayStateRebuild);
  EXPECT_EQ(GetStageNumber(), 2);
  EXPECT_EQ(GetStagePosition().chapter_counter, 2);
  Frame();
  EXPECT_EQ(GetPlayState().state, kPlayStatePlay);
  EXPECT_EQ(GetStagePlayGlobals().quake_level, 0) << "the next stage starts without it";
  EXPECT_EQ(LogCount("event script: stage 2, event scene 0, variant 0"), 1);
}

// Stage 9's only event scene runs out on a "next" row, which names no event
// scene to come back at: the next stage starts at its first one.
TEST_F(StagePlayTest, AStageEndingOnANextRowGoesOnAtTheNextStagesFirstEventScene) {
  GetStagePosition().chapter_counter = 0;
  EnterStage(9);
  SetSidePlayState(0, 0);
  ASSERT_GE(FramesUntilPlayState(kPlayStateStageClear, 800), 0);
  EXPECT_EQ(GetStagePosition().event_scene, 0);
  Frames(2);
  EXPECT_EQ(GetPlayState().state, kPlayStateRebuild);
  EXPECT_EQ(GetStageNumber(), 10);
  Frame();
  EXPECT_EQ(GetPlayState().state, kPlayStatePlay);
  EXPECT_EQ(LogCount("event script: stage 10, event scene 0, variant 0"), 1);
  EXPECT_EQ(LogCount("event scene -1"), 0);
}

TEST_F(StagePlayTest, TheRouteChoiceLeadsFromEventSceneOneToFive) {
  EnterStage(1);
  SetSidePlayState(0, 0);  // side 0 starts, as a mode selection leaves it
  for (int frame = 0; frame < 100 && GetStagePosition().event_scene != 1; ++frame) Frame();
  ASSERT_EQ(GetStagePosition().event_scene, 1);
  GetStagePosition().route_choice = 1;
  // Event scene 1 waits for the camera's ten-second ride as well.
  for (int frame = 0; frame < 1000 && GetStagePosition().event_scene == 1; ++frame) Frame();
  EXPECT_EQ(GetStagePosition().event_scene, 5);
  EXPECT_EQ(GetStagePosition().variant, 1);
  EXPECT_EQ(LogCount("event script: stage 1, event scene 5, variant 1"), 1);
  EXPECT_EQ(GetPlayState().state, kPlayStatePlay);
}

TEST_F(StagePlayTest, TheContinueCountdownShowsNineForSixtyOneFramesAndLastsSixHundredAndThree) {
  SetCredits(3);
  EnterStage(1);
  Frames(2);  // the start, then play: both sides are out of play
  ASSERT_EQ(GetPlayState().state, kPlayStateContinuePrompt);
  Frame();
  ASSERT_EQ(GetPlayState().state, kPlayStateContinueCountdown);
  int nines = 0;
  int frames = 0;
  while (GetPendingSceneRequest() != 11 && frames < 1000) {
    if (ContinueCountdownDigit(GetStagePlayGlobals().continue_counter) == 9) ++nines;
    Frame();
    ++frames;
  }
  EXPECT_EQ(nines, 61);
  EXPECT_EQ(frames, 603);
}

TEST_F(StagePlayTest, AContinueDuringTheCountdownGoesBackToPlay) {
  SetCredits(3);
  EnterStage(1);
  Frames(4);
  ASSERT_EQ(GetPlayState().state, kPlayStateContinueCountdown);
  GetSideRecord(0).state = 5;  // side 0 bought a continue
  GetSideRecord(1).state = 4;
  Frame();
  EXPECT_EQ(GetPlayState().state, kPlayStatePlay);
  EXPECT_EQ(GetSideRecord(1).continue_counter, 0x9fff);
  EXPECT_EQ(GetPendingSceneRequest(), -1);
}

TEST_F(StagePlayTest, WithoutACreditGameOverRequestsItsSceneAfterOneSecond) {
  EnterStage(1);
  Frames(2);
  ASSERT_EQ(GetPlayState().state, kPlayStateGameOverStart);
  Frame();
  ASSERT_EQ(GetPlayState().state, kPlayStateGameOver);
  Frames(60);
  EXPECT_EQ(GetPendingSceneRequest(), -1);
  Frame();
  EXPECT_EQ(GetPendingSceneRequest(), 11);
}

TEST_F(StagePlayTest, AltF3LeavesAStageThatIsNotAStoryStageForTheSceneTheGameVariablesName) {
  struct Case {
    const char* what;
    int stage;
    int slot;
    int game_var;  // set to 1, or -1 for none
    int scene;     // the request, -1 for none
  };
  const Case cases[] = {
      {"a story stage", 3, 0, 4, -1},
      {"a saved player from the mode selection", 20, 0, 4, 26},
      {"a saved player from player creation", 20, 0, 19, 24},
      {"a guest from the quick game", 20, kGuestSlot, 2, 28},
      {"a guest with no return scene", 20, kGuestSlot, -1, 2},
      {"a lesson stage", 65, 0, 4, 30},
      {"a saved player with no return scene", 20, 0, -1, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearGameVars();
    if (c.game_var >= 0) SetGameVar(c.game_var, 1);
    SelectPlayerSlot(static_cast<std::uint8_t>(c.slot));
    EnterStage(c.stage);
    Frame();
    QuitStageOnShortcut(true);
    EXPECT_EQ(GetPendingSceneRequest(), c.scene);
    RequestScene(-1);
  }
}

TEST_F(StagePlayTest, EndingNeedsTheStageFlowToRunOutBeforeGameOver) {
  EnterStage(6);
  GetPlayClock().time_left = 30 * 60;  // as the story's start left it
  GetStagePosition().chapter_counter = 5;
  GetPlayState().state = kPlayStateEndingStart;
  SetSidePlayState(0, 5);
  Frame();
  EXPECT_EQ(GetPlayState().state, kPlayStateEnding);
  EXPECT_EQ(GetStageNumber(), 7);
  EXPECT_EQ(GetSidePlayState(0), 7);
  EXPECT_EQ(GetStagePlayGlobals().ending_number, 2);  // no event scene was visited
  // The ending, then the close all endings share.
  ASSERT_GE(FramesUntilPlayState(kPlayStateGameOverStart, 900), 0);
  EXPECT_EQ(GetStagePlayGlobals().result_bits & 0x1, 0x1);
  EXPECT_EQ(LogCount("event script: stage 7, event scene 2, variant 1"), 1);
  EXPECT_EQ(LogCount("event script: stage 7, event scene 6, variant 1"), 1);
}

}  // namespace
}  // namespace kwal
