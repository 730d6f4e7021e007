#include "stage/play/stage_play_fixture.h"

#include <fstream>
#include <iterator>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "engine/unusable_data_files.h"
#include "game/scenes/scene_machine.h"
#include "gamestate/credits.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/stage_number.h"
#include "platform/game_path.h"
#include "platform/log.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/spawn_table.h"
#include "stage/fog/fog_control.h"
#include "stage/play/stage_build.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "stage/subtitles/subtitle_banks.h"
#include "stage/subtitles/subtitles.h"
#include "typing/play_sides.h"
#include "typing/word_box_stage_view.h"
#include "typing/word_list_slots.h"

namespace kwal::testing {

namespace {

// The stage's globals as the program has them before any stage: each test
// starts from them and leaves them so (the word-target limit follows the
// sides' play style, the fog the stage's script).
void ClearStageGlobals() {
  GetStagePosition() = StagePosition{};
  GetStagePlayGlobals() = StagePlayGlobals{};
  ClearVisitLists();
  GetPlayState() = PlayState{};
  GetPlayClock() = PlayClock{};
  GetSideGlobals() = SideGlobals{};
  for (int side = 0; side < kPlaySideCount; ++side) {
    GetSideRecord(side) = PlayerSideRecord{};
    GetSideRecord(side).side = side;
    GetSideRecord(side).state = 9;
  }
  ResetFog();
  SetStageNumber(0);
  GlobalFrameCount = 0;
}

}  // namespace

void StagePlayTest::SetUp() {
  platform::SetLogLevel(platform::LogLevel::kDebug);
  platform::SetLogSink([this](platform::LogLevel, std::string_view message) { log_.emplace_back(message); });
  // Stage start loads the slow-motion gauge and the word boxes' sheet.
  previous_data_folder_ = platform::GetDataFolder();
  platform::SetDataFolder(KWAL_TEST_DATA_DIR);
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
  ClearStageGlobals();
  // A game started by an earlier test leaves its data-error handler, which
  // would end this play at the first sheet the fixture has no archive for.
  SetUnusableDataFileHandler(nullptr);
  ForgetUnusableDataFiles();
  stage_scene_spawner_ = GetSpawner(kSpawnKindStageScene);
  entries_stepped_over_.emplace();
}

void StagePlayTest::TearDown() {
  KillStageTasks();
  ClearSceneState();
  InitSceneMachine();
  ClearGameStateStack();
  ResetCredits();
  ClearGameVars();
  SetEventImageOverride({});
  // The stage's script chose a subtitle set and its word boxes loaded word
  // lists: a later stage (or game) must read its own.
  ClearSubtitleLines();
  ResetSubtitleBanks();
  FreeWordLists();
  ClearStageGlobals();
  ForgetUnusableDataFiles();
  ResetPlayerSlotState();
  // What InstallStagePlay put in.
  SetSpawner(kSpawnKindStageScene, stage_scene_spawner_);
  entries_stepped_over_.reset();
  SetPlaySides(nullptr);
  SetWordBoxStageView(nullptr);
  InitLoadQueue();
  MallocInit();
  platform::SetDataFolder(previous_data_folder_);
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
