#include "app/scenes/scene_machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/input/pads.h"
#include "app/pause/game_state_stack.h"
#include "app/pause/pause_state.h"
#include "app/scenes/scene_table.h"
#include "engine/load_queue.h"
#include "engine/call_trace.h"
#include "game/scenes/game_frame_fixture.h"
#include "gamestate/game_record.h"
#include "gamestate/stage_flow.h"
#include "modes/mode_scene_flags.h"
#include "stage/screen_fade.h"
#include "stage/side_record.h"
#include "world/components/component_tree.h"

namespace kwal {
namespace {

using testing::CallsFrom;

class SceneMachineTest : public testing::GameFrameTest {
 protected:
  void TearDown() override {
    static_cast<void>(RegisterLoadHandler(JOB_CATEGORY_MOTBANK, kLoadKindLoad, nullptr));
    g_back_to_title_blocked = false;
    g_came_back_to_title = 0;
    GameFrameTest::TearDown();
  }

  int Count(const std::vector<std::string>& calls, std::string_view name) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
  }
};

TEST_F(SceneMachineTest, GameInitEntersTheBootLoader) {
  EXPECT_EQ(GetCurrentScene(), kSceneBoot);
  EXPECT_EQ(GetPendingSceneRequest(), kNoSceneRequest);
  EXPECT_NE(GetSceneRootList(), nullptr);
  EXPECT_EQ(LogCount("scene 0 (boot loader)"), 1);
}

TEST_F(SceneMachineTest, TheLastRequestOfAFrameWins) {
  RequestScene(kSceneLogo);
  RequestScene(kSceneTitle);
  EXPECT_EQ(GetPendingSceneRequest(), kSceneTitle);
  Frame();
  EXPECT_EQ(GetCurrentScene(), kSceneTitle);
  EXPECT_EQ(LogCount("scene 3 (logo)"), 0);
  EXPECT_EQ(LogCount("scene 5 (title)"), 1);
  EXPECT_EQ(GetPendingSceneRequest(), kNoSceneRequest);
}

TEST_F(SceneMachineTest, ANegativeRequestWithdrawsThePendingOne) {
  RequestScene(kSceneLogo);
  RequestScene(-5);
  Frame();
  EXPECT_EQ(GetCurrentScene(), kSceneBoot);
}

TEST_F(SceneMachineTest, ASceneNumberWithoutASceneIsRefusedAndTheSceneGoesOn) {
  AddSceneProbe("probe");
  for (int scene : {7, 12, 18, 19, 20, 21, 27, 31, 34, 1000}) {
    log_.clear();
    RequestScene(scene);
    EXPECT_EQ(GetPendingSceneRequest(), kNoSceneRequest) << scene;
    EXPECT_EQ(LogCount("KZ_ERROR:"), 1) << scene;
    const std::vector<std::string> calls = Frame();
    EXPECT_EQ(GetCurrentScene(), kSceneBoot) << scene;
    EXPECT_EQ(Count(calls, "probe"), 1) << scene;
  }
  // A refused request leaves an earlier one of the same frame in place.
  RequestScene(kSceneLogo);
  RequestScene(7);
  Frame();
  EXPECT_EQ(GetCurrentScene(), kSceneLogo);
}

TEST_F(SceneMachineTest, RequestNextSceneFollowsTheSuccessorTableOnlyWhenNothingIsPending) {
  RequestNextScene();
  EXPECT_EQ(GetPendingSceneRequest(), kSceneLogo);
  RequestScene(kSceneMainMenu);
  RequestNextScene();
  EXPECT_EQ(GetPendingSceneRequest(), kSceneMainMenu);
  for (int scene = 0; scene < kSceneCount; ++scene) {
    EXPECT_TRUE(IsSceneNumberInUse(GetSceneRow(scene).next_scene)) << scene;
  }
}

TEST_F(SceneMachineTest, TheBootLoaderHandsOverToTheLogo) {
  std::vector<int> entered;
  // The boot loader waits for the archive kit's reads, frames or not.
  for (int frame = 0; frame < 1200 && entered.empty(); ++frame) {
    const int before = GetCurrentScene();
    Frame();
    if (GetCurrentScene() != before) entered.push_back(GetCurrentScene());
  }
  EXPECT_EQ(entered, (std::vector<int>{kSceneLogo}));
}

// Every scene change lowers the modes' mode flag and tells them whether the
// new scene is the attract play (scene 7, which has no scene of its own yet:
// only the reset itself can be shown entering it).
TEST_F(SceneMachineTest, TheModesSceneFlagsFollowEverySceneChange) {
  GetModeSceneFlags() = ModeSceneFlags{true, true};
  EnterSceneNow(kSceneLogo);
  EXPECT_FALSE(GetModeSceneFlags().mode_flag);
  EXPECT_FALSE(GetModeSceneFlags().attract_play);
  ResetModeSceneFlags(7);
  EXPECT_TRUE(GetModeSceneFlags().attract_play);
  ResetModeSceneFlags(kSceneLogo);
}

TEST_F(SceneMachineTest, TeardownRunsInOrderBeforeTheNewSceneStarts) {
  static int load_steps = 0;
  load_steps = 0;
  ASSERT_TRUE(RegisterLoadHandler(JOB_CATEGORY_MOTBANK, kLoadKindLoad, [](const LoadJob&) {
    NoteTracedCall("load step");
    return ++load_steps < 3 ? kLoadResultInProgress : kLoadResultFinished;
  }));
  ASSERT_EQ(EnqueueLoadRequest(JOB_CATEGORY_MOTBANK, kLoadKindLoad, 7), kEnqueueQueued);
  AddSceneProbe("old task");
  AddSubtitleProbe("subtitle line");
  GetModeStageValues().play_phase = 0;
  // State that the resets of the pause and the screen fade put back.
  SetFadeLevel(128);
  HoldScreenOverlap();
  PushGameState(kGameStateInterrupted);
  DisallowPause();
  // The stage world's component tree goes with the scene.
  CreateComponentRoot(GetSceneRootList());
  ASSERT_NE(GetComponentRoot(), nullptr);
  RequestScene(kSceneLogo);
  const std::vector<std::string> calls = Frame();

  const std::vector<std::string> expected = {
      "subtitle line~", "old task~",
      // The drain steps the queue until the loader is done.
      "load step", "load step", "load step",
      // Nothing of the old scene runs after them.
  };
  EXPECT_EQ(CallsFrom(calls, "subtitle line~", expected.size()), expected);
  EXPECT_FALSE(GetScreenFade().blur_active);
  EXPECT_FALSE(GetScreenFade().hold);
  EXPECT_EQ(GetGameStateDepth(), 0);
  EXPECT_TRUE(GetPauseBlock().allowed);
  EXPECT_EQ(GetPauseBlock().cooldown, 2);
  EXPECT_EQ(GetModeStageValues().play_phase, 2);  // the record services' scene-change mark
  EXPECT_EQ(Count(calls, "old task"), 0);
  EXPECT_EQ(GetLoadQueuePending(), 0);
  EXPECT_EQ(LogCount("scene 3 (logo)"), 1);
  EXPECT_EQ(GetComponentRoot(), nullptr);
  EXPECT_EQ(GetCurrentScene(), kSceneLogo);
}

TEST_F(SceneMachineTest, AfterASceneChangeNoOldTaskRunsAndTheQueueIsEmpty) {
  AddSceneProbe("old task");
  for (int id = 0; id < 5; ++id)
    static_cast<void>(EnqueueLoadRequest(JOB_CATEGORY_MOTBANK, kLoadKindLoad, id));
  // A scene that queues no loads of its own.
  EnterSceneNow(kSceneNetEvent);
  EXPECT_EQ(GetLoadQueuePending(), 0);
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Count(Frame(), "old task"), 0);
}

