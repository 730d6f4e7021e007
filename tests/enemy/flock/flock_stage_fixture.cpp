/*
 * Runs stage 83 frame by frame under a test's control. SetUp brings the global game state to a
 * known start and sends the log into log_. A test then calls Start, which compiles a script on the
 * spot, or StartDemoStage, which reads the event file from the test data; both install an event
 * image override and enter the stage. Frame and Frames drive the scene from there, and LogCount
 * searches what was logged. The state is global and outlives a test, so TearDown undoes it.
 */
#include "enemy/flock/flock_stage_fixture.h"

#include <fstream>
#include <iterator>

#include "app/pause/game_state_stack.h"
#include "app/pause/pause_textures.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "game/scenes/scene_machine.h"
#include "game/wiring/record_services_wiring.h"
#include "game/wiring/enemy_wiring.h"
#include "engine/load_queue.h"
#include "gamestate/credits.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_state.h"
#include "stage/play/command_line_stage.h"
#include "stage/play/stage_build.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal::testing {
namespace {

// Has to match the number on the prologue's script line, because Start compiles that script and
// then enters this stage.
constexpr int kFlockStage = 83;

// What every test stage loads before it places its creatures. The camera
// stands where the glide puts it: no camera path is loaded, so no test waits
// on the archive's reading thread for one.
constexpr char kPrologue[] = R"(
script 83 0 0
  EVENT_InitScene
  EVENT_ENTRYK3DO 42
  EVENT_ENTRYK3DO 44
  EVENT_ENTRYMOT 131
  EVENT_ENTRYMOT 132
  EVENT_ENTRYMOT 133
  EVENT_ENTRYBANK 3
  EVENT_ENTRYBANK 95
  EVENT_ENTRYBANK 96
  EVENT_ENTRYBANK 97
  EVENT_FLUSHDATA
  EVENT_CCTB 0 112 0 0 15 0 0 15 -100
  EVENT_CHGSM 1
  EVENT_WAIT_FLUSHDATA
)";

}  // namespace

void FlockStageTest::SetUp() {
  ModelDataTest::SetUp();
  // An ASSERT that fails in the base SetUp leaves only that function, so the failure is checked
  // here before more state is built on it. GoogleTest still calls TearDown afterwards.
  if (HasFatalFailure()) return;
  platform::SetLogLevel(platform::LogLevel::kDebug);
  platform::SetLogSink([this](platform::LogLevel, std::string_view message) { log_.emplace_back(message); });
  loadUserData(user_.path(), {});
  SelectPlayerSlot(kGuestSlot);
  ClearGameVars();
  ClearGameStateStack();
  ResetCredits();
  InstallEnemyServices();
  GetStagePosition() = StagePosition{};
  GetStagePlayGlobals() = StagePlayGlobals{};
  ClearVisitLists();
  GetPlayState() = PlayState{};
  GetPlayClock() = PlayClock{};
  for (int side = 0; side < kPlaySideCount; ++side) {
    GetSideRecord(side) = PlayerSideRecord{};
    GetSideRecord(side).side = side;
    // Both sides begin in state 9; Start later changes the play state of side 0 alone.
    GetSideRecord(side).state = 9;
  }
}

void FlockStageTest::TearDown() {
  KillStageTasks();
  ClearSceneState();
  InitSceneMachine();
  ClearGameStateStack();
  ResetCredits();
  ClearGameVars();
  SetEventImageOverride({});
  ReleasePauseTextures();  // before the model fixture frees every texture
  // The sink's lambda holds this fixture's pointer, so it has to go before the fixture does. Until
  // here, messages from the teardown steps above still land in log_.
  platform::SetLogSink({});
  platform::SetLogLevel(platform::LogLevel::kInfo);
  SetStageNumber(0);
  ModelDataTest::TearDown();
}

// With entries "@flock" the text after the prologue is an EVENT_ENTB line naming @flock, then
// EVENT_WAIT, a blank line and the data blocks. EVENT_WAIT is what the loop below waits for as the
// sign that the entries are placed.
void FlockStageTest::Start(const std::string& entries, const std::string& data) {
  const std::string script = std::string(kPrologue) + "  EVENT_ENTB " + entries + "\n  EVENT_WAIT\n\n" + data;
  compiled_ = datagen::CompileStageScripts(script, "test");
  ASSERT_TRUE(compiled_.ok()) << compiled_.error;
  SetEventImageOverride(compiled_.image);
  SetStageNumber(kFlockStage);
  GetEventScriptState() = EventScriptState{};
  RequestScene(kSceneStagePlay);
  ApplySceneRequest();
  SetSidePlayState(0, 0);  // side 0 plays, as a mode selection leaves it
  // Until the script has placed the entries and halts.
  constexpr std::int32_t kEventWaitOpcode = 68;
  // The opcode is tested before each frame, and 300 frames is the limit, so a script that never
  // halts fails the assertion below instead of hanging the test.
  for (int frame = 0; frame < 300 && GetEventScriptState().current_opcode != kEventWaitOpcode; ++frame)
    Frame();
  ASSERT_EQ(GetEventScriptState().current_opcode, kEventWaitOpcode);
}

void FlockStageTest::StartDemoStage() {
  std::ifstream file(std::string(KWAL_TEST_DATA_DIR) + "/FS/EVTBL.BIN", std::ios::binary);
  demo_image_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  // A file that can't be opened yields no bytes, so this also catches a missing event file.
  ASSERT_FALSE(demo_image_.empty());
  SetEventImageOverride(demo_image_);
  InstallRecordServices();  // the stage flow reaches the game record through them
  EnterCommandLineStage(kFlockStage);
  ApplySceneRequest();
  // No frame has run yet at this point, unlike after Start; the test steps the stage itself.
  ASSERT_EQ(GetCurrentScene(), kSceneStagePlay);
}

void FlockStageTest::Frame() {
  ++GlobalFrameCount;
  if (SceneFrameFunction frame = GetSceneFrameFunction()) frame();
  // Loading moves on by at most one step a frame, after the scene has run, so a request the scene
  // has just queued can get its step in the same frame.
  if (GetLoadQueuePending() > 0) StepLoadQueue();
}

void FlockStageTest::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

int FlockStageTest::LogCount(std::string_view text) const {
  int count = 0;
  // Counts lines, not occurrences: a line that holds the text twice adds one. The log is kept from
  // SetUp on, so counts never fall during a test.
  for (const std::string& line : log_) count += line.find(text) != std::string::npos ? 1 : 0;
  return count;
}

}  // namespace kwal::testing
