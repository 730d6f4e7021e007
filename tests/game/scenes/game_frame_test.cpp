#include <gtest/gtest.h>

#include <algorithm>

#include "app/input/pads.h"
#include "app/loading/archive_files.h"
#include "app/pause/game_state_stack.h"
#include "app/pause/pause_state.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/frame_pacer.h"
#include "engine/load_queue.h"
#include "engine/call_trace.h"
#include "game/pause/pause_fixture.h"
#include "game/pause/quit_dialog.h"
#include "game/scenes/game_frame_fixture.h"
#include "game/scenes/game_main.h"
#include "game/shell/window_procedure.h"
#include "gamestate/game_vars.h"
#include "gamestate/play_kind.h"
#include "gamestate/player_slot.h"
#include "modes/tutorial/keyboard_task.h"
#include "render2d/preview_target.h"
#include "render2d/sheet_requests.h"
#include "render3d/render_core.h"
#include "stage/aim/aim_cursors.h"
#include "stage/aim/gun_adjust.h"
#include "stage/fog/fog_control.h"
#include "stage/pad/pad_vibration.h"
#include "stage/screen_fade.h"
#include "stage/screen_shake.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "stage/subtitles/subtitle_lines.h"
#include "stage/subtitles/subtitles.h"
#include "stage/time_slow.h"

namespace kwal {
namespace {

using Calls = std::vector<std::string>;

// What a frame of the boot scene calls, with one load request pending and a
// probe task ("scene task") in the scene, when it draws.
const Calls kDrawnFrame = {  // 3D pass
    "scene task",
    // 2D pass: the subtitle lines are stepped and drawn
    "subtitle line", "load step"};

// The same frame when the pacer skips its drawing.
const Calls kSkippedFrame = {"scene task", "subtitle line", "load step"};

// The device's scene brackets, clears and presents of a drawn frame: the 3D
// pass (cleared to the scene colour), the 2D pass, the word-box layer in
// front of it and the in-game display.
const Calls kDrawnFrameDevice = {"BeginScene()", "Clear",      "EndScene()",   "BeginScene()", "EndScene()",
                                 "BeginScene()", "EndScene()", "BeginScene()", "EndScene()",   "Present"};

class GameFrameStepsTest : public testing::GameFrameTest {
 protected:
  void SetUp() override {
    GameFrameTest::SetUp();
    ASSERT_TRUE(RegisterLoadHandler(JOB_CATEGORY_MOTBANK, kLoadKindLoad, [](const LoadJob&) {
      NoteTracedCall("load step");
      return kLoadResultFinished;
    }));
    AddSceneProbe("scene task");
    AddSubtitleProbe("subtitle line");
  }
  void TearDown() override {
    static_cast<void>(RegisterLoadHandler(JOB_CATEGORY_MOTBANK, kLoadKindLoad, nullptr));
    GameFlags = 0;
    g_window_active = 0;
    GameFrameTest::TearDown();
  }

  // The device calls among BeginScene, EndScene, Clear and Present, the
  // last two without their arguments.
  Calls DeviceBracketCalls() {
    Calls brackets;
    for (const std::string& call : device().calls()) {
      if (call == "BeginScene()" || call == "EndScene()") {
        brackets.push_back(call);
      } else if (call.starts_with("Clear(")) {
        brackets.emplace_back("Clear");
      } else if (call.starts_with("Present(")) {
        brackets.emplace_back("Present");
      }
    }
    return brackets;
  }

  static int Count(const Calls& calls, std::string_view name) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
  }
};

TEST_F(GameFrameStepsTest, ADrawnFrameRunsEveryStepInOrder) {
  ASSERT_EQ(EnqueueLoadRequest(JOB_CATEGORY_MOTBANK, kLoadKindLoad, 1), kEnqueueQueued);
  device().ClearCalls();
  EXPECT_EQ(Frame(), kDrawnFrame);
  EXPECT_EQ(DeviceBracketCalls(), kDrawnFrameDevice);
}

// The fog record reaches the render core in every frame.
TEST_F(GameFrameStepsTest, EachFrameHandsTheFogToTheRenderCore) {
  GetFog().red = 0x40;
  GetFog().alpha = 0xFF;
  device().ClearCalls();
  Frame();
  const std::vector<std::string>& calls = device().calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "SetRenderState(34, 4282384384)"), 1);  // 0xFF400000
  ResetFog();
}