TEST_F(SceneMachineTest, BothSidesStopPlayingUnlessTheNewSceneKeepsThem) {
  struct Case {
    int scene;
    bool keeps;
  };
  // (The game over keeps them too, then marks the sides its own players
  // take out of play.)
  const Case cases[] = {{kSceneLogo, false},        {kSceneStagePlay, true},     {kSceneResult, true},
                        {kSceneVsBossSelect, true}, {kScenePlayerSelect, false}, {kSceneMainMenu, false}};
  for (const Case& c : cases) {
    SetSidePlayState(0, 5);
    SetSidePlayState(1, 4);
    // Lives left, so that the players of the scenes that have them keep
    // side 0 in play.
    GetSideRecord(0).lives = 3;
    EnterSceneNow(c.scene);
    EXPECT_EQ(GetSidePlayState(0), c.keeps ? 5 : 9) << c.scene;
    EXPECT_EQ(GetSidePlayState(1), c.keeps ? 4 : 9) << c.scene;
  }
}

TEST_F(SceneMachineTest, TheSaveFileIsWrittenOnlyWhenTheSceneNumberChanges) {
  const std::filesystem::path save = user_.path() / "USER.BIN";
  // The defaults of a fresh installation are not on disk yet.
  ASSERT_TRUE(HasUnsavedUserData());
  AddSceneProbe("old task");
  RequestScene(kSceneBoot);
  const std::vector<std::string> rebuilt = Frame();
  EXPECT_EQ(Count(rebuilt, "old task~"), 1);  // torn down and entered again
  EXPECT_EQ(LogCount("scene 0 (boot loader)"), 2);
  EXPECT_FALSE(std::filesystem::exists(save));
  EXPECT_TRUE(HasUnsavedUserData());

  EnterSceneNow(kSceneLogo);
  EXPECT_TRUE(std::filesystem::exists(save));
  EXPECT_FALSE(HasUnsavedUserData());

  GetUserData().ranking[0].score = 12345;
  EnterSceneNow(kSceneLogo);
  EXPECT_TRUE(HasUnsavedUserData());
  EnterSceneNow(kSceneTitle);
  EXPECT_FALSE(HasUnsavedUserData());
}

