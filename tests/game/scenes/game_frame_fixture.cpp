/*
 * Builds a started game for each test and takes it down again, recording what it does in two
 * lists. SetUp clears leftover global state, creates the application, display and render core in
 * that order, and then calls GameInit. Probes and engine code report through NoteTracedCall into
 * calls_, which Frame empties before each game frame, while log_ grows for the whole test.
 * TearDown undoes the setup with the recording of calls stopped first.
 */
#include "game/scenes/game_frame_fixture.h"

#include <algorithm>

#include "app/input/pads.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/scene_machine.h"
#include "engine/frame_pacer.h"
#include "engine/call_trace.h"
#include "game/scenes/game_main.h"
#include "game/shell/new_run_state.h"
#include "game/wiring/render_core_wiring.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "platform/log.h"
#include "render3d/draw_list.h"
#include "stage/side_record.h"
#include "stage/subtitles/subtitles.h"

namespace kwal::testing {

// The label pointer is kept, not copied, and is read again in the destructor, so the text must
// outlive the probe.
SceneProbeTask::SceneProbeTask(const char* label) : label_(label) {
  AddState(this, &SceneProbeTask::Exec, 0, "&SceneProbeTask::Exec", this);
}

SceneProbeTask::~SceneProbeTask() { NoteTracedCall(std::string(label_) + "~"); }

void SceneProbeTask::Exec() { NoteTracedCall(label_); }

SubtitleProbeLine::~SubtitleProbeLine() { NoteTracedCall(std::string(label_) + "~"); }

void SubtitleProbeLine::Step() { NoteTracedCall(label_); }

void GameFrameTest::SetUp() {
  // Whatever a test before this one in the process left (a whole-program run,
  // another started game), the game starts as in a new process.
  ResetForNewRun();
  platform::SetLogSink([this](platform::LogLevel, std::string_view message) { log_.emplace_back(message); });
  loadUserData(user_.path(), {});
  data_folder_ = std::make_unique<DataFolderScope>(data_dir_);
  app_ = std::make_unique<TestApplication>(desktop_);
  gfx_.adapters.emplace_back();
  gfx_.adapters.back().AddModes(640, 480, {platform::D3DFMT_X8R8G8B8});
  display_ = std::make_unique<DisplayDevice>(&gfx_, app_->settings);
  ASSERT_EQ(display_->CreateDisplayDevice(), platform::D3D_OK);
  app_->display = display_.get();
  AttachRenderCoreToDevice(display_->device());
  // Nothing queued by an earlier test (whose textures may be gone) is drawn.
  KzResetDrawList();
  ClearGameStateStack();
  GetFramePacer().set_draw_flag(true);
  SelectPlayerSlot(4);
  // Neither side in play, whatever a whole-program run before left them.
  ResetSideRecords();
  ASSERT_TRUE(GameInit());
  // Installed after GameInit, so calls traced during startup do not land in calls_.
  SetCallTraceObserver([this](std::string_view name) { calls_.emplace_back(name); });
}

void GameFrameTest::TearDown() {
  // Goes first because clearing the lines and shutting down can destroy probes, whose destructors
  // would still report into calls_.
  SetCallTraceObserver({});
  ClearSubtitleLines();
  GameShutdown();
  EndArchiveSystem();
  data_folder_.reset();
  // The render core lets go of the device before display_, which owns it, is reset.
  AttachRenderCoreToDevice(nullptr);
  GetFramePacer().set_draw_flag(true);
  SelectPlayerSlot(4);
  ClearGameVars();
  app_->display = nullptr;
  display_.reset();
  app_.reset();
  platform::SetLogSink({});
}

std::vector<std::string> GameFrameTest::Frame() {
  calls_.clear();
  EXPECT_TRUE(GameFrame());
  return calls_;
}

void GameFrameTest::EnterSceneNow(int scene) {
  RequestScene(scene);
  Frame();
  // A failed assertion here only leaves this helper; the calling test runs on.
  ASSERT_EQ(GetCurrentScene(), scene);
}

SceneProbeTask* GameFrameTest::AddSceneProbe(const char* label) {
  SYSTEM_TASK* root = GetSceneRootList();
  if (root == nullptr) return nullptr;
  return CreateTask<SceneProbeTask>(root, root->prev, nullptr, label);
}

void GameFrameTest::AddSubtitleProbe(const char* label) { AppendSubtitleLine(new SubtitleProbeLine(label)); }

// Counts lines, not occurrences: a line holding the text twice adds one.
int GameFrameTest::LogCount(std::string_view text) const {
  return static_cast<int>(std::count_if(log_.begin(), log_.end(), [text](const std::string& line) {
    return line.find(text) != std::string::npos;
  }));
}

std::vector<std::string> CallsFrom(const std::vector<std::string>& calls, std::string_view first,
                                   std::size_t count) {
  // With calls a, b, c, first b and count 5, two are available, so the result is b, c.
  const auto begin = std::find(calls.begin(), calls.end(), first);
  const std::size_t available = static_cast<std::size_t>(calls.end() - begin);
  return {begin, begin + static_cast<std::ptrdiff_t>(std::min(count, available))};
}

}  // namespace kwal::testing