// In the scenes that aim, each frame steps the sides' aim cursors; every
// frame steps the pads' vibration (whose levels only the options screen
// keeps).
TEST_F(GameFrameStepsTest, EachFrameStepsTheAimCursorsAndThePadsVibration) {
  EnterSceneNow(kSceneOptions);
  SetSidePlayState(0, 5);
  GetGunRecord(0).aiming = 0;
  ASSERT_EQ(AddTimedVibration(3, 0, 0.5f, 0.25f), 1);
  Frame();
  EXPECT_EQ(GetGunRecord(0).aiming, 1);
  EXPECT_FLOAT_EQ(GetPadVibration(0)->level_a, 0.5f);
  for (int frame = 0; frame < 3; ++frame) Frame();
  EXPECT_EQ(GetPadVibration(0)->level_a, 0.0f);
  SetSidePlayState(0, 9);
}

// The game's start clears both gun records, their reported flag and value
// too.
TEST_F(GameFrameStepsTest, TheGameStartClearsTheGunRecords) {
  GunRecord& gun = GetGunRecord(1);
  gun.x = 10.0f;
  gun.cursor_x = 10;
  gun.flag = 1;
  gun.value = 5;
  ASSERT_TRUE(GameShutdown());
  ASSERT_TRUE(GameInit());
  EXPECT_EQ(gun.x, 0.0f);
  EXPECT_EQ(gun.cursor_x, 0);
  EXPECT_EQ(gun.flag, 0);
  EXPECT_EQ(gun.value, 0);
}

// Without a light gun the adjustment scene hands over to the main menu at
// once.
TEST_F(GameFrameStepsTest, TheLightGunAdjustmentWithoutAGunGoesStraightToTheMainMenu) {
  EnterSceneNow(kSceneGunAdjust);
  ASSERT_EQ(GetCurrentScene(), kSceneGunAdjust);
  Frame();
  Frame();
  EXPECT_EQ(GetCurrentScene(), kSceneMainMenu);
  EXPECT_EQ(GetGunAdjustRecord().active, 0);
}

// The pads are read from the keyboards' input panels in every frame, before
// the scene's tasks, by the pad code itself (no stand-in reports a call).
TEST_F(GameFrameStepsTest, EachFrameReadsThePadsFromTheInputPanels) {
  InputPanel panels[kInputChannelCount];
  app_->panels = panels;
  panels[0].buttons = kPanelUp;
  panels[1].buttons = kPanelReturn | kPanelPause;
  const Calls calls = Frame();
  EXPECT_EQ(Count(calls, "PollPadLibrary") + Count(calls, "UpdatePadSnapshot"), 0);
  EXPECT_TRUE(IsPadButtonHeld(0, kPadUp));
  EXPECT_EQ(GetPadPressed(1), kPadDecide | kPadPause);
  EXPECT_EQ(GetCombinedPadButtons(), kPadUp | (kPadDecide << 16));
  Frame();
  EXPECT_EQ(GetPadPressed(1), 0u) << "held, not pressed again";
  EXPECT_TRUE(IsPadButtonHeld(1, kPadDecide));
  app_->panels = nullptr;
}

// The game makes the 3D preview's target at start. A screen that draws into
// it finds it clear: cleared before its first use, and at the start of each
// drawn frame after one that drew into it.
TEST_F(GameFrameStepsTest, TheGameMakesThePreviewTargetAndClearsItForEachUse) {
  EXPECT_FALSE(PreviewTargetMade()) << "its memory is taken at first use";
  EXPECT_TRUE(HasPreviewTarget());
  const auto clears_of_the_target = [this] {
    const std::vector<std::string>& calls = device().calls();
    return std::count(calls.begin(), calls.end(), "Clear(0, 3, 0x00000000, 1, 0)");
  };
  device().ClearCalls();
  EXPECT_EQ(Count(Frame(), "UpdatePreviewTarget"), 0);
  EXPECT_EQ(clears_of_the_target(), 0) << "not used yet";

  device().ClearCalls();
  ASSERT_EQ(BeginPreviewRender(), 1);
  ASSERT_EQ(EndPreviewRender(), 1);
  EXPECT_EQ(clears_of_the_target(), 1) << "cleared before its first use";
  device().ClearCalls();
  Frame();
  EXPECT_EQ(clears_of_the_target(), 1) << "drawn into: cleared at the next frame";
  device().ClearCalls();
  Frame();
  EXPECT_EQ(clears_of_the_target(), 0) << "still clear";

  ASSERT_EQ(BeginPreviewRender(), 1);
  ASSERT_EQ(EndPreviewRender(), 1);
  GetFramePacer().set_draw_flag(false);
  device().ClearCalls();
  Frame();
  EXPECT_EQ(clears_of_the_target(), 0) << "only frames that draw clear it";
}

