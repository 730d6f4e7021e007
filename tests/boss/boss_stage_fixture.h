#pragma once
// A boss's stage over the demo data, as the game plays it: the stage-play
// scene builds its task tree from a test's event script, the boss comes
// from its spawn kind as the game's own wiring installs it, and the log is
// kept for the tests to read. Each boss's tests derive their fixture from
// this one and add their script and their ways of driving the fight.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/models/model_data_fixture.h"
#include "app/pause/game_state_stack.h"
#include "app/pause/pause_textures.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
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
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_state.h"
#include "stage/play/stage_build.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "stage_script_compiler.h"
#include "support/temp_folder.h"

namespace kwal::testing {

class BossStageTest : public ModelDataTest {
 protected:
  void SetUp() override {
    ModelDataTest::SetUp();
    if (HasFatalFailure()) return;
    platform::SetLogLevel(platform::LogLevel::kDebug);
    platform::SetLogSink([this](platform::LogLevel, std::string_view message) { log_.emplace_back(message); });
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
    ResetSideRecords();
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

  // Compiles the script and enters the stage-play scene with it as stage
  // `stage`, side 0 starting; false (with the compiler's error reported)
  // when the script does not compile.
  bool EnterStage(const std::string& script, int stage) {
    compiled_ = datagen::CompileStageScripts(script, "test");
    EXPECT_TRUE(compiled_.ok()) << compiled_.error;
    if (!compiled_.ok()) return false;
    SetEventImageOverride(compiled_.image);
    SetStageNumber(static_cast<std::int16_t>(stage));
    GetEventScriptState() = EventScriptState{};
    RequestScene(kSceneStagePlay);
    ApplySceneRequest();
    SetSidePlayState(0, 0);
    return true;
  }

  // Runs frames until the script halts on its final wait; false when it
  // never does.
  bool RunUntilTheScriptWaits() {
    constexpr std::int32_t kEventWaitOpcode = 68;
    for (int frame = 0; frame < 300 && GetEventScriptState().current_opcode != kEventWaitOpcode; ++frame)
      Frame();
    return GetEventScriptState().current_opcode == kEventWaitOpcode;
  }

  void Frame() {
    ++GlobalFrameCount;
    if (SceneFrameFunction frame = GetSceneFrameFunction()) frame();
    if (GetLoadQueuePending() > 0) StepLoadQueue();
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

}  // namespace kwal::testing
