/*
 * Runs the network event's stage without mode hooks and watches two signals in the shared event
 * item flags. The constructor resets the hooks, the enemy counts and the flags; Exec then takes
 * the start and the end signal, marking each as seen; the destructor clears the hooks again and
 * reloads the fixed word lists.
 */
#include "net/netevent/netevent_mode_task.h"

#include <algorithm>

#include "engine/task_state.h"
#include "gamestate/credits.h"
#include "gamestate/hook_slots.h"
#include "gamestate/stage_flow.h"
#include "net/netevent/netevent_scene.h"
#include "platform/log.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_script_state.h"
#include "stage/side_record.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

constexpr int kEventStart = 0;
constexpr int kEventStartSeen = 1;
constexpr int kEventEnd = 6;
constexpr int kEventEndSeen = 7;
// Covers flags 0 to 70, so the end signal and both seen marks are wiped together with the start
// signal.
constexpr int kFlagsClearedAtStart = 71;
// The fixed word lists (fix_01 to fix_04) and the slots they live in.
constexpr int kFirstFixedList = 90;
constexpr int kFirstFixedSlot = 2;
constexpr int kFixedLists = 4;
constexpr int kStageEventHooks = 4;

std::int8_t& Flag(int n) { return GetEventItemFlags()[static_cast<std::size_t>(n)]; }

void ClearModeHooks() {
  SetWordCompleteHook(nullptr);
  SetCorrectKeyHook(nullptr);
  SetMissKeyHook(nullptr);
  SetTargetDropHook(nullptr);
  SetModeHook1(nullptr);
  SetModeHook2(nullptr);
}

}  // namespace

neteventModeTask::neteventModeTask() {
  GetSideRecord(0).flags |= 0x1;
  SetCreditMode(0);
  ClearEnemyCounts();
  GetEventItemFlags().fill(0);
  ClearModeHooks();
  SetEventHook(nullptr, 0);
  AddState(this, &neteventModeTask::Exec, 0, "&neteventModeTask::Exec", this);
  platform::LogInfo("network event mode: the event stage runs");
}

neteventModeTask::~neteventModeTask() {
  ClearModeHooks();
  for (int hook = 0; hook < kStageEventHooks; ++hook) SetEventHook(nullptr, hook);
  // Slot and list number advance together: list 90 goes to slot 2, and the last pass puts list 93
  // into slot 5.
  for (int list = 0; list < kFixedLists; ++list) LoadWordListFile(kFirstFixedSlot + list, kFirstFixedList + list);
  SetWordSelectFlags(0);
}

void neteventModeTask::Exec() {
  if (Flag(kEventStart) == 1 && Flag(kEventStartSeen) == 0) {
    std::fill_n(GetEventItemFlags().begin(), kFlagsClearedAtStart, 0);
    // Set after the fill, which also clears flag 1; in the other order a later rise of flag 0
    // would start the event again.
    Flag(kEventStartSeen) = 1;
    platform::LogInfo("network event mode: the event starts");
  }
  if (Flag(kEventEnd) == 1 && Flag(kEventEndSeen) == 0) {
    Flag(kEventEndSeen) = 1;
    platform::LogInfo("network event mode: the event ends; back to the entrance");
    LeaveModeStage(kNeteventScene);
    KillSelf();
  }
}

void CreateNeteventModeTask(std::span<const std::uint8_t>) {
  if (SpawnTask<neteventModeTask>() == nullptr) platform::LogError("network event mode: no room for the mode");
}

}  // namespace kwal