TEST_F(GameFrameStepsTest, ASkippedFrameDrawsNothingButRunsTasksSoundLoadingAndTheDrawListReset) {
  ASSERT_EQ(EnqueueLoadRequest(JOB_CATEGORY_MOTBANK, kLoadKindLoad, 1), kEnqueueQueued);
  GetFramePacer().set_draw_flag(false);
  device().ClearCalls();
  EXPECT_EQ(Frame(), kSkippedFrame);
  EXPECT_TRUE(DeviceBracketCalls().empty());
}

TEST_F(GameFrameStepsTest, ADrawnFrameClearsAndPresentsTheBackBuffer) {
  struct Case {
    bool draw;
    std::uint32_t flags;
    const char* present;  // null: nothing presented
  };
  const Case cases[] = {
      {true, 0, "Present()"},
      // The page panel is drawn with the frame: the whole frame is shown.
      {true, kGameFlagWebPageShown, "Present()"},
      {false, 0, nullptr},
      {false, kGameFlagWebPageShown, nullptr},
  };
  for (const Case& c : cases) {
    GetFramePacer().set_draw_flag(c.draw);
    GameFlags = c.flags;
    device().ClearCalls();
    Frame();
    const std::vector<std::string>& calls = device().calls();
    // The colour the scene clears with; the 3D pass draws over it.
    const auto scene_clears = std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
      return call.starts_with("Clear(") && call.find("0xFF000000") != std::string::npos;
    });
    EXPECT_EQ(scene_clears, c.draw ? 1 : 0) << c.draw << c.flags;
    EXPECT_EQ(device().CountCalls("Present("), c.present != nullptr ? 1u : 0u) << c.draw << c.flags;
    if (c.present != nullptr && !calls.empty()) {
      EXPECT_EQ(calls.back(), c.present);
    }
  }
}

TEST_F(GameFrameStepsTest, EveryFrameServesTenSheetTextureRequests) {
  // Requests of a missing archive: served (and dropped) without a texture.
  std::vector<KzTexture*> slots(12, nullptr);
  for (KzTexture*& slot : slots) RequestSheetTexture("fs2\\missing.zip", &slot, "missing.dds");
  GetFramePacer().set_draw_flag(false);
  Frame();
  EXPECT_EQ(PendingTextureRequestCount(), 2u);
  Frame();
  EXPECT_EQ(PendingTextureRequestCount(), 0u);
}

TEST_F(GameFrameStepsTest, LoadingStepsOnlyWhileRequestsArePending) {
  EXPECT_EQ(Count(Frame(), "load step"), 0);
}

// The passes keep to the view above the guide and take the whole screen
// back for the in-game display's model layer.
TEST_F(GameFrameStepsTest, TheKeyboardGuideSwitchesTheViewportAroundThePasses) {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  KzGetBackBufferSize(&width, &height);
  KeyboardViewport& view = GetKeyboardViewport();
  view.top = view.height = kGuideTopIn;
  const std::string above =
      "SetViewport(0, 0, " + std::to_string(width) + ", " + std::to_string(kGuideTopIn * height / 480) + ")";
  const std::string whole =
      "SetViewport(0, 0, " + std::to_string(width) + ", " + std::to_string(height) + ")";
  device().ClearCalls();
  Frame();
  EXPECT_EQ(device().CountCalls(above), 0u);
  GameFlags |= kGameFlagKeyboardGuide;
  device().ClearCalls();
  Frame();
  GameFlags &= ~kGameFlagKeyboardGuide;
  EXPECT_EQ(device().CountCalls(above), 3u);  // three times above the guide
  EXPECT_GE(device().CountCalls(whole), 2u);  // the frame's start and the model layer
  view = KeyboardViewport{};
}

