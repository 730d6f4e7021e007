#include "stage/play/stage_play_fixture.h"

#include <fstream>
#include <iterator>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "game/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "gamestate/credits.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "stage/event/event_interpreter.h"
#include "stage/play/stage_build.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal::testing {

void StagePlayTest::SetUp() {
  platform::SetLogLevel(platform::LogLevel::kDebug);
  platform::SetLogSink([this](platform::LogLevel, std::string_view message) { log_.emplace_back(message); });
  loadUserData(user_.path(), {});
  SelectPlayerSlot(kGuestSlot);
  ClearGameVars();
  MallocInit();
  InitLoadQueue();
  ClearGameStateStack();
  ResetCredits();
  std::ifstream file(std::string(KWAL_TEST_DATA_DIR) + "/FS/EVTBL.BIN", std::ios::binary);
  demo_image_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  ASSERT_FALSE(demo_image_.empty());
  SetEventImageOverride(demo_image_);
  GetStagePosition() = StagePosition{};
  GetStagePlayGlobals() = StagePlayGlobals{};
  ClearVisitLists();
  GetPlayState() = PlayState{};
  GetPlayClock() = PlayClock{};
  for (int side = 0; side < kPlaySideCount; ++side) {
    GetSideRecord(side) = PlayerSideRecord{};
    GetSideRecord(side).side = side;
    GetSideRecord(side).state = 9;
  }
}

void StagePlayTest::TearDown() {
  KillStageTasks();
  ClearSceneState();
  InitSceneMachine();
  ClearGameStateStack();
  ResetCredits();
  ClearGameVars();
  SetEventImageOverride({});
  InitLoadQueue();
  MallocInit();
  platform::SetLogSink({});
  platform::SetLogLevel(platform::LogLevel::kInfo);
}

void StagePlayTest::UseScripts(std::string_view source) {
  compiled_ = datagen::CompileStageScripts(source, "test");
  ASSERT_TRUE(compiled_.ok()) << compiled_.error;
  SetEventImageOverride(compiled_.image);
}

void StagePlayTest::EnterStage(int stage) {
  SetStageNumber(static_cast<std::int16_t>(stage));
  RequestScene(kSceneStagePlay);
  ApplySceneRequest();
  ASSERT_EQ(GetCurrentScene(), kSceneStagePlay);
}

void StagePlayTest::Frame() {
  ++GlobalFrameCount;
  if (SceneFrameFunction frame = GetSceneFrameFunction()) frame();
  if (GetLoadQueuePending() > 0) StepLoadQueue();
}

int StagePlayTest::FramesUntilPlayState(int state, int limit) {
  for (int frames = 0; frames <= limit; ++frames) {
    if (GetPlayState().state == state) return frames;
    Frame();
  }
  return -1;
}

int StagePlayTest::LogCount(std::string_view text) const {
  int count = 0;
  for (const std::string& line : log_) {
    if (line.find(text) != std::string::npos) ++count;
  }
  return count;
}

}  // namespace kwal::testing
