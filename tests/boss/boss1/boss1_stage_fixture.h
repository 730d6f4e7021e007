#pragma once
// A boss-1 stage over the demo data: the stage-play scene builds its task
// tree, the test's event script spawns the boss through spawn kind 3 as the
// game's own wiring installs it, and the camera's ride is set by the test.
// The stage is stage 10 unless the test sets `stage_` before `Start`; a test
// that plays other motions names their banks in `extra_motion_banks_`.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/objects/system_task_level_check.h"
#include "app/pause/game_state_stack.h"
#include "app/pause/pause_textures.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "boss/boss1/boss1_task.h"
#include "boss/boss_stage_fixture.h"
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
namespace testing_boss1 {


// The boss's body and motions, then the boss at the script's end.
constexpr char kScript[] = R"(
script STAGE 0 0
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

class Boss1StageTest : public testing::BossStageTest {
 protected:
  // Enters the boss stage's area and runs until the script has halted.
  void Start(std::uint16_t area) {
    std::string script = kScript;
    script.replace(script.find("AREA"), 4, std::to_string(area));
    script.replace(script.find("STAGE"), 5, std::to_string(stage_));
    for (const int bank : extra_motion_banks_) {
      const std::string entry = "  EVENT_ENTRYMOT " + std::to_string(bank) + "\n";
      script.insert(script.find("  EVENT_FLUSHDATA"), entry);
    }
    ASSERT_TRUE(EnterStage(script, stage_));
    ASSERT_TRUE(RunUntilTheScriptWaits());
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

  int stage_ = 10;
  std::vector<int> extra_motion_banks_;
};

}  // namespace testing_boss1
}  // namespace kwal