// The stage's fade overlay is its screen layer's (stage_fade_picture_test
// shows it in the picture): the frame's 2D pass reports no overlay of its own.
TEST_F(GameFrameStepsTest, TheStageFadeOverlayIsTheScreenLayers) {
  EnterSceneNow(kSceneStagePlay);
  EXPECT_EQ(Count(Frame(), "DrawStageFadeOverlay"), 0);
}

TEST_F(GameFrameStepsTest, AltF2IsOnlyClearedOutsideStagePlay) {
  SetGameVar(7, 1);
  app_->soft_reset_request = 1;
  const Calls calls = Frame();
  EXPECT_EQ(app_->soft_reset_request, 0);
  EXPECT_EQ(GetCurrentScene(), kSceneBoot);
  EXPECT_EQ(GetGameVar(7), 1);
}

TEST_F(GameFrameStepsTest, AltF2InStagePlayEndsTheStage) {
  struct Case {
    int slot;
    int expected_scene;
  };
  for (const Case& c :
       {Case{4, kSceneTitle}, Case{0, kScenePlayerModeSelect}, Case{3, kScenePlayerModeSelect}}) {
    EnterSceneNow(kSceneStagePlay);
    SelectPlayerSlot(c.slot);
    SetSidePlayState(0, 6);
    SetGameVar(7, 1);
    GetSidePendingInput(0) = {1, 7};
    GetSidePendingInput(1) = {2, 9};
    AddSubtitleProbe("subtitle line");
    app_->soft_reset_request = 1;
    ASSERT_EQ(StartTimeSlow(0), 1);
    const Calls calls = Frame();
    EXPECT_EQ(app_->soft_reset_request, 0);
    EXPECT_EQ(GetCurrentScene(), c.expected_scene) << c.slot;
    EXPECT_EQ(GetSidePlayState(0), 9);
    EXPECT_EQ(GetGameVar(7), -1);
    EXPECT_EQ(Count(calls, "subtitle line~"), 1);
    for (int side = 0; side < 2; ++side) {
      EXPECT_EQ(GetSidePendingInput(side).byte, 0) << side;
      EXPECT_EQ(GetSidePendingInput(side).value, 0) << side;
    }
    EXPECT_FALSE(IsTimeSlowActive());
  }
}

// A line of the 2D pass that notes the pass's vertical screen offset when
// it is drawn.
class OffsetProbeLine : public IJimaku {
 public:
  explicit OffsetProbeLine(std::vector<float>* seen) : seen_(seen) {}
  void Step() override {}
  void Draw() override { seen_->push_back(KzGet2DScale().offset_y); }
  bool IsEnded() const override { return false; }

 private:
  std::vector<float>* seen_;
};

// A quake moves the whole 2D pass by the screen shake's offset (y up, so the
// pass gets minus y), and the pass ends unmoved; while paused or with no
// quake left nothing moves.
TEST_F(GameFrameStepsTest, AQuakeMovesTheTwoDPassByTheShakeOffset) {
  std::vector<float> seen;
  AppendSubtitleLine(new OffsetProbeLine(&seen));
  struct Case {
    const char* what;
    std::int32_t quake;
    bool paused;
    float offset_y;
  };
  const Case cases[] = {
      {"a quake of 10", 10, false, ScreenShakeOffsetForLevel(10)},
      {"the last frame of a quake", 1, false, 0.0f},
      {"a quake while paused", 10, true, 0.0f},
  };
  ASSERT_NE(ScreenShakeOffsetForLevel(10), 0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GetStagePlayGlobals().quake_level = c.quake;
    if (c.paused) PushGameState(kGameStatePaused);
    seen.clear();
    Frame();
    if (c.paused) PopGameState();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0], -c.offset_y);
    float x = 1.0f;
    float y = 1.0f;
    GetScreenShakeOffset(&x, &y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, c.offset_y);
    EXPECT_EQ(KzGet2DScale().offset_y, 0.0f) << "the frame ends with the offset back at 0";
  }
  GetStagePlayGlobals().quake_level = 0;
}