TEST_F(SceneMachineTest, APadPressInTheAttractScenesReturnsToTheTitle) {
  struct Case {
    int scene;
    bool blocked;
    int request;  // made in the frame after the press
    int expected_scene;
    std::uint16_t came_back;
  };
  const Case cases[] = {
      {kSceneAttract, false, kNoSceneRequest, kSceneTitle, 1},
      {kSceneRanking, false, kSceneMainMenu, kSceneTitle, 1},
      {kSceneDemonstration, false, kSceneStagePlay, kSceneStagePlay, 1},  // stage play wins
      {kSceneAttract, true, kNoSceneRequest, kSceneAttract, 0},
      {kSceneLogo, false, kNoSceneRequest, kSceneLogo, 0},  // not an attract scene
  };
  // Return on the local keyboard's input panel is pad 0's decide button.
  InputPanel panels[kInputChannelCount];
  app_->panels = panels;
  // Past the first frame, whose newly connected pads would count as a press.
  Frame();
  for (const Case& c : cases) {
    EnterSceneNow(c.scene);
    g_came_back_to_title = 0;
    g_back_to_title_blocked = c.blocked;
    panels[0].buttons = kPanelReturn;
    Frame();
    panels[0].buttons = 0;
    g_back_to_title_blocked = false;
    EXPECT_EQ(GetCurrentScene(), c.scene) << c.scene;  // takes effect at the next frame
    RequestScene(c.request);
    Frame();
    EXPECT_EQ(GetCurrentScene(), c.expected_scene) << c.scene << " " << c.request;
    EXPECT_EQ(g_came_back_to_title, c.came_back) << c.scene << " " << c.request;
  }
  app_->panels = nullptr;
}

}  // namespace
}  // namespace kwal
