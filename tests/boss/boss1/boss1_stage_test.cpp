// The first boss in a running stage over the demo data: the stage-play scene
// builds its task tree, the test's event script spawns the boss through
// spawn kind 3 as the game's own wiring installs it, and the camera's ride
// is set by the test.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/models/model_data_fixture.h"
#include "app/objects/system_task_level_check.h"
#include "app/pause/game_state_stack.h"
#include "app/pause/pause_textures.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "boss/boss1/boss1_task.h"
#include "engine/load_queue.h"
#include "game/scenes/scene_machine.h"
#include "game/wiring/boss_wiring.h"
#include "game/wiring/enemy_wiring.h"
#include "gamestate/credits.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_state.h"
#include "stage/play/stage_build.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "stage/support/event_support_tasks.h"
#include "stage_script_compiler.h"
#include "support/temp_folder.h"

namespace kwal {
namespace {

constexpr int kBossStage = 10;

// The boss's body and motions, then the boss at the script's end.
constexpr char kScript[] = R"(
script 10 0 0
  EVENT_InitScene
  EVENT_ENTRYK3DO 33
  EVENT_ENTRYMOT 114
  EVENT_ENTRYMOT 115
  EVENT_ENTRYMOT 116
  EVENT_FLUSHDATA
  EVENT_CCTB 0 112 0 0 15 0 0 15 -100
  EVENT_CHGSM 1
  EVENT_WAIT_FLUSHDATA
  EVENT_BSFT AREA
  EVENT_ENTB @fighter
  EVENT_WAIT

data fighter
  u8 3 33
  u16 0 0 0
  f32 0 0 -150
)";

class Boss1StageTest : public testing::ModelDataTest {
 protected:
  void SetUp() override {
    ModelDataTest::SetUp();
    if (HasFatalFailure()) return;
    platform::SetLogLevel(platform::LogLevel::kDebug);
    platform::SetLogSink(
        [this](platform::LogLevel, std::string_view message) { log_.emplace_back(message); });
    loadUserData(user_.path(), {});
    SelectPlayerSlot(kGuestSlot);
    ClearGameVars();
    ClearGameStateStack();
    ResetCredits();
    InstallEnemyServices();
    InstallBossServices();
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

  void TearDown() override {
    KillStageTasks();
    ClearSceneState();
    InitSceneMachine();
    ClearGameStateStack();
    ResetCredits();
    ClearGameVars();
    SetEventImageOverride({});
    ReleasePauseTextures();
    platform::SetLogSink({});
    platform::SetLogLevel(platform::LogLevel::kInfo);
    SetStageNumber(0);
    SetSubStageNumber(0);
    ModelDataTest::TearDown();
  }

  // Enters the boss stage's area and runs until the script has halted.
  void Start(std::uint16_t area) {
    std::string script = kScript;
    script.replace(script.find("AREA"), 4, std::to_string(area));
    compiled_ = datagen::CompileStageScripts(script, "test");
    ASSERT_TRUE(compiled_.ok()) << compiled_.error;
    SetEventImageOverride(compiled_.image);
    SetStageNumber(kBossStage);
    GetEventScriptState() = EventScriptState{};
    RequestScene(kSceneStagePlay);
    ApplySceneRequest();
    SetSidePlayState(0, 0);
    constexpr std::int32_t kEventWaitOpcode = 68;
    for (int frame = 0; frame < 300 && GetEventScriptState().current_opcode != kEventWaitOpcode; ++frame)
      Frame();
    ASSERT_EQ(GetEventScriptState().current_opcode, kEventWaitOpcode);
  }

  void Frame() {
    ++GlobalFrameCount;
    if (SceneFrameFunction frame = GetSceneFrameFunction()) frame();
    if (GetLoadQueuePending() > 0) StepLoadQueue();
  }

  // Puts the camera on a path at a time, as its ride would.
  static void RideAt(int path, float time) {
    CameraTask* camera = GetCameraTask();
    ASSERT_NE(camera, nullptr);
    CameraSlot& slot = camera->slots[static_cast<std::size_t>(camera->current_slot)];
    slot.path_id = static_cast<std::int16_t>(path);
    slot.path_time = time;
  }

  // Rides to the boss's first fight stand of route 1 and on into its run.
  Boss1Task* StandingBoss() {
    Boss1Task* boss = GetCurrentBoss1();
    if (boss == nullptr) return nullptr;
    RideAt(20, 860.0f);
    Frame();
    RideAt(21, 0.0f);
    Frame();
    RideAt(22, 0.0f);
    Frame();
    RideAt(22, 100.0f);
    Frame();
    Frame();
    return boss;
  }

  int LogCount(std::string_view text) const {
    int count = 0;
    for (const std::string& line : log_) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }

  TempFolder user_;
  datagen::CompiledStageScripts compiled_;
  std::vector<std::string> log_;
};

TEST_F(Boss1StageTest, SpawnKind3PlacesTheFirstBossWithItsLifeMeterShadowsAndCounters) {
  Start(0);
  Boss1Task* boss = GetCurrentBoss1();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(LogCount("is a stand-in; nothing spawned"), 0);
  EXPECT_TRUE(boss->has_preset);
  EXPECT_EQ(boss->action, 6);
  EXPECT_EQ(boss->Route().route, 0);
  EXPECT_EQ(boss->cells, 6);
  EXPECT_EQ(boss->total_life, 3336);
  EXPECT_EQ(boss->total_life_max, 3336);
  EXPECT_EQ(boss->segment_life, 770);
  EXPECT_EQ(boss->ShadowCount(), kBossShadowCount);
  EXPECT_EQ(GetLiveTargetCount(), 1);
  EXPECT_EQ(GetActiveEnemyCount(), 0);  // it rises to fight later
  // Stage 10's first area starts the camera's ride late, where the boss lands.
  const CameraTask* camera = GetCameraTask();
  ASSERT_NE(camera, nullptr);
  EXPECT_GE(camera->slots[static_cast<std::size_t>(camera->current_slot)].path_time, 860.0f);
  EXPECT_FLOAT_EQ(GetBossLife().total, 1.0f);
}

TEST_F(Boss1StageTest, TheStatesRunInOrderAndStopAtTheirLevels) {
  Start(0);
  Boss1Task* boss = GetCurrentBoss1();
  ASSERT_NE(boss, nullptr);
  struct Expected {
    const char* name;
    std::int32_t priority;
  };
  const Expected expected[] = {{"&Boss1Task::PreCtrl", 0x10001},
                               {"&Boss1Task::Ctrl", 0x20004},
                               {"&Boss1Task::Accessory", 0x20004},
                               {"&Boss1Task::PostCtrl", 0x30001}};
  const TaskState* state = boss->task_node.first_state;
  for (const Expected& e : expected) {
    ASSERT_NE(state, nullptr);
    EXPECT_STREQ(state->name, e.name);
    EXPECT_EQ(state->priority, e.priority);
    state = state->next;
  }
  // Levels 1 to 3 (menus, pause) stop the logic but not the drawing; from 4
  // nothing runs.
  struct Level {
    std::uint16_t top;
    bool logic;
    bool drawing;
  };
  const Level levels[] = {{0, true, true}, {1, false, true}, {3, false, true}, {4, false, false}};
  for (const Level& level : levels) {
    SetGameState(level.top);
    const TaskState* pre = boss->task_node.first_state;
    const TaskState* ctrl = pre->next;
    const TaskState* accessory = ctrl->next;
    const TaskState* post = accessory->next;
    EXPECT_EQ(LevelAllowsState(*pre), level.logic) << level.top;
    EXPECT_EQ(LevelAllowsState(*post), level.logic) << level.top;
    EXPECT_EQ(LevelAllowsState(*ctrl), level.drawing) << level.top;
    EXPECT_EQ(LevelAllowsState(*accessory), level.drawing) << level.top;
  }
  SetGameState(0);
}

TEST_F(Boss1StageTest, APauseHoldsAHitUntilTheLogicRunsAgain) {
  Start(0);
  Boss1Task* boss = StandingBoss();
  ASSERT_NE(boss, nullptr);
  ASSERT_EQ(boss->action, 3);
  ASSERT_TRUE(boss->IsOpen());
  SetGameState(2);
  const float clock = boss->MotionFrame();
  boss->ColliObjTask::flags |= kColliHitBySide0 | kColliHitWaits;
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(boss->segment_life, 770);
  EXPECT_EQ(boss->MotionFrame(), clock);
  SetGameState(0);
  Frame();
  EXPECT_EQ(boss->segment_life, 0);
  EXPECT_EQ(boss->total_life, 3336 - 770);
  EXPECT_EQ(boss->final_side, 0);
}

TEST_F(Boss1StageTest, TwoSidesInOneFrameAreTwoHitsAndTheFirstServedTakesTheSegment) {
  Start(0);
  Boss1Task* boss = StandingBoss();
  ASSERT_NE(boss, nullptr);
  ASSERT_EQ(boss->action, 3);
  boss->ColliObjTask::flags |= kColliHitBySide0 | kColliHitBySide1 | kColliHitWaits;
  Frame();
  EXPECT_EQ(GetSideRecord(0).hits_this_frame + GetSideRecord(1).hits_this_frame, 2);
  EXPECT_EQ(boss->segment_life, 0);
  EXPECT_EQ(boss->total_life, 3336 - 770);  // the second side's hit found the segment empty
  EXPECT_NE(boss->final_side, -1);
  EXPECT_EQ(boss->ColliObjTask::flags & (kColliHitBySide0 | kColliHitBySide1 | kColliHitWaits), 0u);
  // The head armour fell by the segment taken: the cap flies off.
  EXPECT_EQ(boss->head_armour, 1500 - 770);
  EXPECT_NE(boss->behaviour & kBoss1CapOff, 0u);
}

TEST_F(Boss1StageTest, AWordCompletedWhileTheBossWalksTakesNoLife) {
  Start(0);
  Boss1Task* boss = GetCurrentBoss1();
  ASSERT_NE(boss, nullptr);
  ASSERT_EQ(boss->action, 6);
  boss->ColliObjTask::flags |= kColliHitBySide0 | kColliHitWaits;
  Frame();
  EXPECT_EQ(boss->segment_life, 770);
  EXPECT_EQ(boss->total_life, 3336);
}

TEST_F(Boss1StageTest, ABossWithoutAPresetEndsAtOnceAndFreesTheCounter) {
  Start(5);  // stage 10 has areas 0 to 2
  Frame();
  Frame();
  EXPECT_EQ(GetCurrentBoss1(), nullptr);
  EXPECT_EQ(LogCount("has no preset for area 5"), 1);
  EXPECT_EQ(GetLiveTargetCount(), 0);
}

}  // namespace
}  // namespace kwal