TEST_F(GameFrameStepsTest, AltF4OpensTheQuitDialogAndPausesTheGame) {
  testing::PauseDrawRecorder draws;
  app_->quit_dialog_request = 1;
  const std::uint32_t pulse = GetPauseBlock().quit_dialog_pulse;
  // An archive read error would stop the game in the pause step, which does
  // not run while the dialog is open.
  static_cast<void>(GetArchiveReadStatus(nullptr));
  Frame();
  EXPECT_EQ(app_->quit_dialog_request, 2);
  EXPECT_TRUE(IsPaused());
  EXPECT_FALSE(IsTopStateBelow(3));
  EXPECT_EQ(GetPauseBlock().quit_dialog_cursor, kAnswerNo);
  EXPECT_FALSE(GetPauseBlock().read_error_stop);
  EXPECT_EQ(GetPauseBlock().quit_dialog_pulse, pulse + 1) << "the dialog stepped once";
  // The pause menu's drawing (with its dimming) is left out while the dialog is open.
  for (const std::string& line : draws.Take()) EXPECT_FALSE(line.starts_with("PutSpriteEx 62")) << line;
  ClearArchiveReadError();

  // A scene change closes it as a "no".
  EnterSceneNow(kSceneLogo);
  EXPECT_EQ(app_->quit_dialog_request, 0);
  EXPECT_FALSE(IsPaused());
  EXPECT_EQ(GetGameStateDepth(), 0);
  EXPECT_FALSE(app_->close_confirmed);
}

TEST_F(GameFrameStepsTest, ThePauseMenuIsDrawnOnDrawnFramesOnly) {
  testing::PauseDrawRecorder draws;
  ResetPause();
  PushGameState(kGameStatePaused);
  GetPauseBlock().paused = true;
  GetPauseBlock().dim = true;
  GetFramePacer().set_draw_flag(false);
  Frame();
  EXPECT_TRUE(draws.Take().empty());
  GetFramePacer().set_draw_flag(true);
  Frame();
  const std::vector<std::string> lines = draws.Take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("PutSpriteEx 62")) << "the dimming, with no menu owner";
  ResetPause();
}

TEST_F(GameFrameStepsTest, TheScreenOverlayStepsInEveryFrame) {
  testing::PauseDrawRecorder draws;
  StartScreenOverlap(4);
  Frame();
  EXPECT_EQ(GetScreenFade().overlap_frames_left, 3);
  EXPECT_EQ(draws.blocks().size(), 1u);
  GetFramePacer().set_draw_flag(false);
  Frame();
  EXPECT_EQ(GetScreenFade().overlap_frames_left, 2);
  EXPECT_EQ(draws.blocks().size(), 1u) << "nothing drawn on a skipped frame";
  ClearScreenOverlap();
}

TEST_F(GameFrameStepsTest, AltF4WhilePausedIsCleared) {
  EnterQuitDialog();  // paused, as the pause menu leaves it
  app_->quit_dialog_request = 1;
  const Calls calls = Frame();
  EXPECT_EQ(app_->quit_dialog_request, 0);
  EXPECT_EQ(GetGameStateDepth(), 0);
  ResetPause();
}

TEST_F(GameFrameStepsTest, PlayTimeCountsOnlyWhileNothingIsOpen) {
  const std::uint32_t start[2] = {PlayTimeFrames[0], PlayTimeFrames[1]};
  const std::uint32_t updates = GlobalFrameCount;
  Frame();
  EXPECT_EQ(PlayTimeFrames[0], start[0] + 1);
  EXPECT_EQ(PlayTimeFrames[1], start[1] + 1);
  for (std::uint16_t state : {kGameStateInterrupted, kGameStatePaused}) {
    PushGameState(state);
    Frame();
    EXPECT_EQ(PlayTimeFrames[0], start[0] + 1) << state;
    EXPECT_EQ(PlayTimeFrames[1], start[1] + 1) << state;
    PopGameState();
  }
  Frame();
  EXPECT_EQ(PlayTimeFrames[0], start[0] + 2);
  EXPECT_EQ(GlobalFrameCount, updates + 4);
}

TEST_F(GameFrameStepsTest, TheWindowActiveCountdownIsClampedToFiveAndStopsAtZero) {
  g_window_active = 40;
  const int expected[] = {4, 3, 2, 1, 0, 0};
  for (int value : expected) {
    Frame();
    EXPECT_EQ(g_window_active, value);
  }
}

TEST_F(GameFrameStepsTest, RunSceneCountsTheSceneFrame) {
  const std::uint32_t before = SceneFrameCounter;
  const Calls calls = Frame();
  EXPECT_EQ(SceneFrameCounter, before + 1);
  EXPECT_EQ(Count(calls, "scene task"), 1);
}

}  // namespace
}  // namespace kwal
