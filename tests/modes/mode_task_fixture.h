#pragma once
// Mode controllers and result screens under test in a task list of their
// own: a clean task heap and load queue, the first profile slot current,
// offline, the result screens' decide key and the local time given by the
// test, side 0 playing with three lives; what the modes leave in the game's
// globals is put back at the end.

#include <utility>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "game/wiring/net_wiring.h"
#include "gamestate/game_vars.h"
#include "gamestate/hook_slots.h"
#include "gamestate/local_time_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/typing_stats.h"
#include "modes/net/net_jobs.h"
#include "modes/results/result_task.h"
#include "render2d/sheet_fixture.h"
#include "render2d/sheet_requests.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_script_state.h"
#include "stage/mode_display/disp_elements.h"
#include "stage/mode_display/mode_clock.h"
#include "stage/result_flags.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal::testing {

class ModeTaskTest : public SheetTest {
 protected:
  void StartModeTasks(ResultDecideSource decide, LocalTimeSource now) {
    InitLoadQueue();
    MallocInit();
    ClearGameStateStack();
    NewList();
    ClearGameVars();
    ResetSlotPlayerData(0);
    SelectPlayerSlot(0);
    g_event_server_offline = true;
    // The result screens reach the network library's job manager as the
    // started game hands it to them.
    InstallNetJobManager();
    SetResultDecideSource(decide);
    SetLocalTimeSource(now);
    GetResultFlags() = ResultFlags{};
    GameFlags = 0;
    FrameRate = 60;
    ClearEnemyCounts();
    GetEventItemFlags().fill(0);
    GetLastClockRecord() = LastClockRecord{};
    GetStagePlayGlobals().play_frames = 0;
    for (int side = 0; side < 2; ++side) {
      ClearSideTypingStats(side);
      PlayerSideRecord& record = GetSideRecord(side);
      record.score = 0;
      record.flags = side == 0 ? 1 : 0;
      record.lives = side == 0 ? 3 : 0;
      record.damage_count = 0;
      record.mode_flags = 0;
    }
    RequestScene(-1);
  }
  void EndModeTasks() {
    KillTaskList(list_);
    ClearTextureRequests();
    InitLoadQueue();
    MallocInit();
    ClearGameStateStack();
    SetResultDecideSource(nullptr);
    SetLocalTimeSource(nullptr);
    g_event_server_offline = false;
    SetNetJobServices({});
    ClearGameVars();
    SelectGuestDefaults();
    ClearStageHooks();
    GetEventItemFlags().fill(0);
    GetStagePlayGlobals().play_time_flag = 0;
    ModeStartedFlag() = 0;
    RequestScene(-1);
  }

  void NewList() {
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
  }
  // Every task of the list ended (their destructors run), and a new list.
  void EndTasks() {
    KillTaskList(list_);
    NewList();
  }
  template <class T, class... Args>
  T* Make(Args&&... args) {
    return CreateTask<T>(list_, list_->prev, nullptr, std::forward<Args>(args)...);
  }
  // The live tasks of the list that are a T.
  template <class T>
  int Alive() const {
    int count = 0;
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
      if (dynamic_cast<T*>(ClassTaskOf(node)) != nullptr) ++count;
    }
    return count;
  }

  SYSTEM_TASK* list_ = nullptr;
};

}  // namespace kwal::testing
